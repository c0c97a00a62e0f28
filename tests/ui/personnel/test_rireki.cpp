/*
 * Drives the employee record editor against a temporary company database and compares what it
 * shows with what ends up stored. The tests set the process-wide personnel variables, construct
 * the screen, which picks its load mode from them, call its button slots directly, and then read
 * widgets, captured messages and tables. The first fixture hands the screen a connection of its
 * own and seeds a few known rows; the second uses the shared connection and demonstration data, as
 * the running program does. Variables must be set before the screen is constructed, since the rows
 * are loaded at that moment.
 */
#include "support/ui/ScreenSupport.h"
#include "support/TestSupport.h"
#include "ui/app/frmMenu000.h"
#include "core/Dates.h"
#include "ui/common/Opener.h"
#include "ui/common/Variables.h"
#include "db/CompanyConnection.h"
#include "personnel/RirekiData.h"
#include "ui/personnel/frmRireki.h"

#include <QCoreApplication>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace testing_support;

using personnel::frmRireki;
using personnel::RirekiLoadMode;
using testing_support::ScriptedMessages;
using testing_support::TempCompany;

namespace {

// Decodes the Japanese table names, column names and messages as UTF-8 explicitly, so comparisons
// do not depend on a local encoding.
QString u(const char* text) { return QString::fromUtf8(text); }

// Four employees: a code stored without its zeros, a retiree, and codes that sort differently as
// text and as numbers.
class RirekiTest : public ::testing::Test {
protected:
    // The personnel variables outlive a test, so they are reset before and after it; a load mode
    // left over from another test would change what the next screen reads. The connection has to
    // exist before the first employee() call.
    void SetUp() override {
        ui::resetVariables();
        cn = company.connect();
        // Three different option codes, 1, 2 and 3, so a mix-up between the groups shows at once.
        employee("000100", "大野 一", "1", "2", "3", "1975-05-10", "1998-04-01");
        employee("000003", "山田 太郎", "2", "3", "2", "1980-01-01", "2000-04-01");
        // The empty 婚姻区分 is what the option group test needs. As text "12" sorts after "000100",
        // by number before it, so the expected lists tell the two orders apart.
        employee("12", "川口 花子", "3", "", "1", "1992-02-29", "2014-04-01");
        employee("000005", "退職 者", "2", "2", "2", "1960-01-01", "1982-04-01", true);
        // Code 10 gives text and number order different results: 1, 10, 2 as text but 1, 2, 10 by
        // number.
        cn->exec(u("INSERT INTO 最終学歴マスタ (Code, 最終学歴) VALUES ('1', '中学'), ('2', '高校'), ('10', '大学')"));
        // Of the choices only 最終学歴 is required; the free items are not set up.
        cn->exec(u("UPDATE 入力可・不可テーブル SET 出身地 = NULL, 住宅区分 = NULL, 採用区分 = NULL"));
    }
    void TearDown() override { ui::resetVariables(); }

    // Inserts past the screen, so a row may break the editor's own rules, such as a code without
    // its zeros. Reading and 最終学歴 are the same for each row; a test that needs others updates
    // them.
    void employee(const char* code, const char* name, const char* sex, const char* marriage, const char* head,
                  const char* birth, const char* hired, bool retired = false) {
        cn->exec(u("INSERT INTO 履歴書テーブル (社員Code, 氏名, フリガナ, 性別, 婚姻区分, 世帯主区分, 生年月日, 入社日, "
                   "最終学歴, 退職フラグ) VALUES (?, ?, 'ﾃｽﾄ', ?, ?, ?, ?, ?, '2', ?)"),
                 {u(code), u(name), u(sex), u(marriage), u(head), u(birth), u(hired), retired});
    }

    // The screen works on the fixture's connection, so rows a test writes through cn are visible
    // to it and the other way round.
    std::unique_ptr<frmRireki> open() { return std::make_unique<frmRireki>(nullptr, *cn); }

    // Reads the record set instead of the grid, so the result is the load order whatever the grid
    // displays.
    static QStringList shownCodes(frmRireki& screen) {
        QStringList codes;
        for (int i = 0; i < screen.records().count(); ++i)
            codes << screen.records().value(i, u("社員Code")).toString();
        return codes;
    }
    template <class W>
    static W* child(frmRireki& screen, const QString& name) {
        // A missing widget throws with its object name, which fails the test with a readable
        // reason instead of crashing on a null pointer.
        W* w = screen.findChild<W*>(name);
        if (!w)
            throw std::runtime_error(name.toStdString());
        return w;
    }
    static QLineEdit* box(frmRireki& screen, int i) { return child<QLineEdit>(screen, QStringLiteral("txtFields_%1").arg(i)); }
    static QPushButton* cmd(frmRireki& screen, const char* name) { return child<QPushButton>(screen, u(name)); }
    // The codes the three option groups show, "" for a group with nothing selected.
    static QStringList groups(frmRireki& screen) {
        QStringList codes;
        for (int g = 0; g < 3; ++g) {
            QString code;
            // The object name has the button first and the group second: Option3_0 is button 3 of
            // group 0. The button's number is the code that gets stored.
            for (int b = 1; b <= 3; ++b)
                if (child<QRadioButton>(screen, QStringLiteral("Option%1_%2").arg(b).arg(g))->isChecked())
                    code = QString::number(b);
            codes << code;
        }
        return codes;
    }
    // Reads the table behind the screen's back. The column cannot be a bound parameter, so it is
    // put into the text; the code is bound. Tests rely on a null result both for a NULL column and
    // for a row that is gone.
    QVariant stored(const char* column, const QString& code) {
        return cn->scalar(u("SELECT %1 FROM 履歴書テーブル WHERE 社員Code = ?").arg(u(column)), {code});
    }

    // Declared before the connection and therefore destroyed after it, so the database is closed
    // before the temporary company goes.
    TempCompany company;
    std::unique_ptr<db::CompanyConnection> cn;
    ScriptedMessages messages;
};

// Runs the constructor once per combination of flags and checks mode, rows, flags afterwards and
// the buttons that depend on them.
TEST_F(RirekiTest, TheThreeLoadModes) {
    ui::PersonnelVariables& vars = ui::personnelVars();
    // The retiree 000005 is put among the search results on purpose: the narrowed mode has to drop
    // it, while the one-employee mode has to show it.
    cn->exec(u("INSERT INTO 社員絞込 (社員Code) VALUES ('000100'), ('000005'), ('000003')"));
    struct Case {
        bool all;
        bool narrowed;
        const char* current;
        RirekiLoadMode mode;
        QStringList codes;
        // With both flags set the all-employees mode wins and clears the narrowed flag: the second
        // case starts with true and ends with false.
        bool narrowedAfter;
        // Adding is allowed just in the all-employees mode; the narrowed and one-employee cases
        // expect the button disabled.
        bool canAdd;
    } cases[] = {
        {true, false, "", RirekiLoadMode::AllEmployees, {"000003", "12", "000100"}, false, true},
        {true, true, "000003", RirekiLoadMode::AllEmployees, {"000003", "12", "000100"}, false, true},
        // In code order, not in the order of the search; the retiree listed by it is left out.
        {false, true, "", RirekiLoadMode::Narrowed, {"000003", "000100"}, true, false},
        {false, false, "000005", RirekiLoadMode::OneEmployee, {"000005"}, false, false},
        {false, false, "999999", RirekiLoadMode::OneEmployee, {}, false, false},
    };
    for (const Case& c : cases) {
        vars.ShowAllEmployees = c.all;
        vars.ShowNarrowedEmployees = c.narrowed;
        vars.CurrentEmployeeCode = u(c.current);
        auto screen = open();
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_EQ(screen->loadMode(), c.mode);
        EXPECT_EQ(shownCodes(*screen), c.codes);
        EXPECT_EQ(vars.ShowNarrowedEmployees, c.narrowedAfter);
        EXPECT_EQ(vars.ShowAllEmployees, c.all);
        EXPECT_EQ(cmd(*screen, "cmdAdd")->isEnabled(), c.canAdd);
        // The unknown code 999999 loads no row. The screen must still open, with empty boxes,
        // "Record: 0" and the buttons that need an employee disabled.
        const bool rows = !c.codes.isEmpty();
        for (const char* name : {"cmdEdit", "cmdDelete", "cmdFirst", "cmdNext"})
            EXPECT_EQ(cmd(*screen, name)->isEnabled(), rows) << name;
        for (const char* name : {"Command2", "Command3", "Command4"})
            EXPECT_EQ(cmd(*screen, name)->isEnabled(), rows) << name;
        EXPECT_EQ(box(*screen, 0)->text(), rows ? c.codes.first() : QString());
        // Right after loading, the screen is in reading mode, so the boxes are locked even when a
        // row is shown.
        EXPECT_FALSE(box(*screen, 1)->isEnabled());
        EXPECT_EQ(child<QLabel>(*screen, u("lblStatus"))->text(), rows ? u("Record: 1") : u("Record: 0"));
    }
    EXPECT_TRUE(messages.messages().empty());
    // The narrowed mode reads the search's ID along, after the 23 columns of the record.
    vars = {};
    vars.ShowNarrowedEmployees = true;
    // indexOf counts from 0, so the record's own columns take 0 to 22 and the ID comes next.
    EXPECT_EQ(open()->records().columns().indexOf(u("ID")), 23);
}

// Walks the three current employees in number order, 000003, 12, 000100, and compares the option
// groups after each step.
TEST_F(RirekiTest, OptionGroupsFollowTheRowAndAnEmptyCodeKeepsTheLastSelection) {
    ui::personnelVars().ShowAllEmployees = true;
    auto screen = open();
    EXPECT_EQ(groups(*screen), (QStringList{"2", "3", "2"}));  // 000003
    EXPECT_EQ(child<QRadioButton>(*screen, u("Option2_0"))->text(), u("男"));
    screen->cmdNext_Click();                                   // 12: 婚姻区分 empty
    // Group 0 and group 2 take the row's 3 and 1. Group 1 has no code to follow and still shows
    // the 3 of the employee before, so this expectation depends on the row visited first.
    EXPECT_EQ(groups(*screen), (QStringList{"3", "3", "1"}));
    screen->cmdNext_Click();                                   // 000100
    EXPECT_EQ(groups(*screen), (QStringList{"1", "2", "3"}));
    // Moving between rows sets the options without unlocking them; they become usable with
    // editing.
    for (int g = 0; g < 3; ++g)
        EXPECT_FALSE(child<QRadioButton>(*screen, QStringLiteral("Option1_%1").arg(g))->isEnabled());
}

// The row starts as 2, 3, 2. Two groups are clicked and the third is left alone, so the stored
// result 3, 1, 2 shows both that choices are written and that an untouched group keeps its code.
TEST_F(RirekiTest, SavingWritesTheChosenOptionCodes) {
    ui::personnelVars().ShowAllEmployees = true;
    auto screen = open();
    screen->cmdEdit_Click();
    child<QRadioButton>(*screen, u("Option3_0"))->click();
    child<QRadioButton>(*screen, u("Option1_1"))->click();
    screen->cmdUpdate_Click();
    EXPECT_EQ(stored("性別", u("000003")).toString(), u("3"));
    EXPECT_EQ(stored("婚姻区分", u("000003")).toString(), u("1"));
    EXPECT_EQ(stored("世帯主区分", u("000003")).toString(), u("2"));
    EXPECT_TRUE(messages.messages().empty());
}

// Calls the check directly, without a screen. It returns either a refusal text or the code filled
// up to six digits, and duplicates are judged on the filled-up form: "5" collides with the stored
// 000005.
TEST_F(RirekiTest, TheEmployeeCodeIsSavedAsSixUnusedDigits) {
    struct Case {
        const char* text;
        bool adding;
        // The code the employee has before editing. It is exempt from the duplicate check, so "3"
        // passes for 000003, while 000100 is still refused because another employee holds it.
        const char* oldCode;
        const char* code;     // as saved, when accepted
        const char* refusal;  // empty when accepted
    } cases[] = {
        {"6", true, "", "000006", ""},
        {"5", true, "", "", "社員Codeが重複しています。"},  // a retiree keeps the code
        {"77", true, "", "000077", ""},
        {"１２３", true, "", "000123", ""},
        {"999999", true, "", "999999", ""},
        {"3", false, "000003", "000003", ""},  // its own code while editing
        {"000100", false, "000003", "000100", "社員Codeが重複しています。"},
        {"0", true, "", "", "1～999999を入力してください。･･･社員Code"},
        {"000000", true, "", "", "1～999999を入力してください。･･･社員Code"},
        {"1000000", true, "", "", "1～999999を入力してください。･･･社員Code "},
        {"12a", true, "", "", "1～999999を入力してください。･･･社員Code"},
        {"1' OR '1'='1", true, "", "", "1～999999を入力してください。･･･社員Code"},
        {"-5", true, "", "", "1～999999を入力してください。･･･社員Code"},
        {"", true, "", "", "未入力は許されません。･･･社員Code"},
    };
    for (const Case& c : cases) {
        const auto check = personnel::checkEmployeeCode(*cn, u(c.text), c.adding, u(c.oldCode));
        // Compared to the last character: the refusal for the seven-digit text ends in a blank,
        // the one for "0" does not.
        EXPECT_EQ(check.refusal, u(c.refusal)) << c.text;
        // For a refused text the table makes no promise about the code, so it is compared just for
        // accepted ones.
        if (!*c.refusal) {
            EXPECT_EQ(check.code, u(c.code)) << c.text;
        }
    }
}

// While the code box is edited, the option groups follow the code typed into it, not the row being
// edited.
TEST_F(RirekiTest, TypingACodeShowsThatEmployeesGroupsAndAPastedNonNumberReachesNoQuery) {
    ui::personnelVars().ShowAllEmployees = true;
    auto screen = open();
    screen->cmdEdit_Click();
    QLineEdit* code = box(*screen, 0);
    code->clear();
    // Sent key by key, so the box passes through unfinished texts such as 0001 before the whole
    // code stands there.
    QTest::keyClicks(code, u("000100"));
    // The row being edited, 000003, has 2, 3, 2; these are the codes of 000100.
    EXPECT_EQ(groups(*screen), (QStringList{"1", "2", "3"}));
    // A text that is not a number yields no codes at all, which differs from an employee who is
    // found with an empty code.
    EXPECT_FALSE(personnel::optionCodesOf(*cn, u("1' OR '1'='1")).has_value());
    EXPECT_TRUE(personnel::optionCodesOf(*cn, u("12")).has_value());  // exactly as stored
    code->selectAll();
    // The first key replaces the selection and leaves "1", which no employee has as stored code,
    // and the rest is not a number. The groups therefore stay as 000100 set them.
    QTest::keyClicks(code, u("1' OR"));
    EXPECT_EQ(groups(*screen), (QStringList{"1", "2", "3"}));
    EXPECT_TRUE(messages.messages().empty());
}

// One add carried through two refusals and a success. The screen stays in add mode after a refusal
// and keeps the entries, so later steps correct a single field and save again.
TEST_F(RirekiTest, AddsAnEmployeeAsACurrentOne) {
    ui::personnelVars().ShowAllEmployees = true;
    auto screen = open();
    screen->cmdAdd_Click();
    // A new employee starts on the first button of each group, not on the codes of the row shown
    // before.
    EXPECT_EQ(groups(*screen), (QStringList{"1", "1", "1"}));
    EXPECT_FALSE(cmd(*screen, "Command2")->isEnabled());  // no sub-editor for an unsaved employee
    EXPECT_FALSE(cmd(*screen, "cmdNext")->isEnabled());
    // Entered without zeros; the later lookups under 000077 show that the saved code is the
    // filled-up one.
    box(*screen, 0)->setText(u("77"));
    box(*screen, 1)->setText(u("新井 進"));
    box(*screen, 2)->setText(u("ｱﾗｲ ｽｽﾑ"));
    box(*screen, 3)->setText(u("1990/4/1"));
    box(*screen, 4)->setText(u("2012/4/1"));
    child<QRadioButton>(*screen, u("Option2_0"))->click();
    screen->cmdUpdate_Click();
    // ASSERT, because the rest of the test counts on this being the first message and on the
    // record still being unsaved.
    ASSERT_EQ(messages.texts(), QStringList{u("最終学歴を選択してください。")});
    EXPECT_TRUE(screen->AddNewMode());

    auto* education = child<ui::CodeCombo>(*screen, u("DataCombo1_0"));
    EXPECT_EQ(education->count(), 3);
    EXPECT_EQ(education->itemText(2), u("大学"));  // by the code's number, 10 after 2
    education->setCurrentIndex(2);
    // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the signal is
    // sent by hand to let the screen notice the choice.
    Q_EMIT education->activated(2);
    // February has no 30th. The refusal must name the box, since the form holds two dates.
    box(*screen, 3)->setText(u("1990/2/30"));
    screen->cmdUpdate_Click();
    EXPECT_EQ(messages.texts().last(), u("日付の入力が正しくありません。･･･生年月日"));

    box(*screen, 3)->setText(u("1990/4/1"));
    screen->cmdUpdate_Click();
    // Still the two refusals from before, so the third save went through without a message.
    EXPECT_EQ(messages.messages().size(), 2u);
    EXPECT_FALSE(screen->AddNewMode());
    EXPECT_EQ(stored("氏名", u("000077")).toString(), u("新井 進"));
    EXPECT_EQ(stored("生年月日", u("000077")).toString(), u("1990-04-01"));
    EXPECT_EQ(stored("性別", u("000077")).toString(), u("2"));
    // Nobody clicked group 1; the preset first button is what gets stored.
    EXPECT_EQ(stored("婚姻区分", u("000077")).toString(), u("1"));
    EXPECT_EQ(stored("最終学歴", u("000077")).toString(), u("10"));
    // The flag has to be written as 0, not left out, for the employee to count as current in the
    // lists.
    EXPECT_EQ(stored("退職フラグ", u("000077")).toInt(), 0);
    // A box left empty is stored as NULL, not as an empty text.
    EXPECT_TRUE(stored("郵便番号", u("000077")).isNull());
    EXPECT_EQ(box(*screen, 0)->text(), u("000077"));
    // One date in three forms: entered as 1990/4/1, stored as 1990-04-01, shown in the long form
    // after saving.
    EXPECT_EQ(box(*screen, 3)->text(), u("1990年4月1日"));
    // In its place by the code's number at once, and so when the editor is opened again.
    EXPECT_EQ(child<QLabel>(*screen, u("lblStatus"))->text(), u("Record: 3"));
    EXPECT_EQ(shownCodes(*screen), (QStringList{"000003", "12", "000077", "000100"}));
    // A second editor reads the table afresh, so the order above is not just the state of the
    // first screen.
    EXPECT_EQ(shownCodes(*open()), (QStringList{"000003", "12", "000077", "000100"}));
}

// First renames 000003 to 000004, then deletes it, and counts the dependent rows after each step.
TEST_F(RirekiTest, AChangedCodeTakesTheSubTablesAlongAndADeletedEmployeeTakesThemAway) {
    for (const char* table : {"異動テーブル", "家族テーブル", "資格・免許テーブル"})
        cn->exec(u("INSERT INTO %1 (社員Code) VALUES ('000003')").arg(u(table)));
    // Adds up the rows of the three sub-tables. One row was put into each, so 3 means that the
    // whole set moved and 0 that nothing stayed behind.
    const auto rowsOf = [this](const char* code) {
        int n = 0;
        for (const char* table : {"異動テーブル", "家族テーブル", "資格・免許テーブル"})
            n += cn->scalar(u("SELECT count(*) FROM %1 WHERE 社員Code = ?").arg(u(table)), {u(code)}).toInt();
        return n;
    };
    ui::personnelVars().ShowAllEmployees = true;
    auto screen = open();
    screen->cmdEdit_Click();
    EXPECT_EQ(screen->OldEmployeeCode(), u("000003"));
    box(*screen, 0)->setText(u("4"));
    screen->cmdUpdate_Click();
    EXPECT_EQ(rowsOf("000003"), 0);
    EXPECT_EQ(rowsOf("000004"), 3);
    EXPECT_EQ(stored("氏名", u("000004")).toString(), u("山田 太郎"));
    // The old code has no row any more, so the record was renamed and not copied.
    EXPECT_TRUE(stored("氏名", u("000003")).isNull());

    // No answer is prepared for the question; the deletion goes ahead on what ScriptedMessages
    // replies by itself. The question is then the last message recorded.
    screen->cmdDelete_Click();
    EXPECT_EQ(messages.last().text, u(" 000004 山田 太郎 を削除しますか？"));
    EXPECT_EQ(rowsOf("000004"), 0);
    EXPECT_TRUE(stored("氏名", u("000004")).isNull());
    EXPECT_EQ(shownCodes(*screen), (QStringList{"12", "000100"}));
    // After the deletion the screen moves on to the following employee instead of staying on an
    // empty record.
    EXPECT_EQ(box(*screen, 0)->text(), u("12"));
}

TEST_F(RirekiTest, AChangedCodeMovesItsRowToItsPlaceAndTheListShowsWholeReadings) {
    cn->exec(u("UPDATE 履歴書テーブル SET フリガナ = 'やまおか　はなこさま' WHERE 社員Code = '000100'"));
    ui::personnelVars().ShowAllEmployees = true;
    auto screen = open();
    auto* grid = child<QTableView>(*screen, u("DataGrid1"));
    // The long reading belongs to 000100 while 000003 is the current row, so the width has to come
    // from the whole list and not from the row shown.
    for (int column : {1, 2})
        EXPECT_GE(grid->columnWidth(column), grid->fontMetrics().horizontalAdvance(u("やまおか　はなこさま")) + 6)
            << column;
    screen->show();
    // The viewport gets its real width when the window is laid out, hence the show and the
    // processed events before it is measured.
    QCoreApplication::processEvents();
    EXPECT_GE(grid->viewport()->width(), grid->columnWidth(0) + grid->columnWidth(1) + grid->columnWidth(2));

    screen->cmdEdit_Click();  // 000003
    // From 3 to 200: the row leaves the first place and belongs behind 12 and 000100, at index 2.
    box(*screen, 0)->setText(u("200"));
    screen->cmdUpdate_Click();
    ASSERT_TRUE(messages.messages().empty()) << messages.texts().join(u("|")).toStdString();
    EXPECT_EQ(shownCodes(*screen), (QStringList{"12", "000100", "000200"}));
    EXPECT_EQ(box(*screen, 0)->text(), u("000200"));
    EXPECT_EQ(child<QLabel>(*screen, u("lblStatus"))->text(), u("Record: 3"));
    EXPECT_EQ(grid->selectionModel()->selectedRows().value(0).row(), 2);
    // Qt keeps the selected rows and the current index apart. Both have to follow the moved row,
    // or the highlight and the keyboard would point at different employees.
    EXPECT_EQ(grid->currentIndex().row(), 2);
    // Moving on from the new place shows that navigation uses the new order too.
    screen->cmdFirst_Click();
    EXPECT_EQ(box(*screen, 0)->text(), u("12"));
}

// Renames an employee who is referenced in several tables, lets the save fail in three different
// ways, compares the tables with their state before, and finally lets it succeed without the
// evaluation file.
TEST_F(RirekiTest, ACodeChangeAndItsCascadeAreOneTransactionOverTheFiles) {
    cn->exec(u("INSERT INTO S配分基準対応社員 (社員Code, 基準日) VALUES ('000003', '2024-06-30')"));
    cn->exec(u("INSERT INTO C改定テーブル (社員Code, 氏名) VALUES ('000003', '山田 太郎')"));
    // Here 000003 appears as the evaluator of someone else, so the rename has to reach 評価者Code and
    // not just 社員Code.
    cn->exec(u("INSERT INTO H評価入力 (社員Code, 評価者Code) VALUES ('000100', '000003')"));
    cn->exec(u("INSERT INTO 異動テーブル (社員Code, 異動日) VALUES ('000003', '2000-04-01')"));
    // Flattens the affected columns into one list, so a single comparison covers the tables
    // together.
    const auto everything = [this] {
        QStringList rows;
        for (const char* sql : {"SELECT 社員Code FROM 履歴書テーブル ORDER BY 社員Code", "SELECT 社員Code FROM S配分基準対応社員",
                                "SELECT 社員Code || 氏名 FROM C改定テーブル", "SELECT 評価者Code FROM H評価入力",
                                "SELECT 社員Code FROM 異動テーブル"}) {
            // Once the evaluation file is removed its table does not exist, and the query would
            // fail.
            if (!cn->hasEvaluationFile() && u(sql).contains(u("H評価")))
                continue;
            QSqlQuery q = cn->exec(u(sql));
            while (q.next())
                rows << q.value(0).toString();
        }
        return rows;
    };
    const QStringList before = everything();
    ui::personnelVars().ShowAllEmployees = true;
    auto screen = open();
    screen->cmdEdit_Click();
    // C改定テーブル keeps the name next to the code, so the name is changed as well to see whether it is
    // carried along.
    box(*screen, 1)->setText(u("山田 次郎"));
    box(*screen, 0)->setText(u("4"));

    // A code that other files still hold (rows left by others) is not taken.
    cn->exec(u("INSERT INTO C修正基本給 (社員Code) VALUES ('000004')"));
    // The code is free in the employee table but in use elsewhere. The refusal leaves the screen
    // in editing mode, and the next attempts reuse the same entries.
    screen->cmdUpdate_Click();
    EXPECT_EQ(messages.texts(), QStringList{u("この社員Codeは『C修正基本給』で使われています。･･･社員Code")});
    cn->exec(u("DELETE FROM C修正基本給"));

    // The employee's own save fails after the cascade, or the evaluation file lacks a table: every
    // file as it was.
    cn->exec(u("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON 履歴書テーブル BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    // In SQLite, RAISE(ABORT) takes back just the failing statement. Rows the cascade has already
    // changed return to their old state only if the surrounding transaction is rolled back.
    screen->cmdUpdate_Click();
    cn->exec(u("DROP TRIGGER refuse"));
    // The trigger is gone, so this save fails for another reason: a table the cascade needs is
    // missing in the attached evaluation database.
    cn->exec(u("DROP TABLE hyouka.H評価入力＿決定"));
    screen->cmdUpdate_Click();
    // One refusal and two failures; the loop below looks at the failures, indexes 1 and 2.
    ASSERT_EQ(messages.messages().size(), 3u);
    for (size_t i : {1u, 2u}) {
        // Just the first line is fixed. The text after it depends on the error, as the check for
        // the table name below shows.
        EXPECT_EQ(messages.messages()[i].text.section(u'\n', 0, 0), u("処理中にエラーが発生しました。処理を取り消します。"));
        EXPECT_EQ(messages.messages()[i].title, u("取消"));
    }
    EXPECT_TRUE(messages.messages()[2].text.contains(u("H評価入力＿決定")));
    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(screen->EditMode());
    // An open transaction left on the connection would swallow later work, so the rollback has to
    // have ended it.
    EXPECT_FALSE(cn->inTransaction());

    // Without the evaluation file the rest is carried, the name with it.
    screen->cmdCancel_Click();
    cn.reset();
    screen.reset();
    // The old connection was dropped above; Windows, for one, does not let a file be removed while
    // it is open.
    ASSERT_TRUE(QFile::remove(company.files().evaluation()));
    cn = company.connect();
    messages.clear();
    screen = open();
    screen->cmdEdit_Click();
    box(*screen, 1)->setText(u("山田 次郎"));
    box(*screen, 0)->setText(u("4"));
    screen->cmdUpdate_Click();
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u("|")).toStdString();
    // Four employee codes in text order, so 12 comes last, then one entry each from S配分基準対応社員,
    // C改定テーブル with code and name joined, and 異動テーブル. The evaluator entry is missing along with its
    // file.
    EXPECT_EQ(everything(), (QStringList{u("000004"), u("000005"), u("000100"), u("12"), u("000004"), u("000004山田 次郎"),
                                         u("000004")}));
}

// The sub-editors learn about the employee through the shared variables, so the test presses the
// buttons and looks at what the variables hold afterwards.
TEST_F(RirekiTest, SubEditorButtonsHandTheShownEmployeeOnAsTheBoxesShowIt) {
    ui::PersonnelVariables& vars = ui::personnelVars();
    vars.ShowAllEmployees = true;
    auto screen = open();
    // Records which screens get opened, so the button slots return without a dialog waiting for
    // input.
    OpenedScreens opened;
    screen->Command2_Click();
    EXPECT_EQ(opened.names(), QStringList{u("frmJinjiIdou2")});
    EXPECT_EQ(vars.CurrentEmployeeCode, u("000003"));
    EXPECT_EQ(vars.CurrentEmployeeName, u("山田 太郎"));
    EXPECT_EQ(vars.CurrentHireDate, u("2000年4月1日"));
    // Command2 passes the hire date and leaves the birth date alone; Command4 below does the
    // reverse.
    EXPECT_EQ(vars.CurrentBirthDate, QString());
    screen->cmdLast_Click();
    screen->Command4_Click();
    EXPECT_EQ(vars.CurrentEmployeeCode, u("000100"));
    EXPECT_EQ(vars.CurrentBirthDate, u("1975年5月10日"));
    EXPECT_EQ(vars.CurrentHireDate, u("2000年4月1日"));  // only the transfer editor is given it
    screen->Command3_Click();
    EXPECT_EQ(vars.CurrentEmployeeName, u("大野 一"));
    EXPECT_EQ(opened.names(), (QStringList{u("frmJinjiIdou2"), u("frmJinjiSikaku"), u("frmJinjiKazoku")}));
    // Opening the sub-editors leaves the record set on the row it was on.
    EXPECT_EQ(screen->records().position(), 2);
}

TEST_F(RirekiTest, ChoosingAGridRowShowsTheEmployeeWithAgeAndService) {
    ui::personnelVars().ShowAllEmployees = true;
    auto screen = open();
    screen->show();
    auto* grid = child<QTableView>(*screen, u("DataGrid1"));
    EXPECT_FALSE(grid->isColumnHidden(2));
    EXPECT_TRUE(grid->isColumnHidden(3));
    // A real click in the middle of row 2, visible column 1. visualRect gives a usable position
    // because the window has been shown.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 1)).center());
    EXPECT_EQ(screen->records().position(), 2);
    EXPECT_EQ(box(*screen, 1)->text(), u("大野 一"));
    EXPECT_EQ(groups(*screen), (QStringList{"1", "2", "3"}));
    // Age and service depend on the day of the run, so the expected texts are calculated with the
    // same date functions instead of being written down.
    const QDate today = QDate::currentDate();
    EXPECT_EQ(child<QLabel>(*screen, u("Label5"))->text(), core::CalcAge(QDate(1975, 5, 10), today));
    EXPECT_EQ(child<QLabel>(*screen, u("Label6"))->text(), core::CalcServiceYears(QDate(1998, 4, 1), today));

    // The keys reach the screen before the grid: Down on the last row beeps and stays.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(screen->records().position(), 2);
    // Ctrl+Up jumps from the last row to the first, and the grid's current row has to follow the
    // record set.
    QTest::keyClick(grid, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(screen->records().position(), 0);
    EXPECT_EQ(grid->currentIndex().row(), 0);
}

}  // namespace

namespace {

// The demonstration company, on the program's shared connection as after company selection.
class RirekiDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::resetVariables();
        db::sharedConnection().open(company.files());
    }
    // The hook refers to local variables of a test, so it is taken away before anything else could
    // open a screen. The connection is closed here because the company's files are destroyed after
    // TearDown.
    void TearDown() override {
        ui::Opener::setHook({});
        db::sharedConnection().close();
        ui::resetVariables();
    }
    // Asks the database for the expected codes, ordered by number like the editor's lists. An
    // empty condition returns retirees as well.
    QStringList codes(const QString& where) {
        QStringList list;
        QSqlQuery q = db::sharedConnection().exec(
            u("SELECT 社員Code FROM 履歴書テーブル %1 ORDER BY CAST(社員Code AS INTEGER)").arg(where));
        while (q.next())
            list << q.value(0).toString();
        return list;
    }
    static QStringList shown(const ui::RecordEditor& screen) {
        QStringList list;
        for (int i = 0; i < screen.records().count(); ++i)
            list << screen.records().value(i, u("社員Code")).toString();
        return list;
    }

    TempCompany company{60};
    ScriptedMessages messages;
};

TEST_F(RirekiDemoTest, LoadModesLeaveRetireesOutOfTheListsButShowOneAsked) {
    const QStringList current = codes(u("WHERE 退職フラグ = 0"));
    const QStringList retirees = codes(u("WHERE 退職フラグ <> 0"));
    // Without at least one current employee and one retiree, the comparisons below would prove
    // nothing.
    ASSERT_FALSE(current.isEmpty());
    ASSERT_FALSE(retirees.isEmpty());
    ui::PersonnelVariables& vars = ui::personnelVars();

    vars.ShowAllEmployees = true;
    // No connection is passed, so the screen falls back on the shared one opened in SetUp.
    EXPECT_EQ(shown(frmRireki(nullptr)), current);

    // The search listed everyone, newest code first: the editor shows the current ones in order.
    vars.ShowAllEmployees = false;
    vars.ShowNarrowedEmployees = true;
    QStringList everyone = codes({});
    std::reverse(everyone.begin(), everyone.end());
    for (const QString& code : everyone)
        db::sharedConnection().exec(u("INSERT INTO 社員絞込 (社員Code) VALUES (?)"), {code});
    // The reversed search list, retirees included, has to give the same rows in the same order as
    // the all-employees mode.
    EXPECT_EQ(shown(frmRireki(nullptr)), current);

    vars.ShowNarrowedEmployees = false;
    vars.CurrentEmployeeCode = retirees.first();
    // With both flags off the current code decides, and the filter on retirees does not apply to a
    // single employee asked for by code.
    frmRireki one(nullptr);
    EXPECT_EQ(shown(one), QStringList{retirees.first()});
    EXPECT_FALSE(one.findChild<QLineEdit*>(u("txtFields_1"))->text().isEmpty());
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(RirekiDemoTest, TheTopMenusPersonnelButtonLeadsToTheEditorOnAllCurrentEmployees) {
    QStringList opened;
    // Stays -1 if the editor is not reached, which cannot be mistaken for an empty list.
    int rows = -1;
    // Each menu is answered by pressing the button that leads on: 人事情報登録, then 全員表示.
    ui::Opener::setHook([&](QDialog& screen) {
        // The hook runs in place of the dialog's own loop, and a click inside it opens the next
        // screen and enters the hook again. Names are noted on entry, so the list shows the path
        // from the outer menu to the editor.
        opened << screen.objectName();
        if (screen.objectName() == u("frmMenuJinji"))
            screen.findChild<QPushButton*>(u("Command2"))->click();
        else if (screen.objectName() == u("frmMenuJinjiSub"))
            screen.findChild<QPushButton*>(u("Command1"))->click();
        else if (auto* editor = qobject_cast<frmRireki*>(&screen))
            rows = editor->records().count();
        return int(QDialog::Rejected);
    });
    app::frmMenu000 menu;
    auto* button = menu.findChild<QPushButton*>(u("Command3"));
    // click() on a disabled button does nothing, and the path below would then look empty for the
    // wrong reason.
    ASSERT_TRUE(button->isEnabled());
    button->click();
    EXPECT_EQ(opened, (QStringList{u("frmMenuJinji"), u("frmMenuJinjiSub"), u("frmRireki")}));
    EXPECT_TRUE(ui::personnelVars().ShowAllEmployees);
    EXPECT_EQ(rows, codes(u("WHERE 退職フラグ = 0")).size());
    EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
