// The evaluation take-in of the largest basis of the latest run, every employee of it with a result
// on the chosen date, on generated companies.
#include "bonus/run/EvaluationTakeIn.h"
#include "bench_company.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

const QDate kResultDate(2024, 11, 30);

struct Run {
    bench::Company& company;
    bonus::AllocationRun run;
};

// The largest basis of 2024/12/10 and one result for each of its employees, made once per size.
Run& latestRun(int employees) {
    static std::map<int, std::unique_ptr<Run>> runs;
    auto& r = runs[employees];
    if (!r) {
        bench::Company& c = bench::company(employees);
        r = std::make_unique<Run>(Run{c, bench::largestRun(c)});
        c.connection.exec(QStringLiteral("INSERT INTO Ｈ評価実績 (社員Code, 基準日, 分類Code, 評価) "
                                         "SELECT 社員Code, ?, '01', 'A' FROM S実行個人別計算 "
                                         "WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ?"),
                          QVariantList{kResultDate} + r->run.bound());
    }
    return *r;
}

void EvaluationTakeIn(benchmark::State& state) {
    Run& r = latestRun(static_cast<int>(state.range(0)));
    db::CompanyConnection& cn = r.company.connection;
    int written = 0;
    for (auto _ : state) {
        db::Transaction tx(cn);  // rolled back: every repetition writes the same grades
        written = bonus::TakeInEvaluationResults(cn, bonus::RunTable::PerPerson, r.run, kResultDate);
    }
    state.SetComplexityN(state.range(0));
    state.counters["grades written"] = written;
}

BENCHMARK(EvaluationTakeIn)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5)
    ->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
