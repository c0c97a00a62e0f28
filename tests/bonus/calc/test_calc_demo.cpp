#include "bonus/calc/CalculationRun.h"
#include "support/TestSupport.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// The demonstration company's earlier runs, calculated again, against the formulas worked by hand.
class DemoCalculation : public ::testing::Test {
protected:
    void SetUp() override { cn = company.connect(); }

    void calculate(const char* date, const char* category, const char* basis) {
        bonus::runCalculation(*cn, {{QString::fromLatin1(date), category, basis}, bonus::PerPerson, {}, {}, {}});
    }
    // 計算額Ａ, 計算額Ｂ and 合計 of the run row, and 個人別計算 of the assignment row.
    std::tuple<double, double, qint64, qint64> amounts(const char* date, const char* code) {
        QSqlQuery q = cn->exec("SELECT r.計算額Ａ, r.計算額Ｂ, r.合計, a.個人別計算 FROM S実行個人別計算 r "
                               "JOIN S配分基準対応社員 a ON a.社員Code = r.社員Code AND a.基準日 = r.基準日 "
                               "WHERE r.社員Code = ? AND r.基準日 = ?",
                               {code, QString::fromLatin1(date)});
        EXPECT_TRUE(q.next()) << code;
        return {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toLongLong(), q.value(3).toLongLong()};
    }

    testing_support::TempCompany company{60};
    std::unique_ptr<db::CompanyConnection> cn;
};

TEST_F(DemoCalculation, PerPersonAmountsAsWorkedByHand) {
    // 一般・個人別計算 on 2024/6/28 (100円, 切り捨て): base A × 年齢 × 勤続年数 × 等級 × 評価 × 役職 × 自由2
    // × 入力1, base B × 等級 × 評価 × 社員区分 × 所属大 × 自由1 × 自由3, each × the run row's 支給係数
    // (the grade's).
    calculate("2024/6/28", "01", "01");
    EXPECT_EQ(amounts("2024-06-28", "000004"),
              std::make_tuple(252500 * 0.95 * 1.01 * 1.01 * 0.9 * 1.0 * 1.0 * 1.05 * 0.85,
                              50000 * 1.01 * 0.9 * 1.0 * 1.1 * 1.0 * 1.03 * 0.85, qint64(240300), qint64(240300)));
    EXPECT_EQ(amounts("2024-06-28", "000001"),
              std::make_tuple(260500 * 0.96 * 0.96 * 1.01 * 1.0 * 1.0 * 0.96 * 1.0, 50000 * 1.01 * 1.0 * 1.0 * 1.05 * 1.02 * 1.0,
                              qint64(286800), qint64(286800)));
    // 管理職 on 2024/12/10 (1円, 四捨五入): base A × 評価 × 出勤 × 役職, base B × 役職, × 1.2.
    calculate("2024/12/10", "02", "01");
    EXPECT_EQ(amounts("2024-12-10", "000053"),
              std::make_tuple(477500 * 1.15 * 1.0 * 1.4 * 1.2, 100000 * 1.4 * 1.2, qint64(1090530), qint64(1090530)));

    // Every run total is the sum of its amounts.
    EXPECT_EQ(cn->scalar("SELECT COUNT(*) FROM S実行予算 b WHERE b.個人別計算合計 <> "
                         "  (SELECT SUM(個人別計算) FROM S配分基準対応社員 a "
                         "   WHERE a.基準日 = b.基準日 AND a.配分区分 = b.配分区分 AND a.配分基準 = b.配分基準)")
                  .toInt(),
              0);
}

}  // namespace
