// The calculation of one basis that every employee of a generated company belongs to, with all
// eighteen coefficient kinds multiplying both base amounts: per person, and the division of a budget.
#include "bonus/calc/CalculationRun.h"
#include "bonus/settings/CoefficientKinds.h"
#include "bench_company.h"

#include <benchmark/benchmark.h>
#include <map>

namespace {

const bonus::AllocationRun kRun{QStringLiteral("2024/12/10"), QStringLiteral("02"), QStringLiteral("01")};

// The company of a size with everyone of the latest run in basis 02/01, made once per size.
db::CompanyConnection& everyoneInOneBasis(int employees) {
    // The flag is set last, after the commit, so a preparation cut short before that is started
    // again by the next call; both benchmarks then share the prepared company of a size.
    static std::map<int, bool> prepared;
    bench::Company& c = bench::company(employees);
    if (prepared[employees])
        return c.connection;
    db::CompanyConnection& cn = c.connection;
    db::Transaction tx(cn);
    // bound() gives the base date, the category and the basis in that order, so run.mid(0, 1)
    // below is the date alone, put after the basis values to match the order of the placeholders.
    const QVariantList run = kRun.bound();
    const QVariantList basis{kRun.categoryCode, kRun.basisCode};
    cn.exec(QStringLiteral("UPDATE S配分基準対応社員 SET 配分区分 = ?, 配分基準 = ? WHERE 基準日 = ?"), basis + run.mid(0, 1));
    for (const char* table : {"S実行個人別計算", "S実行総額配分"}) {
        const QString t = QString::fromUtf8(table);
        cn.exec(QStringLiteral("UPDATE %1 SET 配分区分 = ?, 配分基準 = ? WHERE 基準日 = ?").arg(t), basis + run.mid(0, 1));
        // Adds run rows just for employees without one on this date, so that none gets a second.
        // It copies from S配分基準対応社員, which must already have been moved to 02/01 above, or the new
        // rows would carry the old basis.
        cn.exec(QStringLiteral("INSERT INTO %1 (社員Code, 配分区分, 配分基準, 基準日) "
                               "SELECT 社員Code, 配分区分, 配分基準, 基準日 FROM S配分基準対応社員 a WHERE a.基準日 = ? "
                               "AND NOT EXISTS (SELECT 1 FROM %1 r WHERE r.社員Code = a.社員Code AND r.基準日 = a.基準日)")
                    .arg(t),
                run.mid(0, 1));
    }
    // Clears the basis first, so that the inserts leave one row for each pair of method and kind
    // instead of adding to earlier settings.
    cn.exec(QStringLiteral("DELETE FROM S係数設定 WHERE 配分区分Code = ? AND 配分基準Code = ?"), basis);
    for (const char* method : {"1", "2"})
        for (const bonus::CoefficientKind& k : bonus::coefficientKinds())
            cn.exec(QStringLiteral("INSERT INTO S係数設定 (配分区分Code, 配分基準Code, 設定名称, 算定方式, 入力区分Code, 基礎額Ａ, 基礎額Ｂ) "
                                   "VALUES (?, ?, ?, ?, '2', 1, 1)"),
                    basis + QVariantList{k.code(), QString::fromLatin1(method)});
    tx.commit();
    prepared[employees] = true;
    return cn;
}

void Calculate(benchmark::State& state, int method) {
    db::CompanyConnection& cn = everyoneInOneBasis(static_cast<int>(state.range(0)));
    // Both methods get the same request, the budget of 500,000,000 yen included, so that the
    // method is the one difference between the two benchmarks.
    bonus::CalculationRequest request{kRun, method, {}, core::Currency::fromYen(500000000), {}};
    for (auto _ : state)
        bonus::runCalculation(cn, request);
    state.SetComplexityN(state.range(0));
    state.counters["employees"] = static_cast<double>(state.range(0));
}

void PerPersonCalculation(benchmark::State& state) { Calculate(state, bonus::PerPerson); }
void TotalBudgetCalculation(benchmark::State& state) { Calculate(state, bonus::TotalBudget); }

BENCHMARK(PerPersonCalculation)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Iterations(3)->Complexity(benchmark::oN);
BENCHMARK(TotalBudgetCalculation)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Iterations(3)->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
