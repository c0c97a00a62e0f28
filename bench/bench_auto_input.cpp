// The automatic input of the largest basis with every coefficient kind set for both base amounts
// (the free items and the evaluation coefficient among them), both base amounts taken from the wage
// items and both pay modes set, on generated companies.
#include "bench_company.h"
#include "bonus/auto/AutoInput.h"
#include "bonus/run/PersonnelSnapshot.h"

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
    const bonus::AllocationRun run = bench::largestRun(c);
    bench::setEveryKindAutomatic(cn, run.categoryCode, run.basisCode);
    r = std::make_unique<Run>(Run{c, run});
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
