// The take-in of a new base date on generated companies of growing size: the snapshot, the date row
// and the run rows in their one transaction.
#include "bonus/run/TakeIn.h"
#include "bench_company.h"

#include <benchmark/benchmark.h>

namespace {

using bench::Company;
using bench::company;

void TakeInNewBaseDate(benchmark::State& state) {
    Company& c = company(static_cast<int>(state.range(0)));
    const QDate base(2030, 6, 30);
    for (auto _ : state) {
        state.PauseTiming();
        bonus::deleteBaseDate(c.connection, base);
        state.ResumeTiming();
        bonus::takeInNewBaseDate(c.connection, {base, base, base, {}});
    }
    state.SetComplexityN(state.range(0));
    state.counters["employees"] = static_cast<double>(state.range(0));
}

BENCHMARK(TakeInNewBaseDate)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Iterations(3)->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
