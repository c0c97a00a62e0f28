// The whole road of one basis on generated companies: the take-in of a new base date, the automatic
// input of its largest basis with every kind set, the per-person calculation, and the payment list
// prepared, laid out and drawn page by page, and written as a sheet.
#include "bench_company.h"
#include "bonus/auto/AutoInput.h"
#include "bonus/calc/CalculationRun.h"
#include "bonus/calc/PaymentList.h"
#include "bonus/run/TakeIn.h"
#include "bonus/settings/CoefficientKinds.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <set>

namespace {

const QDate kNewDate(2030, 6, 30);

// The largest basis of the latest date, which the take-in carries over, set as the benchmark of the
// automatic input sets it: every kind automatic for A and B, both base amounts from wage items, the
// pay coefficient by grade and uniform. Made once per size.
bonus::AllocationRun roadBasis(bench::Company& c, int employees) {
    static std::set<int> done;
    db::CompanyConnection& cn = c.connection;
    const bonus::AllocationRun latest = bench::largestRun(c);
    const bonus::AllocationRun run{QStringLiteral("2030/6/30"), latest.categoryCode, latest.basisCode};
    if (!done.insert(employees).second)
        return run;
    const QVariantList key{run.categoryCode, run.basisCode};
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
    cn.exec(QStringLiteral("DELETE FROM S支給係数設定 WHERE 配分区分 = ? AND 配分基準 = ?"), key);
    for (const char* how : {"3", "2"})
        cn.exec(QStringLiteral("INSERT INTO S支給係数設定 (配分区分, 配分基準, 設定方法, 評語タイプ, 一律係数) VALUES (?, ?, ?, '1', 1.1)"),
                key + QVariantList{QString::fromLatin1(how)});
    tx.commit();
    return run;
}

void Road(benchmark::State& state) {
    const int employees = static_cast<int>(state.range(0));
    bench::Company& c = bench::company(employees);
    db::CompanyConnection& cn = c.connection;
    const bonus::AllocationRun run = roadBasis(c, employees);
    QTemporaryDir folder;
    int rows = 0, pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bonus::deleteBaseDate(cn, kNewDate);
        state.ResumeTiming();
        bonus::takeInNewBaseDate(cn, {kNewDate, kNewDate, kNewDate, {}});
        bonus::runAutoInput(cn, run, QStringLiteral("1"));
        bonus::runCalculation(cn, {run, bonus::PerPerson, {}, {}, {}});
        bonus::preparePaymentList(cn, run, bonus::basisMethodFlags(cn, run.categoryCode, run.basisCode));
        const reports::ReportData data = bonus::readPaymentList(cn, run);
        const reports::ReportPages laidOut =
            bonus::paymentListReport(data, QStringLiteral("区分"), QStringLiteral("基準"), {}).paginate();
        for (int p = 0; p < laidOut.pageCount(); ++p)
            benchmark::DoNotOptimize(laidOut.page(p).bands.size());
        bonus::paymentListSheet(data, QStringLiteral("区分"), QStringLiteral("基準"), {}).write(folder.path());
        rows = data.rowCount();
        pages = laidOut.pageCount();
    }
    state.SetComplexityN(employees);
    state.counters["rows"] = rows;
    state.counters["pages"] = pages;
}

BENCHMARK(Road)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
