/*
 * Drives the employee search screen through its conditions, its result list and the hand-over to
 * the editor, the reports or the workbooks. The purpose is put into the shared variables before
 * the screen is built and decides what the two hand-over buttons do. Field checks hang on keyboard
 * focus, so the window is shown and activated and boxes are left by real key presses, while
 * searches call the button slot directly. Results are read from the screen's record set, the
 * messages and the 社員絞込 table that passes the selection on.
 */
#include "personnel/SearchFixture.h"
#include "support/ui/ScreenSupport.h"
#include "support/ExportSupport.h"
#include "ui/common/Shell.h"
#include "ui/reports/ReportWindow.h"
#include "core/Dates.h"
#include "ui/common/RecordEditor.h"
#include "ui/common/Variables.h"
#include "ui/personnel/frmJinjiSiborikomi.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using personnel::frmJinjiSiborikomi;
using testing_support::holdsText;
using testing_support::OpenedScreens;
using testing_support::ScriptedMessages;

namespace {

// The search screen on the search fixture, shown and active so that fields can be left.
class SearchScreenTest : public testing_support::SearchFixture {
protected:
    // The purpose has to be set before the constructor runs. Focus changes reach widgets reliably
    // only in an active window, so the helper waits up to two seconds for activation. Calling it
    // again replaces the former screen.
    void open(ui::SearchPurpose purpose = ui::SearchPurpose::Edit) {
        ui::personnelVars().Search = purpose;
        screen = std::make_unique<frmJinjiSiborikomi>(nullptr, *cn);
        screen->show();
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == screen.get(); }, 2000));
    }
    template <class W>
    W* child(const QString& name) {
        return testing_support::child<W>(screen.get(), name);
    }
    QLineEdit* box(const char* name) { return child<QLineEdit>(u(name)); }
    ui::CodeCombo* list(int i) { return child<ui::CodeCombo>(QStringLiteral("DataCombo1_%1").arg(i)); }
    // Leaves a box by Tab, as the user does.
    void leave(QLineEdit* field) {
        // The box must have the focus first, since the checks run when the focus moves away from
        // it.
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    // Entering a list makes it read its master again; pending events are processed so that the
    // test sees the finished list.
    void enter(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    // Takes the codes from the record set, because the grid hides most questions of order behind
    // its own display.
    QStringList listed() {
        QStringList codes;
        for (int i = 0; i < screen->targetList().count(); ++i)
            codes << screen->targetList().value(i, u("社員Code")).toString();
        return codes;
    }
    // Header texts of the columns left visible; the list carries further columns that the grid
    // hides.
    QStringList shownColumns() {
        auto* grid = child<QTableView>(u("DataGrid1"));
        QStringList shown;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                shown << grid->model()->headerData(c, Qt::Horizontal).toString();
        return shown;
    }
    // The fixed base date keeps results independent of the day of the run. The slot is called
    // without moving the focus, so the search itself has to check the date.
    void searchByReading(const char* reading) {
        box("txtFields_1")->setText(u(reading));
        box("Text1")->setText(u("2024/4/1"));
        screen->Command1_Click();
    }

    // Declared before the screen and so destroyed after it; a message raised while the screen
    // closes still finds its receiver.
    ScriptedMessages messages;
    std::unique_ptr<frmJinjiSiborikomi> screen;
};

TEST_F(SearchScreenTest, OpensOnTodayWithTheAllButtonExceptInRetirement) {
    for (auto [purpose, allShown] : {std::pair{ui::SearchPurpose::Edit, true}, std::pair{ui::SearchPurpose::Ledger, true},
                                     std::pair{ui::SearchPurpose::Retirement, false}}) {
        open(purpose);
        EXPECT_EQ(box("Text1")->text(), core::slashDate(QDate::currentDate()));
        // isVisible is true just for a widget whose window is shown, which open() has taken care
        // of.
        EXPECT_EQ(child<QPushButton>(u("Command4"))->isVisible(), allShown);
        EXPECT_TRUE(child<QPushButton>(u("Command5"))->isVisible());
        EXPECT_EQ(list(2)->count(), 3);  // every section of every department
        // Before a search the count is blank; after キャンセル the caption stands there without a
        // number.
        EXPECT_EQ(child<QLabel>(u("Label18"))->text(), QString());
        EXPECT_EQ(screen->windowTitle(), u("検索条件"));
    }
    EXPECT_TRUE(messages.messages().empty());
}

// Follows one code from typing to completion and back to empty, and watches the other conditions
// being locked and freed.
TEST_F(SearchScreenTest, ACodeGreysTheOtherConditionsAndIsCompleted) {
    open();
    // Entered before the code, to see later that locking a box does not erase what it holds.
    box("txtFields_1")->setText(u("ﾀ"));
    // The letter is swallowed, leaving 12; the zeros are added when the box is left, not while
    // typing.
    QTest::keyClicks(box("txtFields_0"), u("1a2"));
    EXPECT_EQ(box("txtFields_0")->text(), "12");
    leave(box("txtFields_0"));
    EXPECT_EQ(box("txtFields_0")->text(), "000012");
    for (const char* name : {"txtFields_1", "Text1", "Text5"}) {
        EXPECT_FALSE(box(name)->isEnabled()) << name;
        // Disabled and grey are two separate settings, so both are compared, here and after the
        // conditions are freed.
        EXPECT_EQ(box(name)->palette().color(QPalette::Base), QColor(192, 192, 192)) << name;
    }
    EXPECT_FALSE(list(5)->isEnabled());
    EXPECT_FALSE(child<QRadioButton>(u("Option2"))->isEnabled());

    box("txtFields_0")->clear();
    // Leaving the empty code box is what frees the conditions; clearing the text alone is not
    // tested.
    leave(box("txtFields_0"));
    EXPECT_TRUE(box("txtFields_1")->isEnabled());
    EXPECT_EQ(box("txtFields_1")->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(box("txtFields_1")->text(), u("ﾀ"));
    EXPECT_TRUE(list(5)->isEnabled());
}

TEST_F(SearchScreenTest, EnterMovesNothingAndEnteringABoxSelectsNothing) {
    open();
    QLineEdit* reading = box("txtFields_1");
    reading->setFocus(Qt::TabFocusReason);
    // Return leaves the focus in the box, whereas Tab below moves on to Option1.
    QTest::keyClick(reading, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), reading);
    QTest::keyClick(reading, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), child<QRadioButton>(u("Option1")));
    box("Text1")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Qt normally selects a line edit's text when it is entered by Tab. The box holds today's
    // date, so there is text that could have been selected.
    EXPECT_FALSE(box("Text1")->hasSelectedText());
}

// Typing takes digits up to the box's length; a paste arrives whole and the box's check refuses what
// typing could not have given, so that no other code or range is searched for than the one pasted.
TEST_F(SearchScreenTest, DigitBoxesTypeDigitsOnlyAndRefusePastedTextsTheyCannotTake) {
    open();
    QLineEdit* code = box("txtFields_0");
    code->setFocus();
    // Letters, hyphen and comma are dropped, which leaves 1234567; the seventh digit no longer
    // fits into six places.
    QTest::keyClicks(code, u("1a2-3,4567"));
    EXPECT_EQ(code->text(), "123456");
    const struct {
        const char* field;
        const char* pasted;
        const char* message;  // empty: accepted
        const char* shown;    // the box afterwards
    } cases[] = {
        {"txtFields_0", "1-2,3a", "数字以外は許されません。 ", "1-2,3a"},
        {"txtFields_0", "1234567", "6桁以内で入力してください。", "1234567"},
        {"txtFields_0", " １２ ", "", "000012"},
        {"Text2", "1.5", "数字以外は許されません。 ", "1.5"},
        {"Text2", "123", "2桁以内で入力してください。", "123"},
        {"Text3", "123", "", "123"},
        {"Text2", "05", "", "5"},
    };
    // Each round pastes into an empty box, leaves it by Tab, and empties it again for the next
    // one.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.pasted);
        messages.clear();
        QLineEdit* field = box(c.field);
        field->clear();
        field->setFocus();
        QApplication::clipboard()->setText(u(c.pasted));
        field->paste();
        // The paste is not filtered or shortened; the check waits until the box is left.
        EXPECT_EQ(field->text(), u(c.pasted));
        QTest::keyClick(field, Qt::Key_Tab);
        // Refused texts stay as pasted for the user to correct. Accepted ones are normalised:
        // full-width １２ with blanks becomes 000012 in the code box, and 05 becomes 5 in Text2.
        EXPECT_EQ(field->text(), u(c.shown));
        if (*c.message) {
            ASSERT_EQ(messages.messages().size(), 1u);
            EXPECT_EQ(messages.last().text, u(c.message));
            EXPECT_EQ(messages.last().title, u("入力エラー"));
            EXPECT_EQ(messages.last().icon, core::MsgIcon::Critical);
            // The focus returns to the refused box, so the user cannot leave it by Tab.
            EXPECT_EQ(QApplication::focusWidget(), field);
        } else {
            EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u("|")).toStdString();
            EXPECT_NE(QApplication::focusWidget(), field);
        }
        field->setFocus();
        field->clear();
        QTest::keyClick(field, Qt::Key_Tab);  // an empty box passes, and the code frees the conditions
    }
    box("txtFields_1")->setFocus();
    // The clipboard still holds 05 from the last round. The reading box has no digit check, so it
    // takes the text unchanged.
    box("txtFields_1")->paste();
    EXPECT_EQ(box("txtFields_1")->text(), u("05"));
}

TEST_F(SearchScreenTest, TheBaseDateIsCheckedOnLeavingButNotOnTheWayToCancelHelpOrClose) {
    open();
    const struct {
        const char* typed;
        const char* after;
        const char* message;
    } cases[] = {
        {"2024-04-01", "2024/4/1", nullptr},
        {"2024/04/01", "2024/4/1", nullptr},
        {"2024/2/30", "2024/2/30", "日付の入力が正しくありません。"},
        {"abc", "abc", "日付の入力が正しくありません。"},
        {"", "", "未入力は許されません。"},
    };
    // Three outcomes on leaving the box: a date in another notation is rewritten, a text that is
    // no date is refused, and an empty box is refused with a message of its own.
    for (const auto& c : cases) {
        messages.clear();
        box("Text1")->setText(u(c.typed));
        leave(box("Text1"));
        // A refused text is kept as typed; just the accepted dates change, as from 2024-04-01 to
        // 2024/4/1.
        EXPECT_EQ(box("Text1")->text(), u(c.after)) << c.typed;
        if (c.message) {
            ASSERT_EQ(messages.messages().size(), 1u) << c.typed;
            EXPECT_EQ(messages.last().text, u(c.message));
            EXPECT_EQ(messages.last().title, u("入力エラー"));
            EXPECT_EQ(messages.last().icon, core::MsgIcon::Critical);
            EXPECT_EQ(QApplication::focusWidget(), box("Text1"));
        } else {
            EXPECT_TRUE(messages.messages().empty()) << c.typed;
        }
    }
    messages.clear();
    box("Text1")->setFocus();
    // The box is still empty from the last case, which Tab has just refused. Going to キャンセル must
    // not raise that message, or the user could not get away.
    testing_support::click(screen.get(), u("Command2"));
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(box("Text1")->text(), QString());  // キャンセル leaves the base date as it is
}

// Lists are read on entry, so the focus goes to another box between two entries; without that the
// second enter() would change nothing.
TEST_F(SearchScreenTest, MasterListsAreReadAgainOnEntryAsOfTheBaseDate) {
    open();
    box("Text1")->setText(u("2024/4/1"));
    enter(list(1));
    // By the base date in April two departments are in force; with the date cleared below, the
    // third is offered as well.
    EXPECT_EQ(list(1)->count(), 2);  // 新設部 is in force from May
    box("Text1")->clear();
    enter(box("txtFields_1"));
    enter(list(1));
    EXPECT_EQ(list(1)->count(), 3);
    EXPECT_TRUE(messages.messages().empty());

    enter(list(2));  // no department chosen
    // Sections depend on the chosen department. The list held three entries on opening, but
    // entering it without a department empties it and says so.
    EXPECT_EQ(list(2)->count(), 0);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, u("条件に合致するデータはありません。"));
    EXPECT_EQ(messages.last().title, u("入力エラー"));

    list(1)->setCode(u("02"));
    box("Text1")->setText(u("2024/4/1"));
    enter(box("txtFields_1"));
    enter(list(2));
    ASSERT_EQ(list(2)->count(), 1);
    EXPECT_EQ(list(2)->itemText(0), u("総務課"));
    // Entering the section list also puts the department's code into the shared variables,
    // together with the date the list was read for.
    EXPECT_EQ(ui::personnelVars().SelectedShozokuDaiCode, "02");
    EXPECT_EQ(screen->ListBaseDate(), "2024/4/1");
}

TEST_F(SearchScreenTest, TheListShowsCodeAndNameWithTheHeadCount) {
    open();
    searchByReading("ﾀﾅ");
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(listed(), (QStringList{"000002", "000003"}));
    EXPECT_EQ(child<QLabel>(u("Label18"))->text(), u("対象者数： 2 人"));
    // Asks whether the label has room for six digits, using a number far above the fixture's head
    // count.
    EXPECT_TRUE(holdsText(child<QLabel>(u("Label18")), u("対象者数： 999999 人")));  // codes have six digits
    EXPECT_EQ(shownColumns(), (QStringList{"社員Code", "氏名"}));
    EXPECT_EQ(child<QTableView>(u("DataGrid1"))->columnWidth(1), 125);
    // A successful search makes the first listed employee the current one.
    EXPECT_EQ(ui::personnelVars().CurrentEmployeeCode, "000002");
    EXPECT_EQ(screen->ListBaseDate(), "2024/4/1");

    // Nobody: the message, the count 0, the current employee kept.
    searchByReading("ﾜ");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, u("該当する社員データはありません。"));
    EXPECT_EQ(messages.last().title, u("検索結果"));
    EXPECT_EQ(child<QLabel>(u("Label18"))->text(), u("対象者数： 0 人"));
    // A search without a result leaves the earlier code in place, although the list is now empty.
    EXPECT_EQ(ui::personnelVars().CurrentEmployeeCode, "000002");

    // An empty base date becomes today, in the code lookup too.
    box("txtFields_1")->clear();
    box("txtFields_0")->setText(u("000006"));
    box("Text1")->clear();
    // The search calculates with today and also writes it into the box, so the user sees which
    // date was used.
    screen->Command1_Click();
    EXPECT_EQ(box("Text1")->text(), core::slashDate(QDate::currentDate()));
    EXPECT_EQ(listed(), QStringList{"000006"});

    // A base date that is no date stops the search.
    box("txtFields_0")->clear();
    box("Text1")->setText(u("2024/13/1"));
    messages.clear();
    screen->Command1_Click();
    EXPECT_EQ(messages.last().text, u("日付の入力が正しくありません。"));
    // The refused search leaves the list of the one before, not an empty one.
    EXPECT_EQ(listed(), QStringList{"000006"});
}

// Fills a condition of three kinds, option, number and reading, so that clearing is seen on each.
TEST_F(SearchScreenTest, CancelClearsConditionsAndList) {
    open();
    child<QRadioButton>(u("Option2"))->setChecked(true);
    box("Text2")->setText("20");
    searchByReading("ﾔ");
    ASSERT_EQ(listed(), QStringList{"000001"});
    screen->Command2_Click();
    EXPECT_EQ(child<QTableView>(u("DataGrid1"))->model()->rowCount(), 0);
    EXPECT_EQ(child<QLabel>(u("Label18"))->text(), u("対象者数："));
    // The base date is the one condition キャンセル keeps.
    EXPECT_EQ(box("Text1")->text(), "2024/4/1");
    EXPECT_EQ(box("txtFields_1")->text(), QString());
    EXPECT_EQ(box("Text2")->text(), QString());
    EXPECT_FALSE(child<QRadioButton>(u("Option2"))->isChecked());
    screen->Command5_Click();
    // With the list cleared there is no selected row left, so the button for one employee refuses.
    EXPECT_EQ(messages.last().text, u("処理する人を選択してください。"));
}

TEST_F(SearchScreenTest, SelectionHandsTheListAndTheRowToTheRecordEditor) {
    OpenedScreens opened;
    QStringList narrowedWhenOpened;
    // Reads 社員絞込 at the moment the editor opens, which shows that the selection was written before
    // and not after.
    opened.onOpen = [&](QDialog&) { narrowedWhenOpened = narrowed(); };
    open(ui::SearchPurpose::Edit);
    // Stands for a selection left by an earlier search.
    cn->exec(u("INSERT INTO 社員絞込 (社員Code) VALUES ('000009')"));

    screen->Command4_Click();  // no list yet
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, u("処理する人を選択してください。"));
    EXPECT_EQ(messages.last().title, u("選択エラー"));
    // The refusal comes before anything is written, so the old selection survives.
    EXPECT_EQ(narrowed(), QStringList{"000009"});
    EXPECT_TRUE(opened.names().isEmpty());

    child<QRadioButton>(u("Option2"))->setChecked(true);
    box("Text1")->setText(u("2024/4/1"));
    screen->Command1_Click();
    ASSERT_EQ(listed(), (QStringList{"000001", "000003", "000007"}));
    screen->Command4_Click();
    EXPECT_EQ(opened.names(), QStringList{"frmRireki"});
    // The comparison also shows that 000009 is gone: the new list replaces the old selection and
    // is not added to it.
    EXPECT_EQ(narrowedWhenOpened, listed());
    // This flag makes the editor load the handed-over list. The button for one employee below
    // clears it, and the current code counts instead.
    EXPECT_TRUE(ui::personnelVars().ShowNarrowedEmployees);
    EXPECT_EQ(ui::personnelVars().CurrentEmployeeCode, "000001");

    child<QTableView>(u("DataGrid1"))->selectRow(1);
    screen->Command5_Click();
    EXPECT_EQ(opened.names().size(), 2);
    EXPECT_EQ(ui::personnelVars().CurrentEmployeeCode, "000003");
    EXPECT_FALSE(ui::personnelVars().ShowNarrowedEmployees);
    EXPECT_EQ(narrowed(), listed());  // every listed employee, for the one-employee button too
    // Handing over leaves the search on the selected row, so the user can return to it.
    EXPECT_EQ(screen->targetList().position(), 1);
    EXPECT_EQ(child<QTableView>(u("DataGrid1"))->currentIndex().row(), 1);
    // Still the single refusal from the start; both hand-overs were silent.
    EXPECT_EQ(messages.messages().size(), 1u);
}

TEST_F(SearchScreenTest, TheLedgerModesBuildTheNamedSnapshot) {
    int previews = 0;
    // Takes the place of the preview window and counts the calls.
    ui::ReportWindow::setShowHandler([&](const reports::ReportPreview&) { ++previews; });
    open(ui::SearchPurpose::Ledger);
    box("Text1")->setText(u("2024/4/1"));
    screen->Command1_Click();
    ASSERT_EQ(listed().size(), 5);
    // Picks the rows of the snapshot that were given a department name, which marks the employees
    // the report covers.
    const auto named = [this] {
        return codes(u("SELECT 社員Code FROM IdoChuusyutsuMax2 WHERE 所属大名 IS NOT NULL ORDER BY 社員Code"));
    };
    screen->Command4_Click();
    // Four of the five listed: one employee receives no department name as of the base date.
    EXPECT_EQ(named(), (QStringList{"000001", "000002", "000003", "000007"}));
    child<QTableView>(u("DataGrid1"))->selectRow(2);
    screen->Command5_Click();
    // The snapshot is built anew for the selected employee, not added to the earlier one, while
    // 社員絞込 keeps the five.
    EXPECT_EQ(named(), QStringList{"000003"});
    EXPECT_EQ(narrowed().size(), 5);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(previews, 2);
}

// Lets one hand-over succeed, makes the next one fail in the database, and compares the selection
// with the one before.
TEST_F(SearchScreenTest, AFailedHandOverLeavesTheSelectionAsItWas) {
    OpenedScreens opened;
    open(ui::SearchPurpose::Edit);
    box("Text1")->setText(u("2024/4/1"));
    screen->Command1_Click();
    screen->Command4_Click();
    const QStringList before = narrowed();
    // A sixth employee who matches the search. The trigger below refuses this code alone, so the
    // failure comes from one row of the list and not from the table as a whole.
    cn->exec(u("INSERT INTO 履歴書テーブル (社員Code, 氏名, フリガナ, 入社日) VALUES ('000020', 'x', 'ﾃ', '2000-04-01')"));
    cn->exec(u("CREATE TRIGGER kihon.refuse AFTER INSERT ON 社員絞込 WHEN NEW.社員Code = '000020' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    screen->Command1_Click();
    child<QTableView>(u("DataGrid1"))->selectRow(3);
    screen->Command4_Click();
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_TRUE(messages.last().text.startsWith(u("処理中にエラーが発生しました。処理を取り消します。")));
    EXPECT_EQ(messages.last().title, u("取消"));
    // Old rows the hand-over had already removed are back too, so clearing and filling belong to
    // one transaction.
    EXPECT_EQ(narrowed(), before);
    EXPECT_EQ(opened.names().size(), 1);  // the editor is not opened after the failure
    EXPECT_EQ(screen->targetList().position(), 3);
}

// The lists and sheets of each purpose, for all listed and for the selected one; the search keeps
// its list and its row.
TEST_F(SearchScreenTest, ListsAndSheetsOfEachPurpose) {
    // The reports and sheets need the names for 性別, so this master is filled before any purpose is
    // run.
    cn->exec(u("INSERT INTO 性別マスタ VALUES ('1', '－'), ('2', '男'), ('3', '女')"));
    // The report header takes the company name from the status panel, which is why the header line
    // is expected to end with it.
    ui::setStatusPanel(ui::PanelCompanyName, u("テスト会社"));
    testing_support::CapturedExports exports;
    QStringList captions;
    std::vector<int> rowCounts;
    QStringList headerLines;
    ui::ReportWindow::setShowHandler([&](const reports::ReportPreview& report) {
        captions << report.caption();
        rowCounts.push_back(report.dataSource().rowCount());
        // Rendering shows that the report can be laid out, and the header texts are kept to
        // compare title and company name.
        headerLines << report.render().pages.at(0).texts(u("Section4")).join(u("|"));
    });
    const struct {
        ui::SearchPurpose purpose;
        const char* name;  // the caption of the preview, or the start of the workbook's name
        bool sheet;
        // Rows of the preview for the whole list. The ledger covers four of five, and the fixture
        // has no family or qualification rows, hence 0.
        int allRows;
    } cases[] = {
        {ui::SearchPurpose::Ledger, "社員台帳", false, 4},
        {ui::SearchPurpose::PlannedRetirees, "退職予定者一覧", false, 4},
        {ui::SearchPurpose::Family, "家族情報一覧", false, 0},
        {ui::SearchPurpose::Qualifications, "資格・免許保有状況一覧", false, 0},
        {ui::SearchPurpose::ExcelEmployees, "社員データ_", true, 0},
        {ui::SearchPurpose::ExcelFamily, "家族データ_", true, 0},
        {ui::SearchPurpose::ExcelQualifications, "資格・免許データ_", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        captions.clear();
        rowCounts.clear();
        headerLines.clear();
        // Captured workbooks add up over the rounds, so each round compares with the number at its
        // start.
        const qsizetype opened = exports.opened().size();
        open(c.purpose);
        box("Text1")->setText(u("2024/4/1"));
        screen->Command1_Click();
        ASSERT_EQ(listed().size(), 5);
        screen->Command4_Click();
        child<QTableView>(u("DataGrid1"))->selectRow(1);
        screen->Command5_Click();
        EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u("|")).toStdString();
        EXPECT_EQ(listed().size(), 5);
        EXPECT_EQ(screen->targetList().position(), 1);
        if (c.sheet) {
            // Two more than before: one workbook for the list and one for the selected employee.
            ASSERT_EQ(exports.opened().size(), opened + 2);
            EXPECT_TRUE(QFileInfo(exports.opened().last()).fileName().startsWith(u(c.name)));
            EXPECT_TRUE(captions.isEmpty());
        } else {
            EXPECT_EQ(captions, (QStringList{u(c.name), u(c.name)}));
            // The first number belongs to the whole list, the second to the selected employee: 4
            // and 1 for the ledger, 0 and 0 for the family list.
            EXPECT_EQ(rowCounts, (std::vector<int>{c.allRows, c.allRows ? 1 : 0}));
            EXPECT_TRUE(headerLines.first().startsWith(u(c.name))) << headerLines.first().toStdString();
            EXPECT_TRUE(headerLines.first().endsWith(u("テスト会社")));
        }
    }
}

TEST_F(SearchScreenTest, ASheetThatCannotBeWrittenIsReported) {
    testing_support::CapturedExports exports;
    QFile blocker(exports.programFolder() + u("/Export"));  // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // The closed file stays on disk under the folder's name, so the folder cannot be created
    // there.
    blocker.close();
    open(ui::SearchPurpose::ExcelQualifications);
    box("Text1")->setText(u("2024/4/1"));
    screen->Command1_Click();
    screen->Command4_Click();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.last().text.startsWith(u("出力先のフォルダを作成できません。"))) << messages.last().text.toStdString();
    // After the failure no workbook is handed on for opening, and the single message above is the
    // user's only notice.
    EXPECT_TRUE(exports.opened().isEmpty());
}

}  // namespace
