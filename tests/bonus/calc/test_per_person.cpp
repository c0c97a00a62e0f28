/*
 * Runs the per-person bonus calculation against the fixture's SQLite database and reads back what
 * it stored. A test fills settings, members and sometimes pay grades, calls calculate() with a
 * request, then looks at the run table, the decided table, the assignment rows and the budget row.
 * An empty string from calculate() means the run went through; otherwise it returns the cancel
 * text, a line break and the reason. Cases of one test share the database, so a case starts from
 * what earlier ones left unless the loop resets it or rolls it back. The closing tests cover the
 * check before a run and the messages around it.
 */
#include "CalcFixture.h"
#include "bonus/calc/CalculationError.h"
#include "bonus/settings/CoefficientKinds.h"

#include <gtest/gtest.h>

namespace {

using PerPerson = CalcFixture;
using Values = std::map<QString, QVariant>;

// The run table supplies the base amounts and coefficients and also receives the computed amounts.
// The decided table receives the values the run really applied, so the two can differ, as 支給係数
// does when a panel is open.
const QString kRun = QStringLiteral("S実行個人別計算");
const QString kDecided = QStringLiteral("S実行個人別計算決定");
const QString kAssignment = QStringLiteral("S配分基準対応社員");

// A setting row of S係数設定 for the basis; a or b may be Null.
struct Setting {
    // Kind and method are compared as text, so "1" is not kind "01"; one of the cases below
    // depends on that.
    const char* kind;
    const char* method;
    QVariant a, b;
};

// A base amount counts once a row of this method has True for its column, even a row of an unknown
// kind; without one it is 0. A coefficient counts only through a row of its own kind, and is 1
// otherwise.
TEST_F(PerPerson, SettingsDecideWhichBaseAmountsAndCoefficientsApply) {
    // Kind k holds 1 + k/100, so every column shows where it came from.
    Values values{{"基礎額Ａ", 1000}, {"基礎額Ｂ", 2000}};
    for (const bonus::CoefficientKind& k : bonus::coefficientKinds())
        values[k.run()] = 1 + k.number / 100.0;
    member("000001", "佐藤 太郎", values);

    struct Case {
        const char* name;
        std::vector<Setting> settings;
        double baseA, baseB;
        std::map<int, double> a, b;  // kinds whose column is not 1
    };
    // In the second case kind 01 is True for A only and kind 03 for both, so A becomes 1000 × 1.01
    // × 1.03 and B becomes 2000 × 1.03.
    const Case cases[] = {
        {"no setting rows", {}, 0, 0, {}, {}},
        {"A only and both", {{"01", "1", true, false}, {"03", "1", true, true}}, 1000, 2000, {{1, 1.01}, {3, 1.03}}, {{3, 1.03}}},
        {"Null counts as not True", {{"02", "1", QVariant(), true}}, 0, 2000, {}, {{2, 1.02}}},
        {"unknown kind keeps the base only", {{"19", "1", true, false}, {"1", "1", true, false}}, 1000, 0, {}, {}},
        {"the other method's rows", {{"01", "2", true, true}}, 0, 0, {}, {}},
        {"two rows of one kind act as one", {{"18", "1", true, false}, {"18", "1", true, false}}, 1000, 0, {{18, 1.18}}, {}},
    };
    for (const Case& c : cases) {
        // Settings are removed before each case; left in place, they would add their bases and
        // coefficients to the next one.
        cn->exec("DELETE FROM S係数設定");
        for (const Setting& s : c.settings)
            cn->exec("INSERT INTO S係数設定 (配分区分Code, 配分基準Code, 設定名称, 算定方式, 入力区分Code, 基礎額Ａ, 基礎額Ｂ) "
                     "VALUES ('01', '01', ?, ?, '1', ?, ?)",
                     {s.kind, s.method, s.a, s.b});
        ASSERT_EQ(calculate(request()), "") << c.name;
        EXPECT_EQ(number(kDecided, "基礎額Ａ", "000001"), c.baseA) << c.name;
        EXPECT_EQ(number(kDecided, "基礎額Ｂ", "000001"), c.baseB) << c.name;
        double amountA = c.baseA, amountB = c.baseB;
        // The expected amounts are built by multiplying in the order of coefficientKinds(). They
        // are compared exactly further down, so another order of factors could differ in the last
        // bit.
        for (const bonus::CoefficientKind& k : bonus::coefficientKinds()) {
            const double a = c.a.count(k.number) ? c.a.at(k.number) : 1.0;
            const double b = c.b.count(k.number) ? c.b.at(k.number) : 1.0;
            EXPECT_EQ(number(kDecided, k.decided(false), "000001"), a) << c.name << " " << k.number;
            EXPECT_EQ(number(kDecided, k.decided(true), "000001"), b) << c.name << " " << k.number;
            amountA *= a;
            amountB *= b;
        }
        // A is read from the run table and B from the decided table, so one pass touches the
        // amounts of both.
        EXPECT_EQ(number(kRun, "計算額Ａ", "000001"), amountA) << c.name;
        EXPECT_EQ(number(kDecided, "計算額Ｂ", "000001"), amountB) << c.name;
    }
}

// Both settings are for A only, so the expected amount is base × 年齢係数 × 勤続年数係数, and B adds
// nothing. The cases vary the stored type of these three values.
TEST_F(PerPerson, StoredValuesOfEveryKindAreReadAsTheProgramReadsThem) {
    coefficient("01", "01", "1", "01", "1", true, false);
    coefficient("01", "01", "1", "02", "1", true, false);
    member("000001", "佐藤 太郎");
    struct Case {
        const char* name;
        QVariant base, age, service;
        double amount;  // 計算額Ａ; unused where the run stops
        const char* reason;
    };
    // Base amounts are taken to four decimals: 1000.00005 lies halfway and goes to the even
    // 1000.0000, while 1234.5678 keeps its digits. In the last case 1000 × 1e308 overflows to
    // infinity and infinity × 0 is not a number, so the run has to stop instead of storing 0.
    const Case cases[] = {
        {"a text amount with separators", "12,000", 1.5, 1, 18000, nullptr},
        {"an amount below a ten-thousandth, halved to even", 1000.00005, 1, 1, 1000, nullptr},
        {"an amount of four decimals", 1234.5678, 1.07, 1, 12345678 / 10000.0 * 1.07, nullptr},
        {"a coefficient stored as bytes", 1000, QByteArray("1.07"), 0.3, 1000 * 1.07 * 0.3, nullptr},
        {"an integer coefficient", 999, 3, 1, 2997, nullptr},
        {"a coefficient that is no number", 1000, "x", 1, 0, "社員Code 000001（佐藤 太郎）の年齢係数に数値がありません。"},
        {"an amount that is no number", "abc", 1, 1, 0, "社員Code 000001（佐藤 太郎）の基礎額Ａに数値がありません。"},
        {"an infinite product times zero", 1000, 1e308, 0, 0,
         "社員Code 000001（佐藤 太郎）の計算額が扱える範囲を越えています。"},
    };
    for (const Case& c : cases) {
        // No WHERE is needed because this test has a single member, whose row is overwritten for
        // each case.
        cn->exec("UPDATE S実行個人別計算 SET 基礎額Ａ = ?, 年齢係数 = ?, 勤続年数係数 = ?", {c.base, c.age, c.service});
        const QString message = calculate(request());
        if (c.reason) {
            EXPECT_EQ(message, QString::fromUtf8(core::kCancelledText) + "\n" + c.reason) << c.name;
            continue;
        }
        ASSERT_EQ(message, "") << c.name;
        // The comparison is exact, so the expected products above are written in the order base,
        // age, service.
        EXPECT_EQ(number(kRun, "計算額Ａ", "000001"), c.amount) << c.name;
    }
}

// Employee 000001 gets A = 120000 × 1.188 = 142560 and B = 12000 × 0.83 = 9960, together 152520.
// Employee 000002 has coefficients of 1 and a sum of 1234.56 + 100.5 = 1335.06.
TEST_F(PerPerson, RoundsOnceTheSumOfTheTwoAmounts) {
    coefficient("01", "01", "1", "01", "1", /*A*/ true, /*B*/ false);
    coefficient("01", "01", "1", "02", "1", false, true);
    member("000001", "佐藤 太郎", {{"基礎額Ａ", 120000}, {"年齢係数", 1.188}, {"基礎額Ｂ", 12000}, {"勤続年数係数", 0.83}});
    member("000002", "鈴木 花子", {{"基礎額Ａ", 1234.56}, {"基礎額Ｂ", 100.5}});
    struct Case {
        const char* unit;
        const char* mode;
        qint64 first, second;
    };
    // The second employee tells the two ways of rounding apart. Half up on the sum gives 1335, but
    // on the parts 1235 + 101 = 1336; cutting off gives 1335 on the sum, but 1234 + 100 = 1334 on
    // the parts.
    const Case cases[] = {{"2", "0", 152500, 1300}, {"0", "2", 152520, 1335}, {"0", "0", 152520, 1335},
                          {"0", "1", 152520, 1336}, {"3", "1", 153000, 2000}};
    for (const Case& c : cases) {
        rounding(c.unit, c.mode);
        ASSERT_EQ(calculate(request()), "");
        // The two partial amounts keep their decimals under every unit and mode; only 合計 and what
        // is built from it are rounded.
        EXPECT_EQ(number(kRun, "計算額Ａ", "000001"), 142560);
        EXPECT_EQ(number(kRun, "計算額Ｂ", "000001"), 9960);
        EXPECT_EQ(number(kRun, "計算額Ａ", "000002"), 1234.56);
        EXPECT_EQ(number(kRun, "計算額Ｂ", "000002"), 100.5);
        for (const auto& [code, amount] : {std::pair{"000001", c.first}, std::pair{"000002", c.second}}) {
            EXPECT_EQ(value(kRun, "合計", code).toLongLong(), amount) << c.unit << c.mode << " " << code;
            EXPECT_EQ(value(kDecided, "合計", code).toLongLong(), amount) << c.unit << c.mode << " " << code;
            EXPECT_EQ(value(kAssignment, "個人別計算", code).toLongLong(), amount) << c.unit << c.mode << " " << code;
        }
        // The run total adds the rounded amounts, not the exact ones: with unit 2 and mode 0 it is
        // 152500 + 1300 = 153800.
        EXPECT_EQ(cn->scalar("SELECT 個人別計算合計 FROM S実行予算").toLongLong(), c.first + c.second);
    }
}

// An open panel scales the pay coefficient of the run row by the corrected value over the
// registered one. A closed panel leaves it as it is.
TEST_F(PerPerson, PayCoefficientFromTheRunRowOrTheOpenPanel) {
    coefficient("01", "01", "1", "01", "1", true, false);
    payGrade("S", 1.5, "01");
    payGrade("A", 0.5, "02");
    payGrade("B", 1.0, "03");
    member("000001", "佐藤 太郎", {{"基礎額Ａ", 10000}, {"評価", "A"}, {"支給係数", 1.1}});
    member("000002", "鈴木 花子", {{"基礎額Ａ", 10000}, {"評価", "B"}, {"支給係数", 2}});
    // The row holds the registered value, then the corrected one. 3 / 2 = 1.5 turns the 1.1 of the
    // first employee into 1.65 and the 2 of the second into 3.
    bonus::PayCoefficientPanel uniform{true, bonus::PanelUniformRow{2, 3}, {}, {}};
    // A grade row holds grade, code, registered and corrected value. Grade A doubles, 1.0 / 0.5,
    // so 1.1 becomes 2.2; grade B goes from 2 to 2 × 1.25 = 2.5.
    bonus::PayCoefficientPanel grades{true, {}, {{"S", "01", 1.5, 1.5}, {"A", "02", 0.5, 1.0}, {"B", "03", 1.0, 1.25}}, "1"};
    // Only the open flag differs from the panel above, so the filled grade rows must have no
    // effect.
    bonus::PayCoefficientPanel closedGrades = grades;
    closedGrades.open = false;
    bonus::PayCoefficientPanel both = grades;
    both.uniform = bonus::PanelUniformRow{2, 3};
    struct Case {
        const char* name;
        bonus::PayCoefficientPanel panel;
        double first, second;
    };
    // A corrected value of 0 is valid and gives a coefficient of 0. A registered 0 would be a
    // divisor and stops the run, as another test shows. Where both kinds of row are present, the
    // uniform one decides.
    const Case cases[] = {
        {"closed", {}, 1.1, 2},
        {"uniform", uniform, 1.1 * 1.5, 3},
        {"uniform corrected to 0", {true, bonus::PanelUniformRow{2, 0}, {}, {}}, 0, 0},
        {"by grade", grades, 2.2, 2.5},
        {"grade rows with the panel closed", closedGrades, 1.1, 2},
        {"uniform before grades", both, 1.1 * 1.5, 3},
    };
    for (const Case& c : cases) {
        bonus::CalculationRequest r = request();
        r.panel = c.panel;
        ASSERT_EQ(calculate(r), "") << c.name;
        // These comparisons allow a few units in the last place, because scaling by a ratio may
        // round differently from the products written in the cases.
        EXPECT_DOUBLE_EQ(number(kDecided, "支給係数", "000001"), c.first) << c.name;
        EXPECT_DOUBLE_EQ(number(kDecided, "支給係数", "000002"), c.second) << c.name;
        EXPECT_DOUBLE_EQ(number(kRun, "計算額Ａ", "000001"), 10000 * c.first) << c.name;
        // The run row keeps its own pay coefficient.
        EXPECT_EQ(number(kRun, "支給係数", "000001"), 1.1) << c.name;
    }
}

// Each case breaks one thing, expects the message that names it, and expects the tables to be just
// as they were before the call.
TEST_F(PerPerson, WhatStopsTheCalculationIsNamedAndRolledBack) {
    coefficient("01", "01", "1", "01", "1", true, true);
    cn->exec("UPDATE S支給係数設定 SET 設定方法 = '3'");
    member("000001", "佐藤 太郎", {{"評価", "A"}});
    member("000002", "鈴木 花子", {{"評価", "B"}});
    const bonus::PayCoefficientPanel grades{true, {}, {{"A", "01", 1.2, 1.3}, {"B", "02", 1.0, 1.0}}, "7"};
    ASSERT_EQ(calculate(request()), "");  // a first run, so that there is something to keep
    struct Case {
        const char* name;
        const char* setup;  // a statement of the fixture; undone after the case
        bonus::PayCoefficientPanel panel;
        const char* reason;
    };
    // Grades are matched with regard to case, so "a" does not find the row of "A". A Null amount
    // or coefficient stops the run; it is not read as 0 or 1. The Null in 基礎額Ｂ matters because the
    // setting of this test applies to B as well.
    const Case cases[] = {
        {"no grade", "UPDATE S実行個人別計算 SET 評価 = '' WHERE 社員Code = '000002'", grades,
         "社員Code 000002（鈴木 花子）の評価が入力されていません。"},
        {"a grade without a row", "UPDATE S実行個人別計算 SET 評価 = 'a' WHERE 社員Code = '000001'", grades,
         "社員Code 000001（佐藤 太郎）の評価「a」の支給係数がありません。"},
        {"registered 0 by grade", "", {true, {}, {{"A", "01", 0, 1.3}, {"B", "02", 1, 1}}, "7"},
         "評価「A」の支給係数の登録値が 0 のため計算できません。"},
        {"registered 0 uniform", "", {true, bonus::PanelUniformRow{0, 1}, {}, {}},
         "一律の支給係数の登録値が 0 のため計算できません。"},
        {"a Null base amount", "UPDATE S実行個人別計算 SET 基礎額Ｂ = NULL WHERE 社員Code = '000002'", {},
         "社員Code 000002（鈴木 花子）の基礎額Ｂに数値がありません。"},
        {"a Null coefficient", "UPDATE S実行個人別計算 SET 年齢係数 = NULL WHERE 社員Code = '000001'", {},
         "社員Code 000001（佐藤 太郎）の年齢係数に数値がありません。"},
        {"a Null pay coefficient", "UPDATE S実行個人別計算 SET 支給係数 = NULL WHERE 社員Code = '000001'", {},
         "社員Code 000001（佐藤 太郎）の支給係数に数値がありません。"},
        {"no assignment row", "DELETE FROM S配分基準対応社員 WHERE 社員Code = '000002'", {},
         "社員Code 000002（鈴木 花子）は、この配分基準に対応していませんが、個人別計算の基礎額・係数がこの配分基準にあります。"
         "\n「対象者　⇔　配分基準の対応」でこの社員を配分基準に対応させ直してください。"},
        {"no run row", "DELETE FROM S実行個人別計算 WHERE 社員Code = '000001'", {},
         "社員Code 000001（佐藤 太郎）は、この配分基準に対応していますが、個人別計算の基礎額・係数がありません。"
         "\n「対象者　⇔　配分基準の対応」でこの社員を配分基準に対応させ直してください。"},
        {"a unit outside the codes", "UPDATE Tanka_hasuu SET 単価 = '5'", {},
         "単価と端数処理の設定が正しくありません（単価「5」、端数処理「0」）。"},
        {"a mode that is Null", "UPDATE Tanka_hasuu SET 端数処理 = NULL", {},
         "単価と端数処理の設定が正しくありません（単価「0」、端数処理「」）。"},
        {"no pay-coefficient setting", "DELETE FROM S支給係数設定", {}, "支給係数が未設定です。"},
        {"an amount beyond range", "UPDATE S実行個人別計算 SET 年齢係数 = 1e300 WHERE 社員Code = '000001'", {},
         "社員Code 000001（佐藤 太郎）の計算額が扱える範囲を越えています。"},
        {"a grade code the setting lacks", "DELETE FROM S支給係数評価あり", grades,
         "評価Code 01 の支給係数の設定がありません。"},
    };
    // The first run above has a closed panel and succeeds without these grade rows. The cases with
    // an open grade panel need them, and the last case deletes them again.
    payGrade("A", 1.2, "01");
    payGrade("B", 1.0, "02");
    for (const Case& c : cases) {
        // The outer transaction holds the damage done by the case, so that it can be undone
        // afterwards. It also makes the calculation run inside a transaction that it did not open.
        cn->BeginTrans();
        if (*c.setup)
            cn->exec(QString::fromUtf8(c.setup));
        // Taken after the setup statement, so the comparison covers only what the calculation
        // changes.
        const QString before = tables();
        bonus::CalculationRequest r = request();
        r.panel = c.panel;
        EXPECT_EQ(calculate(r), QString::fromUtf8(core::kCancelledText) + "\n" + c.reason) << c.name;
        EXPECT_EQ(tables(), before) << c.name;
        // The cancelled run must end its own level and leave the caller's transaction open;
        // otherwise the rollback below would have nothing to undo.
        EXPECT_EQ(cn->transactionLevel(), 1) << c.name;
        cn->RollbackTrans();
    }
}

// The failure comes from a write and not from a check of the input, and no outer transaction is
// open here, so the calculation has to clean up on its own.
TEST_F(PerPerson, FailedWriteLeavesEveryTableAsBefore) {
    coefficient("01", "01", "1", "01", "1", true, false);
    member("000001", "佐藤 太郎");
    member("000002", "鈴木 花子");
    ASSERT_EQ(calculate(request()), "");
    cn->exec("UPDATE S実行個人別計算 SET 基礎額Ａ = 20000");
    // The trigger refuses only the assignment row of employee 000002; the row of 000001 alone
    // would be accepted.
    cn->exec("CREATE TRIGGER refuse BEFORE UPDATE ON S配分基準対応社員 WHEN NEW.社員Code = '000002' "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The first run has already stored results, so the tables hold values that a half-finished
    // second run could overwrite.
    const QString before = tables();
    bonus::CalculationRequest r = request();
    // A new total budget gives the run something to change in the budget row too, which must be
    // taken back with the rest.
    r.totalBudget = core::Currency::fromYen(5000000);
    // Only the start is compared, because the database driver may add its own text after the
    // trigger's message.
    EXPECT_TRUE(calculate(r).startsWith(QString::fromUtf8(core::kCancelledText) + "\nrefused"));
    EXPECT_EQ(tables(), before);
    EXPECT_FALSE(cn->inTransaction());
    // A temporary table lives as long as its connection, so a leftover calc_results would still be
    // there at the next run.
    EXPECT_EQ(count("temp.sqlite_master", "name = 'calc_results'"), 0);
}

// Sshikyuukeisuu keeps one row with the uniform coefficient, and SshikyuukeisuuHA keeps the grade
// rows of the latest run. The steps build on one another, so their order matters.
TEST_F(PerPerson, SnapshotKeepsWhatTheCalculationUsed) {
    payGrade("A", 1.2, "01");
    payGrade("B", 1.0, "02");
    member("000001", "佐藤 太郎", {{"評価", "A"}});
    const auto snapshot = [&] {
        // Rows are joined with a semicolon, so a second row would show in the text. A Null in one
        // of the three columns makes its whole row vanish from it, since group_concat skips Null.
        QString s = cn->scalar("SELECT group_concat(設定方法 || '/' || 評語タイプ || '/' || 一律係数, ';') FROM Sshikyuukeisuu")
                        .toString();
        QSqlQuery q = cn->exec("SELECT 評価, 支給係数, 評価Code FROM SshikyuukeisuuHA ORDER BY ID");
        while (q.next())
            s += QStringLiteral(" %1=%2(%3)").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        return s;
    };
    // The panel is closed at first, so no grade rows are stored although two pay grades are
    // registered.
    bonus::CalculationRequest r = request();
    ASSERT_EQ(calculate(r), "");
    EXPECT_EQ(snapshot(), "2/1/1.0");  // the setting's 一律係数 without a stored one
    // The corrected value 1.5 is what gets stored, not the registered 1.2.
    r.panel = {true, bonus::PanelUniformRow{1.2, 1.5}, {}, "1"};
    ASSERT_EQ(calculate(r), "");
    ASSERT_EQ(calculate(r), "");
    EXPECT_EQ(snapshot(), "2/1/1.5");  // one row, however often it runs
    r.panel = {true, {}, {{"A", "01", 1.2, 1.4}, {"B", "02", 1.0, 0.9}}, "1"};
    ASSERT_EQ(calculate(r), "");
    EXPECT_EQ(snapshot(), "2/1/1.5 A=1.4(01) B=0.9(02)");  // the stored 一律係数 stays
    // Closing the panel removes the grade rows of the previous run, while the uniform 1.5 from two
    // steps earlier is carried on.
    r.panel = {};
    ASSERT_EQ(calculate(r), "");
    EXPECT_EQ(snapshot(), "2/1/1.5");
}

TEST_F(PerPerson, TotalsOfTheRunAndOfEachEmployee) {
    // With the flag off, the 500 stored below as 総額配分 is set to 0 by the run and must not enter
    // 合計.
    cn->exec("UPDATE S配分基準 SET 総額配分 = 0");  // the basis no longer uses 総額配分
    coefficient("01", "01", "1", "01", "1", true, false);
    member("000001", "佐藤 太郎", {{"基礎額Ａ", 30000}});
    member("000002", "鈴木 花子", {{"基礎額Ａ", 40000}});
    // The two employees differ in 特別加算金, Null against 7, to show how the sum treats a missing
    // amount.
    cn->exec("UPDATE S配分基準対応社員 SET 総額配分 = 500, 金一封 = 300, 特別加算金 = NULL WHERE 社員Code = '000001'");
    cn->exec("UPDATE S配分基準対応社員 SET 総額配分 = 500, 金一封 = 300, 特別加算金 = 7 WHERE 社員Code = '000002'");
    // Another run's rows stay as they are.
    runRow(kRun, "000003", {}, "02");
    // The 9 marks this row of basis 02, so that it can be found again after the run for basis 01.
    cn->exec("INSERT INTO S実行個人別計算決定 (社員Code, 配分区分, 配分基準, 基準日, 支給係数) VALUES ('000003', '01', '02', ?, 9)",
             {kDate});
    // Without the division there is no budget to enter: the screen's zeros leave the stored ones.
    cn->exec("INSERT INTO S実行予算 (配分区分, 配分基準, 基準日, 予算総額, 総額配分予算) VALUES ('01', '01', ?, 1000000, 200000)",
             {kDate});
    // Both budgets are present with the value 0, which is not the same as leaving the optional
    // fields empty.
    bonus::CalculationRequest r = request();
    r.totalBudget = core::Currency();
    r.allocationBudget = core::Currency();
    ASSERT_EQ(calculate(r), "");
    EXPECT_EQ(value(kAssignment, "総額配分", "000001").toLongLong(), 0);
    EXPECT_TRUE(value(kAssignment, "合計", "000001").isNull());  // a Null amount leaves the sum Null
    // The sum is 40307: the new per-person amount plus the two stored extras, without the old 500.
    EXPECT_EQ(value(kAssignment, "合計", "000002").toLongLong(), 40000 + 300 + 7);
    QSqlQuery budget = cn->exec("SELECT 予算総額, 総額配分予算, 個人別計算合計 FROM S実行予算");
    ASSERT_TRUE(budget.next());
    EXPECT_EQ(budget.value(0).toLongLong(), 1000000);
    EXPECT_EQ(budget.value(1).toLongLong(), 200000);
    EXPECT_EQ(budget.value(2).toLongLong(), 70000);
    // The run total of 30000 + 40000 went into the existing budget row; no second row was added.
    EXPECT_FALSE(budget.next());
    EXPECT_EQ(count(kDecided, "配分基準 = '02' AND 支給係数 = 9"), 1);
}

// No member is set up, so the run finds nothing to compute. It still succeeds and clears the old
// decided row of its basis.
TEST_F(PerPerson, RunWithoutRowsWritesNoAmount) {
    cn->exec("INSERT INTO S実行予算 (配分区分, 配分基準, 基準日, 個人別計算合計) VALUES ('01', '01', ?, 777)", {kDate});
    cn->exec("INSERT INTO S実行個人別計算決定 (社員Code, 配分区分, 配分基準, 基準日) VALUES ('000009', '01', '01', ?)", {kDate});
    ASSERT_EQ(calculate(request()), "");
    EXPECT_EQ(count(kDecided), 0);
    // The stored total stays 777; a run without rows does not replace it with 0.
    EXPECT_EQ(cn->scalar("SELECT 個人別計算合計 FROM S実行予算").toInt(), 777);
}

// checkCalculation() returns nothing when the run may start, otherwise a message and the place in
// the screen that should get the focus. The cases go from a missing selection to a missing budget.
TEST_F(PerPerson, RefusalsBeforeAnythingIsWritten) {
    basis("01", "02", "金一封だけ", "FFTF");
    basis("01", "03", "だれもいない", "TTTT");
    member("000001", "佐藤 太郎");
    // Basis 02 gets an employee, so its refusal comes from its flags. Basis 03 has every flag set
    // but nobody assigned, so there the missing employees are the reason.
    assigned("000002", "01", "02", kDate);
    using Focus = bonus::CalculationRefusal::Focus;
    struct Case {
        const char* name;
        bonus::AllocationRun run;
        int method;
        std::optional<core::Currency> budget;
        const char* text;
        const char* title;
        Focus focus;
    };
    const auto yen = core::Currency::fromYen;
    // For 総額配分 a budget of 0 is refused just like an absent one with none stored, and 1 yen is
    // enough. The per-person method accepts 0 because it divides no budget. A null text marks the
    // cases that must pass.
    const Case cases[] = {
        {"no category", {kBase, "", ""}, bonus::PerPerson, {}, "配分区分を指定してください。", "配分区分指定の確認", Focus::CategoryList},
        {"no basis", {kBase, "01", ""}, bonus::PerPerson, {}, "配分基準を指定してください。", "配分基準指定の確認", Focus::BasisList},
        {"no calculation", {kBase, "01", "02"}, bonus::PerPerson, {}, "この処理は必要ありません。", "確認", Focus::BasisList},
        {"no employees", {kBase, "01", "03"}, bonus::PerPerson, {}, "この処理は必要ありません。", "確認", Focus::BasisList},
        {"no budget to divide", {kBase, "01", "01"}, bonus::TotalBudget, yen(0), "総額配分予算を入力してください。", "未入力", Focus::None},
        {"no budget stored", {kBase, "01", "01"}, bonus::TotalBudget, {}, "総額配分予算を入力してください。", "未入力", Focus::None},
        {"per person", {kBase, "01", "01"}, bonus::PerPerson, yen(0), nullptr, nullptr, Focus::None},
        {"a budget", {kBase, "01", "01"}, bonus::TotalBudget, yen(1), nullptr, nullptr, Focus::None},
    };
    for (const Case& c : cases) {
        // The budget of the case is passed as the one to be divided; the total budget stays empty.
        const auto refusal = bonus::checkCalculation(*cn, {c.run, c.method, {}, c.budget, {}});
        if (!c.text) {
            EXPECT_FALSE(refusal) << c.name;
            continue;
        }
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_EQ(refusal->message.text, QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(refusal->message.title, QString::fromUtf8(c.title)) << c.name;
        EXPECT_EQ(refusal->message.icon, core::MsgIcon::Critical) << c.name;
        EXPECT_EQ(refusal->focus, c.focus) << c.name;
    }
    // The refusal only says that the processing is not needed; the cause can be read from the
    // status text of the basis.
    EXPECT_EQ(bonus::basisStatusText(bonus::basisStatus(*cn, kDate, "01", "03")), "この配分基準に対応する社員はいません。");
}

// runCalculation() gives the closing message of a finished run, or nothing for a method without a
// calculation.
TEST_F(PerPerson, MessagesAroundTheRun) {
    member("000001", "佐藤 太郎");
    EXPECT_EQ(bonus::methodAnnouncement(bonus::PerPerson)->text, "『個人別計算』を指定します。");
    EXPECT_EQ(bonus::methodAnnouncement(bonus::TotalBudget)->title, "算定方式指定の確認");
    // 金一封 has no announcement, so callers must allow for an empty result.
    EXPECT_FALSE(bonus::methodAnnouncement(bonus::LumpSum));
    const auto done = bonus::runCalculation(*cn, request());
    ASSERT_TRUE(done);
    EXPECT_EQ(done->text, "『個人別計算』の処理を終了しました。");
    EXPECT_EQ(done->title, "処理終了の確認");
    EXPECT_EQ(done->icon, core::MsgIcon::None);
    // 金一封 computes nothing and writes nothing.
    cn->exec("DELETE FROM Sshikyuukeisuu");
    // The snapshot row of the per-person run was deleted just before, so a count of 0 shows that
    // this call wrote none.
    EXPECT_FALSE(bonus::runCalculation(*cn, request(bonus::LumpSum)));
    EXPECT_EQ(count("Sshikyuukeisuu"), 0);
}

}  // namespace
