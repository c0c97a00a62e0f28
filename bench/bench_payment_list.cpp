// The payment list of the largest basis of the latest run: the preparation, the listing, the
// report's page flow (no painting) and the sheet written, on generated companies of growing size.
#include "bonus/calc/PaymentList.h"
#include "bench_company.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Counts employees in S配分基準対応社員, not in a run table as bench::largestRun does. The date is in ISO
// form for the query and with slashes in the run. With no row for the date, both codes come back
// as empty strings.
bonus::AllocationRun largestBasis(db::CompanyConnection& cn) {
    QSqlQuery q = cn.exec(QStringLiteral("SELECT 配分区分, 配分基準 FROM S配分基準対応社員 WHERE 基準日 = '2024-12-10' "
                                         "GROUP BY 配分区分, 配分基準 ORDER BY COUNT(*) DESC LIMIT 1"));
    q.next();
    return {QStringLiteral("2024/12/10"), q.value(0).toString(), q.value(1).toString()};
}

void PaymentList(benchmark::State& state) {
    bench::Company& c = bench::company(static_cast<int>(state.range(0)));
    db::CompanyConnection& cn = c.connection;
    const bonus::AllocationRun run = largestBasis(cn);
    // Read once before the loop, so the timings leave this query out.
    const bonus::MethodFlags flags = bonus::basisMethodFlags(cn, run.categoryCode, run.basisCode);
    QTemporaryDir folder;
    int rows = 0, pages = 0;
    for (auto _ : state) {
        // The flags are handed to the preparation alone; the listing gets just the run, so the
        // preparation comes first in every repetition.
        bonus::preparePaymentList(cn, run, flags);
        const reports::ReportData data = bonus::readPaymentList(cn, run);
        pages = bonus::paymentListReport(data, QStringLiteral("区分"), QStringLiteral("基準"), {}).render().pageCount();
        bonus::paymentListSheet(data, QStringLiteral("区分"), QStringLiteral("基準"), {}).write(folder.path());
        // Overwritten by each repetition, so the counters show the last one.
        rows = data.rowCount();
    }
    state.SetComplexityN(state.range(0));
    state.counters["rows"] = rows;
    state.counters["pages"] = pages;
}

BENCHMARK(PaymentList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)
    ->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
