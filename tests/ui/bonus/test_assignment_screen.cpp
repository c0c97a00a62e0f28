/*
 * Drives the screen that ties employees to an allocation basis for one run date, checking what its
 * grid shows against the rows the database holds. The fixture fills the tables and sets
 * RunBaseDate before a test constructs the screen, which gets its date from there. A test then
 * picks a category in DataList1, a basis in DataList2 and some grid rows, and presses Command1 to
 * assign or Command2 to remove. ScriptedMessages records the message boxes and answers the
 * questions. The last test does without the fixture and follows newly assigned employees from this
 * screen to the input page.
 */
#include "support/ui/ScreenSupport.h"
#include "bonus/AllocationFixture.h"
#include "bonus/run/PersonnelSnapshot.h"
#include "bonus/run/TakeIn.h"
#include "ui/bonus/input/PerPersonInputPage.h"
#include "ui/bonus/input/frmSJikkou02.h"
#include "ui/bonus/picker/AllocationPicker.h"
#include "ui/bonus/run/frmSAssignment.h"
#include "ui/common/Variables.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// Run 2024/12/10: 000001 assigned to 夏季／一般職 (both methods), 000002 and 000010 without rows.
class AssignmentScreen : public AllocationFixture {
protected:
    void SetUp() override {
        AllocationFixture::SetUp();
        category("01", "夏季");
        // The letters switch the methods on in a fixed order: TTFF gives 個人別計算 and 総額配分, FFTF
        // gives 金一封, as the method line of the screen shows later.
        basis("01", "01", "一般職", "TTFF");
        basis("01", "02", "嘱託", "FFTF");
        for (const char* code : {"000001", "000002", "000010"}) {
            cn->exec(u("INSERT INTO 履歴書テーブル (社員Code, 氏名, フリガナ, 生年月日, 入社日, 退職フラグ) "
                       "VALUES (?, ?, 'ﾃｽﾄ', '1980-01-01', '2000-04-01', 0)"),
                     {u(code), u("社員") + u(code)});
            cn->exec(u("INSERT INTO 異動テーブル (社員Code, 異動日) VALUES (?, '2000-04-01')"), {u(code)});
        }
        cn->exec(u("INSERT INTO Sデータ取込年月日運用 (基準日, 年齢算出年月日, 勤続年数算出年月日) "
                   "VALUES ('2024-12-10', '2024-12-10', '2024-12-10')"));
        // This writes the assignment but no run row, which is why 000001 still has none in
        // S実行個人別計算 at the end of the assigning test.
        assigned("000001", "01", "01", kRun);
        // The date lies before the 2000-04-01 on which all three employees join, so the snapshot
        // left in the tables does not belong to the run the screen opens for.
        bonus::BuildPersonnelSnapshot(*cn, QDate(1999, 1, 1), QDate(1999, 1, 1), QDate(1999, 1, 1));  // of another date
        ui::runVars().RunBaseDate = u("2024/12/10");
    }
    // Reads one field down the list as it stands, so a filter shortens the result. An employee
    // without a basis gives an empty string, since a null value converts to one.
    static QStringList column(const bonus::frmSAssignment& screen, const char* name) {
        QStringList values;
        for (int i = 0; i < screen.rows().count(); ++i)
            values << screen.rows().value(i, u(name)).toString();
        return values;
    }
    // Makes the selection exactly the given rows. Select adds to what is there, so the clear must
    // come first, and Rows widens the one index to its whole row.
    static void choose(bonus::frmSAssignment& screen, std::initializer_list<int> rows) {
        QItemSelectionModel* selection = screen.grid()->selectionModel();
        selection->clear();
        for (int row : rows)
            selection->select(screen.grid()->model()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    int rowsOf(const char* table, const char* code) {
        // A table name cannot be bound as a parameter, so it is put into the text, while the code
        // is bound.
        return cn->scalar(u("SELECT count(*) FROM %1 WHERE 社員Code = ? AND 基準日 = '2024-12-10'").arg(u(table)),
                          {u(code)})
            .toInt();
    }

    // The same day is written as text in the take-in row, in RunBaseDate and in rowsOf, so a
    // change here has to be made there too.
    const QDate kRun{2024, 12, 10};
    ScriptedMessages messages;
};

TEST_F(AssignmentScreen, ListsTheRunsSnapshotWithTheBasesOfTheDate) {
    bonus::frmSAssignment screen;
    screen.show();
    EXPECT_EQ(screen.windowTitle(), "対象者　⇔　配分基準の対応");
    EXPECT_EQ(child<QLabel>(&screen, "Label1")->text(), "配分実行基準日: 2024/12/10");
    EXPECT_EQ(column(screen, "社員Code"), (QStringList{"000001", "000002", "000010"}));
    EXPECT_EQ(column(screen, "配分基準"), (QStringList{"一般職", "", ""}));
    EXPECT_EQ(screen.countLine()->text(), "3人");
    EXPECT_TRUE(holdsText(screen.countLine(), "999999人"));  // employee codes have six digits
    // 000001 alone has a basis, so the filter leaves 3 − 1 = 2 rows, and the count line follows
    // the filtered list rather than the snapshot.
    screen.unassignedOnly()->setChecked(true);
    EXPECT_EQ(column(screen, "社員Code"), (QStringList{"000002", "000010"}));
    EXPECT_EQ(screen.countLine()->text(), "2人");
    EXPECT_EQ(screen.categoryList()->count(), 1);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(AssignmentScreen, AssignsTheChosenEmployeesOnceBasisAndEmployeesAreChosen) {
    bonus::frmSAssignment screen;
    screen.show();
    // Each press comes one choice further than the last, so the three messages also fix the order
    // of the checks: category, basis, employees.
    click(&screen, "Command1");
    clickRow(&screen, "DataList1", 0);
    click(&screen, "Command1");
    clickRow(&screen, "DataList2", 0);
    EXPECT_EQ(screen.methodLine()->text(), "算定方式: 個人別計算・総額配分");
    click(&screen, "Command1");
    EXPECT_EQ(messages.texts(),
              (QStringList{"配分区分を指定してください。", "配分基準を指定してください。", "社員を指定してください。"}));
    for (const core::Message& m : messages.messages()) {
        EXPECT_EQ(m.title, bonus::frmSAssignment::caption());
        EXPECT_EQ(m.icon, core::MsgIcon::Critical);
    }

    // The rows are given in reverse to show that the chosen employees come back in list order, not
    // in the order of selection.
    choose(screen, {2, 1});
    EXPECT_EQ(screen.chosenEmployees(), (QStringList{"000002", "000010"}));
    click(&screen, "Command1");
    // Still the three refusals from before: a successful assignment shows no message.
    EXPECT_EQ(messages.messages().size(), 3u);
    for (const char* code : {"000002", "000010"})
        for (const char* table : {"S配分基準対応社員", "S実行個人別計算", "S実行総額配分"})
            EXPECT_EQ(rowsOf(table, code), 1) << table << code;
    EXPECT_EQ(column(screen, "配分基準"), (QStringList{"一般職", "一般職", "一般職"}));

    // A lump-sum basis moves the assignment only.
    clickRow(&screen, "DataList2", 1);
    EXPECT_EQ(screen.methodLine()->text(), "算定方式: 金一封");
    choose(screen, {0});
    click(&screen, "Command1");
    EXPECT_EQ(column(screen, "配分基準"), (QStringList{"嘱託", "一般職", "一般職"}));
    EXPECT_EQ(rowsOf("S実行個人別計算", "000001"), 0);  // it had none, and gets none
}

TEST_F(AssignmentScreen, RemovesAfterAQuestionThatDefaultsToNo) {
    bonus::frmSAssignment screen;
    screen.show();
    click(&screen, "Command2");
    EXPECT_EQ(messages.last().text, "社員を指定してください。");
    choose(screen, {0});
    // The scripted No serves one question. The next press has no script and is answered Yes,
    // although the box has No as its default button.
    messages.answer(core::MsgResult::No);
    click(&screen, "Command2");
    EXPECT_EQ(messages.last().text, "指定した1人をこの基準日の対象から外しますか？");
    EXPECT_EQ(messages.last().title, bonus::frmSAssignment::caption());
    EXPECT_EQ(messages.last().buttons, core::MsgButtons::YesNo);
    EXPECT_TRUE(messages.last().defaultNo);
    EXPECT_EQ(rowsOf("S配分基準対応社員", "000001"), 1);
    click(&screen, "Command2");  // Yes
    EXPECT_EQ(rowsOf("S配分基準対応社員", "000001"), 0);
    EXPECT_EQ(column(screen, "配分基準"), (QStringList{"", "", ""}));
}

TEST_F(AssignmentScreen, AFailedAssignmentIsTakenBack) {
    // The assignment writes to three tables and the trigger fails one of them, so whatever went
    // into the others has to be undone with it.
    cn->exec(u("CREATE TRIGGER fail_total BEFORE INSERT ON S実行総額配分 BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    bonus::frmSAssignment screen;
    screen.show();
    clickRow(&screen, "DataList1", 0);
    clickRow(&screen, "DataList2", 0);
    choose(screen, {1});
    click(&screen, "Command1");
    // Only the first line is compared, because text about the error may follow it.
    EXPECT_EQ(messages.last().text.section(QLatin1Char('\n'), 0, 0), QString::fromUtf8(core::kCancelledText));
    EXPECT_EQ(rowsOf("S配分基準対応社員", "000002"), 0);
    // A level above zero would mean a transaction was left open, and later writes would silently
    // join it.
    EXPECT_EQ(db::sharedConnection().transactionLevel(), 0);
    EXPECT_EQ(column(screen, "配分基準"), (QStringList{"一般職", "", ""}));
}

// The demonstration company's two latest hires join after its earlier runs: a new date finds no
// earlier rows for them, and once assigned they stand on the base-amount page of their basis.
TEST(AssignmentOnTheDemonstrationCompany, NewHiresJoinTheRunOfTheirBasis) {
    // The expected codes 000059 and 000060 are the last two of 60 employees, so they depend on
    // this number.
    TempCompany company(60);
    db::CompanyConnection& cn = db::sharedConnection();
    cn.open(company.files());
    const QDate date(2025, 6, 30);
    ASSERT_TRUE(bonus::takeInNewBaseDate(cn, {date, date, QDate(2025, 4, 1), {}}, {}));
    ScriptedMessages messages;
    ui::RunVariables& v = ui::runVars();
    v.RunBaseDate = u("2025/6/30");
    {
        bonus::frmSAssignment screen;
        screen.show();
        screen.unassignedOnly()->setChecked(true);
        ASSERT_EQ(screen.rows().count(), 2);
        // The codes are read before the assignment, because the assigned employees drop out of the
        // filtered list and leave it with no rows.
        const QStringList hires{screen.rows().value(0, u("社員Code")).toString(),
                                screen.rows().value(1, u("社員Code")).toString()};
        EXPECT_EQ(hires, (QStringList{"000059", "000060"}));
        clickRow(&screen, "DataList1", 0);  // 一般社員
        clickRow(&screen, "DataList2", 0);  // 一般・個人別計算
        screen.grid()->selectAll();
        click(&screen, "Command1");
        EXPECT_EQ(screen.rows().count(), 0);
    }
    // These stand for the choices a user would have made on the way to the page. They must be set
    // before it is constructed, since its rows are read without showing it.
    v.AllocCategoryCode = v.AllocBasisCode = u("01");
    v.CalcMethodCode = v.InputItemCode = u("1");
    bonus::frmSJikkou02 page;
    QStringList codes;
    for (int k = 0; k < page.page()->rowCount(); ++k)
        codes << page.page()->employeeCode(k);
    EXPECT_TRUE(codes.contains(u("000059")) && codes.contains(u("000060")));
    EXPECT_TRUE(messages.messages().empty());
    // cn is a reference to the shared connection, so leaving the test would not close it. It is
    // closed here, before the temporary company goes out of scope.
    cn.close();
}

}  // namespace
