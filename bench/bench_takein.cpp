// Snapshot and run rows of a new base date on generated companies of growing size.
#include "bonus/input/PersonnelSnapshot.h"
#include "bonus/input/RunRows.h"
#include "db/CompanyConnection.h"
#include "db/CompanyTool.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

struct Company {
    QTemporaryDir dir;
    std::unique_ptr<db::CompanyFiles> files;
    db::CompanyConnection connection;
};

// One generated company per size, made once and reused by every repetition.
Company& company(int employees) {
    static std::map<int, std::unique_ptr<Company>> companies;
    auto& c = companies[employees];
    if (!c) {
        c = std::make_unique<Company>();
        c->files = std::make_unique<db::CompanyFiles>(db::createCompany(c->dir.path(), QStringLiteral("bench")));
        db::fillDemoCompany(*c->files, employees);
        c->connection.open(*c->files);
    }
    return *c;
}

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

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
