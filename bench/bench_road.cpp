// The whole road of one basis on generated companies: the take-in of a new base date, the automatic
// input of its largest basis with every kind set, the per-person calculation, and the payment list
// prepared, laid out and drawn page by page, and written as a sheet.
#include "bench_company.h"
#include "bonus/auto/AutoInput.h"
#include "bonus/calc/CalculationRun.h"
#include "bonus/calc/PaymentList.h"
#include "bonus/run/TakeIn.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QDate kNewDate(2030, 6, 30);

// The largest basis of the latest date, which the take-in carries over, set as the benchmark of the
// automatic input sets it.
bonus::AllocationRun roadBasis(bench::Company& c) {
    const bonus::AllocationRun latest = bench::largestRun(c);
    bench::setEveryKindAutomatic(c.connection, latest.categoryCode, latest.basisCode);
    return {QStringLiteral("2030/6/30"), latest.categoryCode, latest.basisCode};
}

void Road(benchmark::State& state) {
    const int employees = static_cast<int>(state.range(0));
    bench::Company& c = bench::company(employees);
    db::CompanyConnection& cn = c.connection;
    const bonus::AllocationRun run = roadBasis(c);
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
