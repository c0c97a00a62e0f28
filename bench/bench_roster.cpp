// Run roster, page rows and the write of every box of the largest basis, on generated companies.
#include "bonus/run/PersonnelSnapshot.h"
#include "bonus/input/PerPersonUpdate.h"
#include "bonus/run/RunRoster.h"
#include "bench_company.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

// The latest run date's snapshot and its largest basis, made once per size.
struct Run {
    // Refers to a company owned by bench::companies(), so a Run is valid until runBenchmarks
    // clears that map.
    bench::Company& company;
    bonus::AllocationRun run;
};

Run& latestRun(int employees) {
    static std::map<int, std::unique_ptr<Run>> runs;
    // A reference to the map's own slot, so the assignment below stores the run for later calls; a
    // null slot means the size has not been set up yet.
    auto& r = runs[employees];
    if (!r) {
        bench::Company& c = bench::company(employees);
        const QDate base(2024, 12, 10);
        bonus::BuildPersonnelSnapshot(c.connection, base, base, base);
        r = std::make_unique<Run>(Run{c, bench::largestRun(c)});
    }
    return *r;
}

void RosterPageAndUpdate(benchmark::State& state) {
    Run& r = latestRun(static_cast<int>(state.range(0)));
    db::CompanyConnection& cn = r.company.connection;
    // Used for both the read and the write, so the values go back to the column the page was read
    // from.
    const bonus::RunColumn column{bonus::RunTable::PerPerson, QStringLiteral("基礎額Ａ")};
    std::size_t rows = 0;
    for (auto _ : state) {
        // Roster, page read, value list, write and commit are all timed. Each repetition writes
        // 12345 for every row of the page, so from the second one on the same values are written
        // again.
        bonus::BuildRunRoster(cn, bonus::RunTable::PerPerson, r.run);
        const auto page = bonus::ReadRunPage(cn, column, r.run);
        std::vector<bonus::RunValue> values;
        for (const auto& row : page)
            values.push_back({row.employeeCode, 12345});
        db::Transaction tx(cn);
        bonus::WriteRunValues(cn, column, r.run, values);
        tx.commit();
        rows = page.size();
    }
    state.SetComplexityN(state.range(0));
    state.counters["page rows"] = static_cast<double>(rows);
}

BENCHMARK(RosterPageAndUpdate)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)
    ->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
