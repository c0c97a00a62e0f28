// The personnel search on generated companies of growing size: a search with a master condition
// (the whole snapshot rebuilt, then the transfers query) and the all-listed selection of the
// ledger (社員絞込 refilled, the listed employees' transfers with their names).
#include "bench_company.h"
#include "db/RecordSet.h"
#include "personnel/PersonnelSearch.h"
#include "personnel/SearchSnapshot.h"

#include <benchmark/benchmark.h>

namespace {

using bench::Company;
using bench::company;

const QDate kBaseDate(2025, 6, 30);

void SearchByDepartment(benchmark::State& state) {
    Company& c = company(static_cast<int>(state.range(0)));
    personnel::SearchConditions conditions;
    conditions.masterCodes[1] = QStringLiteral("3");
    conditions.masterShown = true;
    for (auto _ : state) {
        db::RecordSet list;
        personnel::searchEmployees(c.connection, conditions, kBaseDate, list);
        benchmark::DoNotOptimize(list.count());
    }
    state.SetComplexityN(state.range(0));
}

void LedgerOfAllListed(benchmark::State& state) {
    Company& c = company(static_cast<int>(state.range(0)));
    db::RecordSet list;
    personnel::searchEmployees(c.connection, {}, kBaseDate, list);
    QStringList codes;
    for (int row = 0; row < list.count(); ++row)
        codes << list.row(row).at(0).toString();
    for (auto _ : state)
        personnel::handOverSelection(c.connection, codes, personnel::SelectionSnapshot::Listed, kBaseDate, {});
    state.SetComplexityN(state.range(0));
    state.counters["listed"] = static_cast<double>(codes.size());
}

BENCHMARK(SearchByDepartment)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Iterations(3)->Complexity(benchmark::oN);
BENCHMARK(LedgerOfAllListed)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Iterations(3)->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
