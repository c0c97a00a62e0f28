// The automatic input of the largest basis with every coefficient kind set for both base amounts
// (the free items and the evaluation coefficient among them), both base amounts taken from the wage
// items and both pay modes set, on generated companies.
#include "bench_company.h"
#include "bonus/auto/AutoInput.h"
#include "bonus/run/PersonnelSnapshot.h"
#include "bonus/settings/CoefficientKinds.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

struct Run {
    bench::Company& company;
    bonus::AllocationRun run;
};

// The latest run date's snapshot and its largest basis of 個人別計算, with its settings replaced by
// every kind as automatic input for A and B, wage items for both base amounts and the pay
// coefficient by grade and uniform; made once per size.
Run& largestBasis(int employees) {
    static std::map<int, std::unique_ptr<Run>> runs;
    auto& r = runs[employees];
    if (r)
        return *r;
    bench::Company& c = bench::company(employees);
    db::CompanyConnection& cn = c.connection;
    const QDate base(2024, 12, 10);
    bonus::BuildPersonnelSnapshot(cn, base, base, base);
    QSqlQuery q = cn.exec(QStringLiteral("SELECT 配分区分, 配分基準 FROM S実行個人別計算 WHERE 基準日 = ? "
                                         "GROUP BY 配分区分, 配分基準 ORDER BY count(*) DESC LIMIT 1"),
                          {base});
    q.next();
    const QString category = q.value(0).toString();
    const QString basis = q.value(1).toString();
    const QVariantList key{category, basis};

    db::Transaction tx(cn);
    cn.exec(QStringLiteral("DELETE FROM S係数設定 WHERE 配分区分Code = ? AND 配分基準Code = ? AND 算定方式 = '1'"), key);
    for (const bonus::CoefficientKind& k : bonus::coefficientKinds())
        cn.exec(QStringLiteral("INSERT INTO S係数設定 (配分区分Code, 配分基準Code, 設定名称, 算定方式, 入力区分Code, 基礎額Ａ, 基礎額Ｂ) "
                               "VALUES (?, ?, ?, '1', '2', 1, 1)"),
                key + QVariantList{k.code()});
    for (const char* table : {"S基礎額設定", "S基礎額基本給", "S基礎額手当"})
        cn.exec(QStringLiteral("DELETE FROM %1 WHERE 配分区分 = ? AND 配分基準 = ? AND 算定方式 = '1'").arg(QString::fromUtf8(table)),
                key);
    for (const char* slot : {"1", "2"}) {
        const QVariantList setting = key + QVariantList{QString::fromLatin1(slot)};
        cn.exec(QStringLiteral("INSERT INTO S基礎額設定 (配分区分, 配分基準, 算定方式, 処理区分, 設定方法) VALUES (?, ?, '1', ?, '3')"),
                setting);
        for (const char* item : {"本給", "職能給"})
            cn.exec(QStringLiteral("INSERT INTO S基礎額基本給 (配分区分, 配分基準, 算定方式, 処理区分, 基本給) VALUES (?, ?, '1', ?, ?)"),
                    setting + QVariantList{QString::fromUtf8(item)});
        for (const char* item : {"役職手当", "家族手当"})
            cn.exec(QStringLiteral("INSERT INTO S基礎額手当 (配分区分, 配分基準, 算定方式, 処理区分, 手当) VALUES (?, ?, '1', ?, ?)"),
                    setting + QVariantList{QString::fromUtf8(item)});
    }
    // Both pay modes: by grade from the generated grade table, then the uniform value.
    cn.exec(QStringLiteral("DELETE FROM S支給係数設定 WHERE 配分区分 = ? AND 配分基準 = ?"), key);
    for (const char* how : {"3", "2"})
        cn.exec(QStringLiteral("INSERT INTO S支給係数設定 (配分区分, 配分基準, 設定方法, 評語タイプ, 一律係数) VALUES (?, ?, ?, '1', 1.1)"),
                key + QVariantList{QString::fromLatin1(how)});
    tx.commit();
    r = std::make_unique<Run>(Run{c, {QStringLiteral("2024/12/10"), category, basis}});
    return *r;
}

void AutoInputOfTheLargestBasis(benchmark::State& state) {
    Run& r = largestBasis(static_cast<int>(state.range(0)));
    db::CompanyConnection& cn = r.company.connection;
    for (auto _ : state)
        bonus::runAutoInput(cn, r.run, QStringLiteral("1"));
    state.SetComplexityN(state.range(0));
    state.counters["run rows"] = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM S実行自動入力判定")).toDouble();
}

BENCHMARK(AutoInputOfTheLargestBasis)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Iterations(3)->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
