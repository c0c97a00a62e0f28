#include "bonus/calc/CalculationInput.h"

#include <gtest/gtest.h>

namespace {

using bonus::CalcBox;

// nullptr: accepted.
struct Case {
    const char* text;
    const char* other;  // the other budget box
    const char* message;
    const char* after;  // the box's text afterwards
};

void check(CalcBox box, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.text);
        const auto refusal = bonus::ValidateCalcInput(box, text, QString::fromUtf8(c.other));
        if (c.message) {
            ASSERT_TRUE(refusal) << c.text;
            EXPECT_EQ(refusal->text, QString::fromUtf8(c.message)) << c.text;
            EXPECT_EQ(refusal->title, QStringLiteral("入力エラー"));
            EXPECT_EQ(refusal->icon, core::MsgIcon::Critical);
        } else {
            EXPECT_FALSE(refusal) << c.text << " " << refusal.value_or(core::Message{}).text.toStdString();
        }
        EXPECT_EQ(text, QString::fromUtf8(c.after)) << c.text;
    }
}

const char* const kNotANumber = "数字以外は許されません。 ";
const char* const kBudgetRange = "0～99,999,999,999円を入力してください。";
const char* const kCoefficientRange = "0.000～999.999を入力してください。";

TEST(CalcInput, TotalBudget) {
    check(CalcBox::TotalBudget,
          {{"", "0", nullptr, "0"},
           {"", "5", "総額配分予算以上を入力してください。", "0"},  // the empty box is checked as 0
           {"99999999999", "0", nullptr, "99999999999"},
           {"100000000000", "0", kBudgetRange, "100000000000"},
           {"-1", "0", kBudgetRange, "-1"},
           {"1,234", "1,234", nullptr, "1,234"},
           {"1233", "1,234", "総額配分予算以上を入力してください。", "1233"},
           {"12a", "0", kNotANumber, "12a"},
           {"1..5", "0", kNotANumber, "1..5"},
           {"5000", "", nullptr, "5000"},      // an empty partner counts as 0
           {"5000", "abc", nullptr, "5000"},
           // Digits beyond the range of an amount are a number out of range, also in the partner.
           {"99999999999999999999", "0", kBudgetRange, "99999999999999999999"},
           {"5000", "99999999999999999999", nullptr, "5000"}});
}

TEST(CalcInput, AllocationBudget) {
    check(CalcBox::AllocationBudget,
          {{"", "100", nullptr, "0"},
           {"100", "100", nullptr, "100"},
           {"101", "100", "予算総額以下を入力してください。", "101"},
           {"100000000000", "200000000000", kBudgetRange, "100000000000"},
           {"１２", "100", nullptr, "１２"}});  // full-width digits read as digits
}

TEST(CalcInput, Coefficient) {
    check(CalcBox::Coefficient,
          {{"", "", nullptr, "1.000"},
           {"0", "", nullptr, "0"},
           {"999.999", "", nullptr, "999.999"},
           {"999.9991", "", kCoefficientRange, "999.9991"},
           {"-0.5", "", kCoefficientRange, "-0.5"},
           {"1.2.3", "", kNotANumber, "1.2.3"},
           {"1,000", "", kCoefficientRange, "1,000"}});
}

TEST(CalcInput, BudgetTotalsRefreshFromTheTextsShown) {
    bonus::BudgetTexts t{"10000", "", {"4,000", "1500.4", "3,000", "5,000"}, "x", "x"};
    bonus::BudgetTotalsRefresh(t);
    EXPECT_EQ(t.total, "10,000");
    EXPECT_EQ(t.allocation, "0");
    EXPECT_EQ(t.totals[1], "1,500");
    EXPECT_EQ(t.remaining, "-2,000");  // 総額配分合計 takes no part in it
    EXPECT_EQ(t.sum, "13,500");
    // A text beyond the range of an amount counts as no amount.
    bonus::BudgetTexts huge{"99999999999999999999", "0", {"0", "0", "0", "0"}, "", ""};
    bonus::BudgetTotalsRefresh(huge);
    EXPECT_EQ(huge.remaining, "0");
}

}  // namespace
