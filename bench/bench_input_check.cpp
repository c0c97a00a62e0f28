// The input-status check of both methods with all twenty items used, the workbook written, on
// generated companies whose every employee is on one basis of a new run.
#include "bonus/check/InputStatusCheck.h"
#include "bonus/settings/CoefficientKinds.h"
#include "bench_company.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <set>

namespace {

const bonus::AllocationRun kRun{QStringLiteral("2030/6/30"), QStringLiteral("01"), QStringLiteral("01")};

// Run rows of both methods and a decided row for every employee; every item set for both methods.
bench::Company& prepared(int employees) {
    static std::set<int> done;
    bench::Company& c = bench::company(employees);
    // insert().second is true just the first time a size comes up. Later calls, from the other
    // method's benchmark too, find the rows in place; inserting again would give the employees a
    // second set of rows for this date.
    if (done.insert(employees).second) {
        db::CompanyConnection& cn = c.connection;
        db::Transaction tx(cn);
        const QVariantList key = kRun.bound();
        // The placeholders ask for category, basis and date, while bound() starts with the date,
        // hence key[1], key[2], key[0]. The base amount follows the employee code: 00123 is cast
        // to 123 and gives 1230.
        for (const char* table : {"S実行個人別計算", "S実行総額配分"})
            cn.exec(QStringLiteral("INSERT INTO %1 (社員Code, 配分区分, 配分基準, 基準日, 基礎額Ａ, 年齢係数, 評価, 合計) "
                                   "SELECT 社員Code, ?, ?, ?, CAST(社員Code AS INTEGER) * 10, 1.05, 'A', 123456 "
                                   "FROM 履歴書テーブル")
                        .arg(QString::fromUtf8(table)),
                    {key[1], key[2], key[0]});
        // Reads the per-person rows that the loop above has just inserted, so it has to follow
        // them; run earlier, it would miss them.
        cn.exec(QStringLiteral("INSERT INTO S実行個人別計算決定 (社員Code, 配分区分, 配分基準, 基準日, 支給係数) "
                               "SELECT 社員Code, 配分区分, 配分基準, 基準日, 1.2 FROM S実行個人別計算 WHERE 基準日 = ?"),
                {key[0]});
        for (const char* method : {"1", "2"})
            for (const bonus::CoefficientKind& k : bonus::coefficientKinds())
                cn.exec(QStringLiteral("INSERT INTO S係数設定 (配分区分Code, 配分基準Code, 設定名称, 算定方式, 入力区分Code, "
                                       "基礎額Ａ, 基礎額Ｂ) VALUES (?, ?, ?, ?, '1', 1, 1)"),
                        {kRun.categoryCode, kRun.basisCode, k.code(), QString::fromLatin1(method)});
        tx.commit();
    }
    return c;
}

void InputStatusCheck(benchmark::State& state, const char* method) {
    bench::Company& c = prepared(static_cast<int>(state.range(0)));
    QTemporaryDir folder;
    int rows = 0;
    for (auto _ : state) {
        // The workbook is built and written anew in every repetition, so both count in the time;
        // the temporary folder goes with its files when the benchmark function returns.
        const reports::SpreadsheetExport sheet =
            bonus::inputStatusCheck(c.connection, QString::fromLatin1(method), kRun, QStringLiteral("賞与"), QStringLiteral("一般"));
        sheet.write(folder.path());
        // Three is taken off the sheet's last row number: a sheet ending at row 1003 reports 1000
        // rows.
        rows = sheet.lastRow() - 3;
    }
    state.SetComplexityN(state.range(0));
    state.counters["rows"] = rows;
}

BENCHMARK_CAPTURE(InputStatusCheck, kojinbetsu, "1")->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Iterations(3)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(InputStatusCheck, sougaku, "2")->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Iterations(3)->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
