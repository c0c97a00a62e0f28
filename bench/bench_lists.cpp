// The lists of the personnel search on generated companies of growing size, every current employee
// handed over: the employee ledger as its preview opens (query, rows, pages laid out, the first page
// drawn) and as it is printed (every page drawn), and the employee sheet (query and the workbook
// written).
#include "bench_company.h"
#include "db/RecordSet.h"
#include "personnel/PersonnelSearch.h"
#include "personnel/SearchSnapshot.h"
#include "personnel/SelectionLists.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using bench::Company;

const QDate kBaseDate(2025, 6, 30);

// Every current employee in 社員絞込, with the snapshot of the all-listed selection.
Company& handedOver(int employees) {
    Company& c = bench::company(employees);
    db::RecordSet list;
    personnel::searchEmployees(c.connection, {}, kBaseDate, list);
    QStringList codes;
    for (int row = 0; row < list.count(); ++row)
        codes << list.row(row).at(0).toString();
    personnel::handOverSelection(c.connection, codes, personnel::SelectionSnapshot::Listed, kBaseDate, {});
    return c;
}

void Ledger(benchmark::State& state, bool everyPage) {
    Company& c = handedOver(static_cast<int>(state.range(0)));
    personnel::EmployeeListText text;
    text.title = QStringLiteral("社員台帳");
    text.headerLine = personnel::baseDateLine(kBaseDate);
    int pages = 0;
    for (auto _ : state) {
        const reports::ReportData rows = personnel::readEmployeeLedger(c.connection, personnel::ListScope::all());
        const reports::ReportPages laidOut = personnel::employeeListReport(rows, text).paginate();
        for (int p = 0; p < (everyPage ? laidOut.pageCount() : 1); ++p)
            benchmark::DoNotOptimize(laidOut.page(p).bands.size());
        pages = laidOut.pageCount();
    }
    state.SetComplexityN(state.range(0));
    state.counters["pages"] = pages;
}

void EmployeeLedger(benchmark::State& state) { Ledger(state, false); }
void EmployeeLedgerEveryPage(benchmark::State& state) { Ledger(state, true); }

void EmployeeSheet(benchmark::State& state) {
    Company& c = handedOver(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    for (auto _ : state) {
        const reports::ReportData rows = personnel::readEmployeeSheetRows(c.connection, personnel::ListScope::all());
        personnel::employeeSheet(rows, personnel::freeItemHeadings(c.connection)).write(dir.path());
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(EmployeeLedger)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Iterations(5)->Complexity(benchmark::oN);
BENCHMARK(EmployeeLedgerEveryPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Iterations(2)->Complexity(benchmark::oN);
BENCHMARK(EmployeeSheet)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Iterations(2)->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
