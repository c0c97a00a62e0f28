/*
 * Checks the run as a whole: which rows the judgement table holds and in what order, which
 * coefficient kinds are listed for each base amount, and what remains after an error. The last
 * test is driven by a table of setup functions that each plant one fault, then compares the error
 * text and the contents of four tables with their state just before the run.
 */
#include "AutoInputFixture.h"

#include <functional>
#include <vector>

namespace {

using namespace auto_testing;
using AutoRun = AutoInputFixture;

TEST_F(AutoRun, JudgementHoldsOneRowPerRunRowByEmployee) {
    // This employee belongs to no basis of the test, so the row can disappear only if the run
    // clears the judgement first.
    exec("INSERT INTO S実行自動入力判定 (社員Code, 年齢係数) VALUES ('000777', '○')");  // an earlier run
    // The employees go in out of order on purpose, so the ascending order expected below cannot
    // come from the order of insertion.
    member("1", {"000010", 50});
    member("1", {"000002", 40});
    member("1", {"000003", 41});
    member("2", {"000004", 40});
    kindSetting("1", "1", "01");
    // The coefficients are 40 / 40.0 = 1.0 and 50 / 40.0 = 1.25; age 41 has no row and is marked
    // ×.
    for (int age : {40, 50})
        coefficientRow(1, "1", age, age / 40.0);

    autoInput("1");
    QStringList order;
    QSqlQuery q = cn->exec("SELECT 社員Code, 年齢係数 FROM S実行自動入力判定 ORDER BY ID");
    while (q.next())
        order << q.value(0).toString() + q.value(1).toString();
    EXPECT_EQ(order, QStringList({"000002" + kFound, "000003" + kNotFound, "000010" + kFound}));
    EXPECT_DOUBLE_EQ(runValue("1", "年齢係数", "000010").toDouble(), 1.25);
    // One row for each employee of basis "1"; "000004" of basis "2" is not among them.
    EXPECT_EQ(count("IdoChuusyutsuMax3"), 3);

    // A run that finds no employees still empties the judgement, so no marks of the run before
    // remain.
    autoInput("3");  // a basis without run rows
    EXPECT_EQ(count("S実行自動入力判定"), 0);
}

// Kinds entered at run time are listed as well: "02" is in both lists and "16" in that of B. Kind
// "04" is set for neither base amount and "05" for another method, so both are absent. The
// settings go in unsorted, so the expected order has to come from the code.
TEST_F(AutoRun, KindListsHoldEveryKindOfEachBaseAmountInCodeOrder) {
    kindSetting("1", "1", "10", true, false);
    kindSetting("1", "1", "02", true, true, "1");
    kindSetting("1", "1", "03", true, true);
    kindSetting("1", "1", "16", false, true, "1");
    kindSetting("1", "1", "04", false, false);
    kindSetting("1", "2", "05", true, true);  // another method
    const bonus::KindLists kinds = bonus::keisuuhojo(*cn, {kCategory, "1", "1"});
    EXPECT_EQ(kinds.a, QStringList({"02", "03", "10"}));
    EXPECT_EQ(kinds.b, QStringList({"02", "03", "16"}));
    EXPECT_EQ(autoInput("1").kinds, kinds);
}

TEST_F(AutoRun, FailureAnywhereIsToldAndLeavesEveryTableAsBefore) {
    // A committed run of basis "0" is the state every failing run must leave.
    member("0", {"000900"});
    kindSetting("0", "1", "01");
    coefficientRow(1, "0", 40, 1.2);
    autoInput("0");
    // Two run tables, the judgement and the roster, compared row by row with every column,
    // including those the case does not aim at.
    const QStringList tables = {"S実行個人別計算", "S実行総額配分", "S実行自動入力判定", "IdoChuusyutsuMax3"};

    struct Case {
        const char* name;
        // Puts in the faulty rows for the basis and the employee code that the loop hands over.
        std::function<void(const QString& basis, const QString& code)> setUp;
        const char* message;  // what the user is told
    };
    // Several messages contain the employee code, which is the position of the case: the third
    // case is employee "000003". A new case belongs at the end, or the codes in the messages after
    // it have to be changed.
    const std::vector<Case> cases = {
        {"a key that is no whole number",
         [this](const QString& b, const QString& c) {
             member(b, {c});
             kindSetting(b, "1", "03");
             coefficientRow(3, b, "A1", 1.1);
         },
         "S係数等級 の 等級「A1」は整数ではありません。"},
        {"an employee missing from the roster",
         [this](const QString& b, const QString& c) {
             // The employee has run rows but no snapshot row, and the error comes although the
             // coefficient table has no row for this basis.
             member(b, {c}, false);
             kindSetting(b, "1", "07", false, true);
         },
         "社員Code 000002 が IdoChuusyutsuMax3 にありません。"},
        {"an empty age",
         [this](const QString& b, const QString& c) {
             member(b, {c, QVariant()});
             kindSetting(b, "1", "01");
             coefficientRow(1, b, 40, 1.1);
         },
         "社員Code 000003 の年齢がありません。"},
        {"a code that is no number",
         [this](const QString& b, const QString& c) {
             member(b, {c, 40, 10, "3A"});
             kindSetting(b, "1", "03");
             coefficientRow(3, b, "3", 1.1);
         },
         "社員Code 000004 の等級「3A」は整数ではありません。"},
        {"a matching row without a coefficient",
         [this](const QString& b, const QString& c) {
             member(b, {c});
             kindSetting(b, "1", "09");
             // The key "1" equals the default job of Person, so the row is really matched and its
             // missing value matters.
             coefficientRow(9, b, "1", QVariant());
         },
         "S係数職種 の 職種 1 の係数値が数値ではありません。"},
        {"a sixth wage item",
         [this](const QString& b, const QString& c) {
             member(b, {c});
             baseSetting(b, "1", "1", "3");
             // Six items, 項目0 to 項目5, one more than the limit of five.
             for (int i = 0; i < 6; ++i)
                 basicItem(b, "1", "1", QStringLiteral("項目%1").arg(i));
         },
         "S基礎額基本給 の項目は 5 つまでです。"},
        {"a wage item without its item",
         [this](const QString& b, const QString& c) {
             member(b, {c});
             baseSetting(b, "1", "2", "3");
             allowanceItem(b, "1", "2", QVariant());
         },
         "S基礎額手当 に項目のない行があります。"},
        {"a found wage row without an amount",
         [this](const QString& b, const QString& c) {
             member(b, {c});
             baseSetting(b, "1", "1", "3");
             basicItem(b, "1", "1", "本給");
             basicPay(c, "2024-04-01", "本給", QVariant());
         },
         "値がないため数値に変換できません。"},
        {"a free code that is no whole number",
         [this](const QString& b, const QString& c) {
             Person p{c};
             p.freeItems[1] = "A1";
             member(b, p);
             kindSetting(b, "1", "12");
             coefficientRow(12, b, "01", 1.1);
         },
         "社員Code 000009 の自由2「A1」は整数ではありません。"},
        {"a free-item key that is no whole number",
         [this](const QString& b, const QString& c) {
             Person p{c};
             p.freeItems[2] = "01";
             member(b, p);
             kindSetting(b, "1", "13", false, true);
             coefficientRow(13, b, "A1", 1.1);
         },
         "S係数自由3 の 自由3「A1」は整数ではありません。"},
        {"an employee without a record",
         [this](const QString& b, const QString& c) {
             // Without a record there is nowhere to read 自由5 from, even though the snapshot row
             // exists.
             member(b, {c}, true, false);
             kindSetting(b, "1", "15");
         },
         "社員Code 000011 が 履歴書テーブル にありません。"},
        {"a matching grade without a coefficient",
         [this](const QString& b, const QString& c) {
             member(b, {c});
             kindSetting(b, "1", "04");
             // The run row was given no grade, which matches an empty 評価.
             gradeRow("S係数評価", b, "1", "", QVariant());
             gradeRow("S係数評価", b, "2", "", 1.1);  // a later row of the grade does not save it
         },
         "S係数評価 の評価「」の係数値が数値ではありません。"},
        {"a matching pay grade without a value",
         [this](const QString& b, const QString& c) {
             member(b, {c});
             paySetting(b, "3");
             gradeRow("S支給係数評価あり", b, "1", "", QVariant());
         },
         "S支給係数評価あり の評価「」の支給係数が数値ではありません。"},
        {"a grade order that is no whole number",
         [this](const QString& b, const QString& c) {
             member(b, {c});
             kindSetting(b, "1", "04", false, true);
             // The employee's grade is not "Z", so the order is checked even on a row that matches
             // nobody.
             gradeRow("S係数評価", b, "1.5", "Z", 1.1);
         },
         "S係数評価 の評価Code「1.5」は整数ではありません。"},
        {"the last write of the judgement",
         [this](const QString& b, const QString& c) {
             member(b, {"000050"});
             member(b, {c});
             baseSetting(b, "1", "1", "2", 5000);
             // In SQLite, RAISE(ABORT) undoes only the failing statement and leaves the
             // transaction open, so earlier writes vanish only if the run itself rolls back.
             exec(QStringLiteral("CREATE TRIGGER fail_last BEFORE INSERT ON S実行自動入力判定 WHEN NEW.社員Code = '%1' "
                                 "BEGIN SELECT RAISE(ABORT, 'injected'); END")
                      .arg(c));
         },
         "injected"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString basis = QString::number(++n);
        const QString code = QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
        // The setup comes before the snapshot of the tables, so its own rows count as part of the
        // state to be kept.
        c.setUp(basis, code);
        std::vector<QStringList> before;
        for (const QString& t : tables)
            before.push_back(contents(t));
        try {
            autoInput(basis);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const core::Error& e) {
            EXPECT_EQ(e.description(), QString::fromUtf8(c.message)) << c.name;
        }
        // A transaction left open would also take in the setup of the next case.
        EXPECT_FALSE(cn->inTransaction()) << c.name;
        for (qsizetype t = 0; t < tables.size(); ++t)
            EXPECT_EQ(contents(tables[t]), before[std::size_t(t)]) << c.name << " " << tables[t].toStdString();
    }
}

}  // namespace
