// Snapshot and run rows of a new base date on generated companies of growing size.
#include "bonus/run/PersonnelSnapshot.h"
#include "bonus/run/RunRows.h"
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
        {
            db::Transaction tx(c.connection);
            bonus::sakusyuukei(c.connection, base);
            tx.commit();
        }
        state.ResumeTiming();
        bonus::BuildPersonnelSnapshot(c.connection, base, base, base);
        db::Transaction tx(c.connection);
        bonus::datasakusei(c.connection, base);
        tx.commit();
    }
    state.SetComplexityN(state.range(0));
    state.counters["employees"] = static_cast<double>(state.range(0));
}

BENCHMARK(TakeInNewBaseDate)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Iterations(3)->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
