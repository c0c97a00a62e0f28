/*
 * Runs the method that divides a budget over employees in proportion to points. Points are base
 * amounts times their coefficients; the budget over the sum of points gives a unit price, and
 * points times that price, rounded, is the share. The tests follow this chain from the points to
 * the shares and the run total, then cover the refusals and the stored budget. The fixture class
 * below sets up the coefficient settings that the tests share.
 */
#include "CalcFixture.h"

#include <gtest/gtest.h>

namespace {

using Values = std::map<QString, QVariant>;

const QString kRun = QStringLiteral("S実行総額配分");
const QString kDecided = QStringLiteral("S実行総額配分決定");
const QString kAssignment = QStringLiteral("S配分基準対応社員");

class Division : public CalcFixture {
protected:
    // The base SetUp() has to come first, because coefficient() writes to the database it
    // prepares. 年齢係数 then applies to A and 勤続年数係数 to B.
    void SetUp() override {
        CalcFixture::SetUp();
        coefficient("01", "01", "2", "01", "2", /*A*/ true, /*B*/ false);
        coefficient("01", "01", "2", "02", "2", false, true);
        coefficient("01", "01", "1", "03", "2", true, true);  // the other method's: no part here
    }
    bonus::CalculationRequest division(qint64 budget) const {
        bonus::CalculationRequest r = request(bonus::TotalBudget);
        r.allocationBudget = core::Currency::fromYen(budget);
        return r;
    }
    // Hides the member() of the base class, so that rows go to the run table of this method. The
    // name is made from the code.
    void member(const QString& code, const Values& values) {
        CalcFixture::member(code, QStringLiteral("社員") + code, values, kRun);
    }
    // A Null amount also reads as 0 here.
    qint64 amount(const QString& code) { return value(kAssignment, "総額配分", code).toLongLong(); }
    qint64 runTotal() { return cn->scalar("SELECT 総額配分合計 FROM S実行予算").toLongLong(); }
};

// Employee 000002 gets 10000 × 1.5 = 15000 and 10000 × 0.8 = 8000; the 等級係数 of 7 has no setting
// for this method and is ignored. Employee 000004 ends at 0 because both coefficients are 0.
TEST_F(Division, PointsFromBaseAmountsAndTheirCoefficients) {
    member("000001", {{"基礎額Ａ", 10000}, {"基礎額Ｂ", 20000}});
    member("000002", {{"基礎額Ａ", 10000}, {"基礎額Ｂ", 10000}, {"年齢係数", 1.5}, {"勤続年数係数", 0.8}, {"等級係数", 7}});
    member("000003", {{"基礎額Ａ", 10001}, {"基礎額Ｂ", 0}, {"年齢係数", 1.234}});
    member("000004", {{"年齢係数", 0}, {"勤続年数係数", 0}, {"賞与係数", 9}});
    ASSERT_EQ(calculate(division(1000000)), "");
    struct Case {
        const char* code;
        double a, b;
    };
    const Case cases[] = {{"000001", 10000, 20000}, {"000002", 15000, 8000}, {"000003", 10001 * 1.234, 0}, {"000004", 0, 0}};
    for (const Case& c : cases)
        for (const QString& table : {kRun, kDecided}) {
            EXPECT_EQ(number(table, "点数Ａ", c.code), c.a) << c.code << " " << table.toStdString();
            EXPECT_EQ(number(table, "点数Ｂ", c.code), c.b) << c.code << " " << table.toStdString();
            EXPECT_EQ(number(table, "支給対象額計", c.code), c.a + c.b) << c.code << " " << table.toStdString();
        }
    // The unit price of the run, in every row, not the run row's own 賞与係数.
    const double unitPrice = 1000000 / core::Currency::fromDouble(30000 + 23000 + 10001 * 1.234).toDouble();
    // Seventeen significant digits reproduce a double exactly, so the equality in SQL can match
    // the stored value.
    for (const QString& table : {kRun, kDecided})
        EXPECT_EQ(count(table, QStringLiteral("賞与係数 = %1").arg(unitPrice, 0, 'g', 17)), 4) << table.toStdString();
    EXPECT_EQ(amount("000004"), 0);  // no points, no share
    EXPECT_EQ(value(kDecided, "合計", "000001").toLongLong(), amount("000001"));
}

TEST_F(Division, SumOfPointsIsTakenToFourDecimals) {
    // 1.00003 points each: the sum 2.00006 is taken as 2.0001, each amount uses all the decimals.
    member("000001", {{"基礎額Ａ", 1}, {"年齢係数", 1.00003}, {"基礎額Ｂ", 0}});
    member("000002", {{"基礎額Ａ", 1}, {"年齢係数", 1.00003}, {"基礎額Ｂ", 0}});
    ASSERT_EQ(calculate(division(20001)), "");
    const double unitPrice = 20001 / 2.0001;
    EXPECT_EQ(number(kRun, "賞与係数", "000001"), unitPrice);
    EXPECT_EQ(amount("000001"), qint64(std::trunc(1 * 1.00003 * unitPrice + 0.5)));
}

// The exact share is 33333.33. Each share is rounded by itself and the difference is not spread,
// so the total may miss the budget: 3 × 33333 = 99999, or 3 × 40000 = 120000.
TEST_F(Division, ThreeEqualSharesAreRoundedAndNotBalanced) {
    for (const char* code : {"000001", "000002", "000003"})
        member(code, {{"基礎額Ａ", 10000}, {"基礎額Ｂ", 0}});
    struct Case {
        const char* unit;
        const char* mode;
        qint64 share;
    };
    const Case cases[] = {{"0", "0", 33333}, {"0", "1", 33334}, {"0", "2", 33333}, {"1", "0", 33330}, {"1", "1", 33340},
                          {"2", "2", 33300}, {"3", "0", 33000}, {"3", "1", 34000}, {"4", "0", 30000}, {"4", "1", 40000}};
    for (const Case& c : cases) {
        rounding(c.unit, c.mode);
        ASSERT_EQ(calculate(division(100000)), "");
        // The unit price is stored unrounded; unit and mode affect only the shares.
        EXPECT_EQ(number(kRun, "賞与係数", "000002"), 100000.0 / 30000);
        for (const char* code : {"000001", "000002", "000003"})
            EXPECT_EQ(amount(code), c.share) << c.unit << c.mode;
        EXPECT_EQ(runTotal(), 3 * c.share) << c.unit << c.mode;
    }
}

// Cutting off works on the double as it is, so the only employee gets 99999 and not the whole
// budget, while the other two modes reach 100000.
TEST_F(Division, SingleShareJustBelowAWholeNumber) {
    // 11 points of a budget of 100,000: 9,090.90909090909 × 11 is 99,999.99999999999.
    member("000001", {{"基礎額Ａ", 11}, {"基礎額Ｂ", 0}});
    const std::tuple<const char*, const char*, qint64> cases[] = {
        {"0", "2", 99999}, {"1", "2", 99990}, {"0", "0", 100000}, {"0", "1", 100000}};
    for (const auto& [unit, mode, expected] : cases) {
        rounding(unit, mode);
        ASSERT_EQ(calculate(division(100000)), "");
        EXPECT_EQ(amount("000001"), expected) << unit << mode;
    }
}

// The two employees reach 0 points in different ways, one through the coefficients and one through
// the base amounts. The unit price would need a division by this sum.
TEST_F(Division, SumOfPointsOfZeroIsRefusedAndRolledBack) {
    member("000001", {{"年齢係数", 0}, {"勤続年数係数", 0}});
    member("000002", {{"基礎額Ａ", 0}, {"基礎額Ｂ", 0}});
    const QString before = tables();
    EXPECT_EQ(calculate(division(50000)), QString::fromUtf8(core::kCancelledText) +
                                              "\n支給対象額の合計が 0 のため、総額配分予算を配分できません。");
    EXPECT_EQ(tables(), before);
    // So is an employee of the run without an assignment row.
    runRow(kRun, "000003", {{"基礎額Ａ", 5}});
    // The added row changed the tables, so the earlier copy can no longer serve for the
    // comparison.
    const QString withoutPartner = tables();
    EXPECT_EQ(calculate(division(50000)),
              QString::fromUtf8(core::kCancelledText) +
                  "\n社員Code 000003は、この配分基準に対応していませんが、総額配分の基礎額・係数がこの配分基準にあります。"
                  "\n「対象者　⇔　配分基準の対応」でこの社員を配分基準に対応させ直してください。");
    EXPECT_EQ(tables(), withoutPartner);
}

// 80000 over 40000 points is a unit price of 2, which gives 20000 and 60000 and uses up the
// budget.
TEST_F(Division, CompletesAndStoresTheBudgetItWasGiven) {
    member("000001", {{"基礎額Ａ", 10000}, {"基礎額Ｂ", 0}});
    member("000002", {{"基礎額Ａ", 30000}, {"基礎額Ｂ", 0}});
    const auto done = bonus::runCalculation(*cn, division(80000));
    ASSERT_TRUE(done);
    EXPECT_EQ(done->text, "『総額配分』の処理を終了しました。");
    EXPECT_EQ(amount("000001"), 20000);
    EXPECT_EQ(amount("000002"), 60000);
    EXPECT_EQ(value(kAssignment, "合計", "000002").toLongLong(), 60000);
    EXPECT_EQ(cn->scalar("SELECT 総額配分予算 FROM S実行予算").toLongLong(), 80000);
    EXPECT_EQ(runTotal(), 80000);
    // Without a budget in the request the stored one is divided.
    bonus::CalculationRequest again = request(bonus::TotalBudget);
    cn->exec("UPDATE S実行総額配分 SET 基礎額Ａ = 20000 WHERE 社員Code = '000001'");
    ASSERT_EQ(calculate(again), "");
    EXPECT_EQ(amount("000001"), 32000);
    // Per-person rows and amounts are not touched.
    EXPECT_EQ(count("Sshikyuukeisuu"), 0);
    // The decided table of the per-person method stays empty after two runs of this one.
    EXPECT_EQ(count("S実行個人別計算決定"), 0);
}

}  // namespace
