/*
 * Checks how the automatic input fills 基礎額Ａ and 基礎額Ｂ from wage items or from a uniform amount. The
 * tests store settings, items and wage rows, call autoInput and read back three results that can
 * differ from each other: the value in the run row, the mark in the judgement table and the flag
 * of the outcome. A run row starts at 10000, so that number afterwards means nothing was written.
 */
#include "AutoInputFixture.h"

#include <vector>

namespace {

using namespace auto_testing;
using BaseAmounts = AutoInputFixture;

// A wage row of the case's employee; allowance picks its table, C新賃金体系手当 when true and C新賃金体系基本給
// when false.
struct Wage {
    bool allowance;
    const char* date;
    const char* item;
    QVariant amount;
};

struct Case {
    const char* name;
    std::vector<const char*> basic;       // the basic-pay items of base amount A
    std::vector<const char*> allowances;  // its allowance items
    std::vector<Wage> wages;              // the employee's wage rows
    QVariant uniform;                     // 一律金額 of a "2" setting; invalid: no such setting
    int wageSettings;                     // "3" settings: 0, 1, or 2 (which applies none)
    QVariant amount;                      // 基礎額Ａ afterwards (10000: as the take-in left it)
    QString mark;                         // its mark; null: none written
    bool flag;                            // entry 1 of ItemProducedFlags
};

// In the first case the latest wage date not after 2024-06-30 is 2024-04-01, and its two listed
// items give 210000 + 30000 = 240000. The date comes from the basic-pay rows alone, but an
// unlisted item can supply it: the 職能給 row is what lets the 家族手当 of 12000 count.
TEST_F(BaseAmounts, WageItemsAndUniformAmountByCase) {
    const QVariant none;
    const QString null;
    const Case cases[] = {
        {"latest wage date on or before the base date", {"本給", "職能給"}, {},
         {{false, "2023-04-01", "本給", 200000}, {false, "2024-04-01", "本給", 210000},
          {false, "2024-04-01", "職能給", 30000}, {false, "2024-07-01", "本給", 999999}},
         none, 1, 240000, kFound, true},
        {"a row on the base date is used", {"本給"}, {},
         {{false, "2024-04-01", "本給", 1}, {false, "2024-06-30", "本給", 150000}}, none, 1, 150000, kFound, true},
        {"no wage date: 0", {"本給"}, {"役職手当"},
         {{false, "2024-07-01", "本給", 5000}, {true, "2024-04-01", "役職手当", 5000}}, none, 1, 0, kNotFound, false},
        {"allowances only at the basic-pay date", {"本給"}, {"役職手当"},
         {{false, "2024-04-01", "本給", 100000}, {true, "2024-05-01", "役職手当", 20000}}, none, 1, 100000, kFound, true},
        {"an allowance alone", {"本給"}, {"家族手当"},
         {{false, "2024-04-01", "職能給", 5000}, {true, "2024-04-01", "家族手当", 12000}}, none, 1, 12000, kFound, true},
        {"an item with two rows adds nothing", {"本給", "職能給"}, {},
         {{false, "2024-04-01", "本給", 100}, {false, "2024-04-01", "本給", 200}, {false, "2024-04-01", "職能給", 300}},
         none, 1, 300, kFound, true},
        {"only an amount of 0 found", {"本給"}, {}, {{false, "2024-04-01", "本給", 0}}, none, 1, 0, kNotFound, true},
        {"empty item lists", {}, {}, {{false, "2024-04-01", "本給", 100}}, none, 1, 0, kNotFound, false},
        {"an empty first item sets no flag", {"", "本給"}, {}, {{false, "2024-04-01", "本給", 5000}}, none, 1, 5000,
         kFound, false},
        {"the uniform amount wins", {"本給"}, {}, {{false, "2024-04-01", "本給", 100000}}, 30000, 1, 30000, kFound, true},
        {"uniform amount 0", {}, {}, {}, 0, 0, 0, kNotFound, true},
        {"a missing uniform amount writes nothing", {}, {}, {}, QVariant(QMetaType(QMetaType::Int)), 0, 10000,
         kNotFound, true},
        {"two wage settings apply none", {"本給"}, {}, {{false, "2024-04-01", "本給", 100000}}, none, 2, 10000, null,
         false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The cases share one database, so each takes its own basis and employee, "1" and "000001"
        // for the first. On a shared basis their settings would pile up, and two wage settings
        // apply none.
        const QString basis = QString::number(++n);
        const QString code = QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
        member(basis, {code});
        for (int s = 0; s < c.wageSettings; ++s)
            baseSetting(basis, "1", "1", "3");
        // An invalid variant means no uniform setting at all, while a null variant of type Int is
        // still valid and stores a setting whose 一律金額 is NULL. The expected results differ, so
        // isNull would not do here.
        if (c.uniform.isValid())
            baseSetting(basis, "1", "1", "2", c.uniform);
        for (const char* item : c.basic)
            basicItem(basis, "1", "1", QString::fromUtf8(item));
        for (const char* item : c.allowances)
            allowanceItem(basis, "1", "1", QString::fromUtf8(item));
        for (const Wage& w : c.wages) {
            const QString date = QString::fromLatin1(w.date);
            if (w.allowance)
                allowancePay(code, date, QString::fromUtf8(w.item), w.amount);
            else
                basicPay(code, date, QString::fromUtf8(w.item), w.amount);
        }

        const bonus::AutoInputOutcome outcome = autoInput(basis);
        EXPECT_EQ(runValue("1", "基礎額Ａ", code).toDouble(), c.amount.toDouble()) << c.name;
        // QString compares null and empty as equal, so a null expectation accepts a row without a
        // mark, but not the "(no row)" of a missing one.
        EXPECT_EQ(mark("基礎額Ａ", code), c.mark) << c.name;
        EXPECT_EQ(outcome.flags[bonus::ItemProducedFlags::BaseAmountA], c.flag) << c.name;
        // No case has a setting for slot "2", so B stays unflagged and at 10000 whatever happens
        // to A.
        EXPECT_FALSE(outcome.flags[bonus::ItemProducedFlags::BaseAmountB]) << c.name;
        EXPECT_EQ(runValue("1", "基礎額Ｂ", code).toInt(), 10000) << c.name;
    }
}

TEST_F(BaseAmounts, EachBaseAmountAndMethodFollowsItsOwnSetting) {
    for (const char* code : {"000001", "000002"})
        member("1", {code});
    // Only the first employee gets a wage row; the second shows what wage items give without one.
    basicPay("000001", "2024-04-01", "本給", 250000);
    // Method "2": A by wage items, B uniform; method "1" has only a run-time setting for A.
    baseSetting("1", "2", "1", "3");
    basicItem("1", "2", "1", "本給");
    baseSetting("1", "2", "2", "2", 30000);
    baseSetting("1", "1", "1", "1");

    const bonus::AutoInputOutcome outcome = autoInput("1", "2");
    EXPECT_EQ(runValue("2", "基礎額Ａ", "000001").toInt(), 250000);
    EXPECT_EQ(runValue("2", "基礎額Ａ", "000002").toInt(), 0);  // no wage date
    EXPECT_EQ(runValue("2", "基礎額Ｂ", "000002").toInt(), 30000);
    EXPECT_EQ(mark("基礎額Ａ", "000002"), kNotFound);
    EXPECT_EQ(mark("基礎額Ｂ", "000002"), kFound);
    EXPECT_TRUE(outcome.flags[bonus::ItemProducedFlags::BaseAmountA]);
    EXPECT_TRUE(outcome.flags[bonus::ItemProducedFlags::BaseAmountB]);
    EXPECT_EQ(runValue("1", "基礎額Ａ", "000001").toInt(), 10000);

    // The judgement is built anew by each run, so a mark for A left over from the method "2" run
    // would show up here.
    autoInput("1", "1");  // nothing applies to method "1"
    EXPECT_EQ(runValue("1", "基礎額Ａ", "000001").toInt(), 10000);
    EXPECT_EQ(mark("基礎額Ａ", "000001"), QString());
}

// An empty uniform setting beside wage items (or beside grades for the pay coefficient) finds
// nothing: the run row keeps the value it had, as its judgement "×" says.
TEST_F(BaseAmounts, AnEmptyUniformSettingKeepsWhatTheRunRowHad) {
    member("1", {"000001"});
    basicPay("000001", "2024-04-01", "本給", 250000);
    baseSetting("1", "1", "1", "3");
    basicItem("1", "1", "1", "本給");
    // Were this setting passed over, the wage item would give 250000, and the grade A row would
    // likewise give 1.3 for the pay coefficient. The expected 10000 and 1.5 are the values from
    // before the run, yet both flags are set.
    baseSetting("1", "1", "1", "2", QVariant(QMetaType(QMetaType::Int)));
    setRunValue("1", "評価", "000001", "A");
    setRunValue("1", "支給係数", "000001", 1.5);
    gradeRow("S支給係数評価あり", "1", "1", "A", 1.3);
    paySetting("1", "3");
    paySetting("1", "2");

    const bonus::AutoInputOutcome outcome = autoInput("1");
    EXPECT_EQ(runValue("1", "基礎額Ａ", "000001").toInt(), 10000);
    EXPECT_EQ(mark("基礎額Ａ", "000001"), kNotFound);
    EXPECT_DOUBLE_EQ(runValue("1", "支給係数", "000001").toDouble(), 1.5);
    EXPECT_EQ(mark("支給係数", "000001"), kNotFound);
    EXPECT_TRUE(outcome.flags[bonus::ItemProducedFlags::BaseAmountA]);
    EXPECT_TRUE(outcome.flags[bonus::ItemProducedFlags::PayCoefficient]);
}

}  // namespace
