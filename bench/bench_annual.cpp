// The annual table of four base dates (the two of the generated company and two more taken in):
// the build, the report's rows and the sheet written, on generated companies of growing size.
#include "bonus/annual/AnnualTable.h"
#include "bonus/run/PersonnelSnapshot.h"
#include "bonus/run/RunRows.h"
#include "bench_company.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <set>

namespace {

const QDate kTakenIn[] = {QDate(2025, 6, 30), QDate(2025, 12, 10)};

// Four dates of the company, the two later ones taken in once per size.
bonus::AnnualDates fourDates(bench::Company& c, int employees) {
    static std::set<int> done;
    db::CompanyConnection& cn = c.connection;
    if (done.insert(employees).second) {
        for (const QDate& d : kTakenIn) {
            bonus::BuildPersonnelSnapshot(cn, d, d, d);
            db::Transaction tx(cn);
            bonus::datasakusei(cn, d);
            cn.exec(QStringLiteral("INSERT INTO Sデータ取込年月日運用 (基準日, 年齢算出年月日, 勤続年数算出年月日) VALUES (?, ?, ?)"),
                    {d, d, d});
            // Amounts as a calculation would leave them.
            cn.exec(QStringLiteral("UPDATE S配分基準対応社員 SET 個人別計算 = CAST(社員Code AS INTEGER) * 7 WHERE 基準日 = ?"), {d});
            tx.commit();
        }
    }
    bonus::AnnualDates dates{};
    QSqlQuery q = cn.exec(QStringLiteral("SELECT 基準日 FROM Sデータ取込年月日運用 ORDER BY 基準日"));
    for (std::size_t i = 0; i < dates.size() && q.next(); ++i)
        dates[i] = QDate::fromString(q.value(0).toString(), Qt::ISODate);
    return dates;
}

void AnnualTable(benchmark::State& state) {
    const int employees = static_cast<int>(state.range(0));
    bench::Company& c = bench::company(employees);
    const bonus::AnnualDates dates = fourDates(c, employees);
    QTemporaryDir folder;
    int rows = 0;
    for (auto _ : state) {
        bonus::AnnualBuild built = bonus::BuildAnnualTables(c.connection, dates, bonus::AnnualStyle::Export);
        const reports::ReportData data = bonus::readAnnualTable(c.connection);
        bonus::annualSheet(data, built.headings).write(folder.path());
        built.tables->drop();
        rows = data.rowCount();
    }
    state.SetComplexityN(state.range(0));
    state.counters["rows"] = rows;
}

BENCHMARK(AnnualTable)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)
    ->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
