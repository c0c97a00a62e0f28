#include "bonus/auto/AutoInput.h"
#include "bonus/calc/CalculationRun.h"
#include "bonus/run/TakeIn.h"
#include "bonus/settings/AllocationSettings.h"
#include "core/Numbers.h"
#include "support/TestSupport.h"

#include <QSqlQuery>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The demonstration company's earlier runs, their amounts emptied and calculated again, against the
// formulas worked by hand with the values the run rows hold.
class DemoCalculation : public ::testing::Test {
protected:
    void SetUp() override {
        cn = company.connect();
        cn->exec("UPDATE S配分基準対応社員 SET 個人別計算 = 0, 総額配分 = 0");
        cn->exec("UPDATE S実行予算 SET 個人別計算合計 = 0, 総額配分合計 = 0");
        for (const char* table : {"S実行個人別計算決定", "S実行総額配分決定"})
            cn->exec(QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(table)));
    }

    void calculate(const char* date, const char* category, const char* basis, int method) {
        bonus::runCalculation(*cn, {{QString::fromLatin1(date), category, basis}, method, {}, {}, {}});
    }
    QVariant value(const char* table, const char* column, const char* date, const char* code) {
        return cn->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE 基準日 = ? AND 社員Code = ?")
                              .arg(QString::fromUtf8(column), QString::fromUtf8(table)),
                          {QString::fromLatin1(date), QString::fromLatin1(code)});
    }

    testing_support::TempCompany company{60};
    std::unique_ptr<db::CompanyConnection> cn;
};

TEST_F(DemoCalculation, BothMethodsGiveTheAmountsWorkedByHand) {
    // 一般・個人別計算 on 2024/6/28 (100円, 切り捨て): base A × 年齢 × 勤続年数 × 等級 × 評価 × 役職 × 自由2 ×
    // 入力1, base B × 等級 × 評価 × 社員区分 × 所属大 × 自由1 × 自由3, each × the run row's 支給係数 (C: 0.85).
    calculate("2024/6/28", "01", "01", bonus::PerPerson);
    const double a = 252500 * 0.95 * 1.01 * 1.01 * 0.9 * 1.0 * 1.0 * 1.05 * 0.85;
    const double b = 50000 * 1.01 * 0.9 * 1.0 * 1.1 * 1.0 * 1.03 * 0.85;
    EXPECT_EQ(value("S実行個人別計算", "計算額Ａ", "2024-06-28", "000004").toDouble(), a);
    EXPECT_EQ(value("S実行個人別計算", "計算額Ｂ", "2024-06-28", "000004").toDouble(), b);
    EXPECT_EQ(std::trunc((a + b) / 100) * 100, 240300);
    EXPECT_EQ(value("S配分基準対応社員", "個人別計算", "2024-06-28", "000004").toLongLong(), 240300);

    // 管理職 on 2024/12/10 (1円, 四捨五入): base A × 評価 × 出勤 × 役職, base B × 役職, × 1.2.
    calculate("2024/12/10", "02", "01", bonus::PerPerson);
    EXPECT_EQ(value("S実行個人別計算", "合計", "2024-12-10", "000053").toLongLong(),
              qint64(std::trunc(477500 * 1.15 * 1.0 * 1.4 * 1.2 + 100000 * 1.4 * 1.2 + 0.5)));

    // 一般・営業総額配分 on 2024/12/10: points A × 等級 × 評価 × 役職, B × 評価 × 入力2; the stored budget of
    // 1,320,000 over the sum of the four employees' points.
    calculate("2024/12/10", "01", "02", bonus::TotalBudget);
    const double points = 184800 * 0.92 * 0.8 * 1.0 + 20000 * 0.8 * 0.97;
    EXPECT_EQ(value("S実行総額配分", "支給対象額計", "2024-12-10", "000033").toDouble(), points);
    const double unitPrice = 1320000 / (282197.7 + 151532.8 + 271433.6 + 323586.045);
    EXPECT_EQ(value("S実行総額配分決定", "賞与係数", "2024-12-10", "000033").toDouble(), unitPrice);
    EXPECT_EQ(value("S配分基準対応社員", "総額配分", "2024-12-10", "000033").toLongLong(),
              qint64(std::trunc(points * unitPrice + 0.5)));

    // Every run total is the sum of its amounts.
    EXPECT_EQ(cn->scalar("SELECT COUNT(*) FROM S実行予算 b WHERE b.個人別計算合計 + b.総額配分合計 <> "
                         "  (SELECT SUM(個人別計算) + SUM(総額配分) FROM S配分基準対応社員 a "
                         "   WHERE a.基準日 = b.基準日 AND a.配分区分 = b.配分区分 AND a.配分基準 = b.配分基準)")
                  .toInt(),
              0);
}

TEST_F(DemoCalculation, TheGeneratorsAmountsAreTheCalculations) {
    // A fresh company holds what calculating its runs again gives.
    testing_support::TempCompany fresh(60);
    auto generated = fresh.connect();
    const auto amounts = [](db::CompanyConnection& c) {
        return c.scalar("SELECT group_concat(社員Code || ':' || 個人別計算 || ':' || 総額配分 || ':' || 合計, ' ') "
                        "FROM (SELECT * FROM S配分基準対応社員 ORDER BY 基準日, 社員Code)")
            .toString();
    };
    // The methods of each basis that the demonstration company divides (契約・嘱託一律 has no budget).
    const std::tuple<const char*, const char*, int> calculations[] = {
        {"01", "01", bonus::PerPerson}, {"01", "02", bonus::TotalBudget}, {"02", "01", bonus::PerPerson},
        {"02", "01", bonus::TotalBudget}, {"03", "01", bonus::PerPerson}};
    for (const char* date : {"2024/6/28", "2024/12/10"})
        for (const auto& [category, basis, method] : calculations)
            calculate(date, category, basis, method);
    EXPECT_EQ(amounts(*cn), amounts(*generated));
}

// A new date as a user takes it in: each basis calculates by every method it has, after the automatic
// input, with the budgets entered on the screen.
TEST_F(DemoCalculation, EveryBasisOfANewDateCalculatesByEachOfItsMethods) {
    const QDate date(2025, 6, 30);
    ASSERT_TRUE(bonus::takeInNewBaseDate(*cn, {date, date, date, {}}));
    std::vector<bonus::AllocationRun> runs;
    QSqlQuery bases = cn->exec("SELECT DISTINCT 配分区分, 配分基準 FROM S配分基準対応社員 WHERE 基準日 = ?", {date});
    while (bases.next())
        runs.push_back({QStringLiteral("2025/6/30"), bases.value(0).toString(), bases.value(1).toString()});
    bases.finish();
    int calculated = 0;
    for (const bonus::AllocationRun& run : runs) {
        const bonus::MethodFlags flags = bonus::basisMethodFlags(*cn, run.categoryCode, run.basisCode);
        for (int method : {bonus::PerPerson, bonus::TotalBudget}) {
            if (!flags[method])
                continue;
            SCOPED_TRACE((run.categoryCode + run.basisCode).toStdString() + " method " + std::to_string(method));
            bonus::runAutoInput(*cn, run, method == bonus::PerPerson ? QStringLiteral("1") : QStringLiteral("2"));
            bonus::CalculationRequest request{run, method, {}, {}, {}};
            request.totalBudget = core::Currency::fromYen(50000000);
            request.allocationBudget = core::Currency::fromYen(10000000);
            const std::optional<core::Message> done = bonus::runCalculation(*cn, request);
            ASSERT_TRUE(done);
            EXPECT_TRUE(done->text.contains(QStringLiteral("処理を終了しました"))) << done->text.toStdString();
            ++calculated;
        }
    }
    EXPECT_EQ(calculated, 6);
}

}  // namespace
