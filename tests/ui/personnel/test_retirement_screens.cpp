/*
 * Checks how an employee is retired, found again among the retirees, listed in a report and
 * restored. The screens pass the employee and the purpose of a search through ui::personnelVars(),
 * so a test sets these before it builds a screen. The tests then type into the boxes, call the
 * click methods and read the result from three places: the messages shown, the row in 履歴書テーブル and
 * the target list of the search. Answers to questions are queued before the press that asks them.
 */
#include "personnel/SearchFixture.h"
#include "support/ui/ScreenSupport.h"
#include "core/Dates.h"
#include "ui/common/Shell.h"
#include "ui/common/Variables.h"
#include "ui/personnel/frmJinjiSiborikomi.h"
#include "ui/personnel/frmJinjiSiborikomi2.h"
#include "ui/personnel/frmJinjiTaisyokusyori.h"
#include "ui/reports/ReportWindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using personnel::frmJinjiSiborikomi;
using personnel::frmJinjiSiborikomi2;
using personnel::frmJinjiTaisyokusyori;
using testing_support::holdsText;
using testing_support::OpenedScreens;
using testing_support::ScriptedMessages;

namespace {

class RetirementScreens : public testing_support::SearchFixture {
protected:
    // The base goes first, as the rows below are added through its connection. With 000005,
    // retired on 2023/3/31, the two new retirees frame the period 2023/4/1 to 2024/3/31: 000005
    // falls one day before it, 000011 on its first day and 000012 on its last. A search that left
    // out either end would lose one of them.
    void SetUp() override {
        SearchFixture::SetUp();
        cn->exec(u("INSERT INTO 性別マスタ VALUES ('1', '－'), ('2', '男'), ('3', '女')"));
        employee("000011", "ﾀｲｼｮｸ", "2", "1960-01-01", "1982-04-01", true, "2023-04-01");
        employee("000012", "ﾀｲｼｮｸ", "3", "1960-01-01", "1982-04-01", true, "2024-03-31");
        for (const char* code : {"000005", "000011", "000012"})
            transfer(u(code), "2000-04-01", "01", "02", "01", "01");
    }
    // Waits up to two seconds for the window to become active, because Qt gives keyboard focus to
    // a widget only in the active window and the tests of entering and leaving a box depend on it.
    // The caller owns the screen, which is destroyed with the returned pointer.
    template <class Screen>
    std::unique_ptr<Screen> shown() {
        auto screen = std::make_unique<Screen>(nullptr, *cn);
        screen->show();
        screen->activateWindow();
        // EXPECT and not ASSERT: the fatal form returns without a value and does not compile in a
        // function that returns one.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == screen.get(); }, 2000));
        return screen;
    }
    // Takes plain literals for the names and, inside the fixture, hides the function of the same
    // name it calls; that one therefore needs its namespace written out.
    template <class W>
    static W* child(QWidget* screen, const char* name) {
        return testing_support::child<W>(screen, u(name));
    }
    // A column name cannot be bound as a parameter, so it is put into the text, while the code is
    // bound. A NULL column reads as an empty string through toString(), which the tables below
    // write as "".
    QVariant stored(const char* column, const char* code) {
        return cn->scalar(u("SELECT %1 FROM 履歴書テーブル WHERE 社員Code = ?").arg(u(column)), {u(code)});
    }
    static QStringList listed(const db::RecordSet& list) {
        QStringList codes;
        for (int i = 0; i < list.count(); ++i)
            codes << list.value(i, u("社員Code")).toString();
        return codes;
    }

    ScriptedMessages messages;
};

// ---- retirement processing ----

TEST_F(RetirementScreens, RetirementAsTypedAndPressed) {
    // The date goes in as it was typed, not as it is stored: 2024-03-31 and 2024/3/31 give
    // different questions but the same stored 2024-03-31.
    const QString question = u("社員000001 の退職日を%1で登録します。\nよろしいですか。");
    // In each row storedFlag also tells whether the dialog must end as accepted. The hire date is
    // the lower limit and is itself allowed: 2014/4/1 is saved, 2014/3/31 is refused.
    const struct {
        const char* what;
        const char* typed;  // nullptr: the box is left as it opened
        bool cancel;
        core::MsgResult answer;
        QStringList texts;  // the messages in order
        const char* storedDate;  // "" for none
        int storedFlag;
    } cases[] = {
        {"the example's form", "2024/3/31", false, core::MsgResult::Yes,
         {question.arg(u("2024/3/31")), u("処理が終了しました。")}, "2024-03-31", 1},
        {"another form, shown as typed", "2024-03-31", false, core::MsgResult::Yes,
         {question.arg(u("2024-03-31")), u("処理が終了しました。")}, "2024-03-31", 1},
        {"a thirteenth month", "2024/13/1", false, core::MsgResult::Yes, {u("日付の入力が正しくありません。")}, "", 0},
        {"empty", "", false, core::MsgResult::Yes, {u("日付の入力が正しくありません。")}, "", 0},
        {"pressed before the box was entered", nullptr, false, core::MsgResult::Yes,
         {u("日付の入力が正しくありません。")}, "", 0},
        {"before the hire date of 2014/4/1", "2014/3/31", false, core::MsgResult::Yes,
         {u("入社日より古い日付はありえません。･･･退職日")}, "", 0},
        {"the hire date itself", "2014/4/1", false, core::MsgResult::Yes,
         {question.arg(u("2014/4/1")), u("処理が終了しました。")}, "2014-04-01", 1},
        {"No", "2024/3/31", false, core::MsgResult::No, {question.arg(u("2024/3/31"))}, "", 0},
        {"キャンセル", "2024/3/31", true, core::MsgResult::Yes, {}, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A case that saves leaves the employee retired, and the next screen would then open with
        // the notice that this is already done. Resetting the row makes the cases independent of
        // their order.
        cn->exec(u("UPDATE 履歴書テーブル SET 退職日 = NULL, 退職フラグ = 0 WHERE 社員Code = '000001'"));
        // Cleared before the screen is built, so a message shown on opening would count against
        // the case as well.
        messages.clear();
        ui::personnelVars().CurrentEmployeeCode = u("000001");
        auto screen = shown<frmJinjiTaisyokusyori>();
        EXPECT_EQ(child<QLabel>(screen.get(), "Label4")->text(), u("000001"));
        EXPECT_EQ(child<QLabel>(screen.get(), "Label5")->text(), u("社員000001"));
        if (c.typed)
            child<QLineEdit>(screen.get(), "Text1")->setText(u(c.typed));
        // Derived from the expected texts: among them only the question begins with 社員, the
        // refusals beginning with 日付 or 入社日. The thirteenth month thus queues no answer although
        // its row says Yes. The check for an empty list must come first, as first() needs an
        // element; the cancelled case has none.
        const bool asks = !c.texts.isEmpty() && c.texts.first().startsWith(u("社員"));
        if (asks)
            messages.answer(c.answer);
        // Command1_Click is called directly, with no focus change before it, so a refusal seen
        // here comes from the press and not from leaving the box.
        if (c.cancel)
            testing_support::click(screen.get(), u("Command2"));
        else
            screen->Command1_Click();
        EXPECT_EQ(messages.texts(), c.texts);
        EXPECT_EQ(stored("退職日", "000001").toString(), u(c.storedDate));
        EXPECT_EQ(stored("退職フラグ", "000001").toInt(), c.storedFlag);
        EXPECT_EQ(screen->result() == QDialog::Accepted, c.storedFlag == 1);
        // The question is the first message; after Yes the notice of completion follows it, so
        // last() would be the wrong one here.
        if (asks) {
            EXPECT_EQ(messages.messages().front().title, u("更新の確認"));
            EXPECT_EQ(messages.messages().front().icon, core::MsgIcon::Question);
        }
    }
}

TEST_F(RetirementScreens, TheDateBoxSelectsOnEntryAndRefusesOnLeaving) {
    ui::personnelVars().CurrentEmployeeCode = u("000001");
    auto screen = shown<frmJinjiTaisyokusyori>();
    EXPECT_EQ(screen->windowTitle(), u("退職処理"));
    QLineEdit* box = child<QLineEdit>(screen.get(), "Text1");
    box->setText(u("2024/3/31"));
    // Focus is moved away first, because setting it on a box that already has it sends no focus
    // event and nothing would be selected.
    child<QPushButton>(screen.get(), "Command2")->setFocus();
    box->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(box->selectedText(), u("2024/3/31"));
    // The first text is no date, the second is a date but lies before the hire date. Their order
    // matters: the text checked after the loop is the one for 1900/1/1.
    for (const char* refused : {"abc", "1900/1/1"}) {
        SCOPED_TRACE(refused);
        messages.clear();
        box->setText(u(refused));
        QTest::keyClick(box, Qt::Key_Tab);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.last().title, u("入力エラー"));
        EXPECT_EQ(messages.last().icon, core::MsgIcon::Critical);
        // The Tab did not get away: focus is back in the box with the refused text.
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
    EXPECT_EQ(messages.last().text, u("入社日より古い日付はありえません。･･･退職日"));
}

TEST_F(RetirementScreens, AnEmployeeAlreadyRetiredOrMissing) {
    ui::personnelVars().CurrentEmployeeCode = u("000005");
    auto screen = shown<frmJinjiTaisyokusyori>();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, u("社員000005 は退職処理済です。"));
    EXPECT_EQ(messages.last().title, u("退職処理済データ"));
    EXPECT_EQ(messages.last().icon, core::MsgIcon::Information);
    EXPECT_EQ(child<QLineEdit>(screen.get(), "Text1")->text(), u("2023/3/31"));
    // The notice does not block the screen: the date of a retired employee can still be changed,
    // and the flag stays 1.
    child<QLineEdit>(screen.get(), "Text1")->setText(u("2023/3/20"));
    screen->Command1_Click();
    EXPECT_EQ(stored("退職日", "000005").toString(), "2023-03-20");
    EXPECT_EQ(stored("退職フラグ", "000005").toInt(), 1);

    messages.clear();
    // No employee has this code. The screen still opens, with one message, but its save button is
    // disabled.
    ui::personnelVars().CurrentEmployeeCode = u("999999");
    auto nobody = shown<frmJinjiTaisyokusyori>();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().title, QString());
    EXPECT_FALSE(child<QPushButton>(nobody.get(), "Command1")->isEnabled());
}

TEST_F(RetirementScreens, TheSearchHandsTheSelectedEmployeeToRetirement) {
    OpenedScreens opened;
    ui::personnelVars().Search = ui::SearchPurpose::Retirement;
    // Set to true so that the reset to false by the handover can be seen.
    ui::personnelVars().ShowNarrowedEmployees = true;
    auto search = shown<frmJinjiSiborikomi>();
    child<QLineEdit>(search.get(), "Text1")->setText(u("2024/4/1"));
    search->Command1_Click();
    // Rows count from 0, so this is the third employee, 000003. The same index is expected as the
    // position in the target list, which keeps its five entries.
    child<QTableView>(search.get(), "DataGrid1")->selectRow(2);
    search->Command5_Click();
    EXPECT_EQ(opened.names(), QStringList{"frmJinjiTaisyokusyori"});
    EXPECT_EQ(ui::personnelVars().CurrentEmployeeCode, "000003");
    EXPECT_FALSE(ui::personnelVars().ShowNarrowedEmployees);
    EXPECT_EQ(search->targetList().count(), 5);
    EXPECT_EQ(search->targetList().position(), 2);
    search->Command4_Click();  // hidden in this mode; nothing follows
    EXPECT_EQ(opened.names().size(), 1);
}

// ---- the retiree search ----

TEST_F(RetirementScreens, TheRetireeSearchOpensChecksAndLists) {
    ui::personnelVars().Search = ui::SearchPurpose::RetireeRestore;
    // The purpose is read when the screen opens, so each mode needs a screen of its own. This one
    // lives only until the end of the statement.
    EXPECT_FALSE(child<QPushButton>(shown<frmJinjiSiborikomi2>().get(), "Command4")->isEnabled());
    ui::personnelVars().Search = ui::SearchPurpose::RetireeList;
    auto screen = shown<frmJinjiSiborikomi2>();
    EXPECT_EQ(screen->windowTitle(), u("退職者検索"));
    EXPECT_TRUE(child<QPushButton>(screen.get(), "Command4")->isEnabled());
    QLineEdit* from = child<QLineEdit>(screen.get(), "Text1");
    QLineEdit* to = child<QLineEdit>(screen.get(), "Text2");
    EXPECT_EQ(from->text(), QString());
    EXPECT_EQ(to->text(), core::slashDate(QDate::currentDate()));

    // A valid date is rewritten with slashes and without leading zeros, 2024/03/31 becoming
    // 2024/3/31; a refused text stays as typed for correction. An empty start is allowed, an empty
    // end is not.
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* after;
        const char* message;
    } checks[] = {
        {from, "", "", nullptr},
        {from, "2023-04-01", "2023/4/1", nullptr},
        {from, "abc", "abc", "日付の入力が正しくありません。"},
        {to, "", "", "未入力は許されません。"},
        {to, "2024/2/30", "2024/2/30", "日付の入力が正しくありません。"},
        {to, "2024/03/31", "2024/3/31", nullptr},
    };
    for (const auto& c : checks) {
        messages.clear();
        c.box->setText(u(c.typed));
        c.box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c.box, Qt::Key_Tab);
        EXPECT_EQ(c.box->text(), u(c.after)) << c.typed;
        EXPECT_EQ(messages.texts(), c.message ? QStringList{u(c.message)} : QStringList()) << c.typed;
    }

    // Without a start the search reaches back without limit, so 000005 is found as well.
    from->clear();
    to->setText(u("2024/3/31"));
    screen->Command1_Click();
    EXPECT_EQ(listed(screen->targetList()), (QStringList{"000005", "000011", "000012"}));
    EXPECT_EQ(child<QLabel>(screen.get(), "Label1")->text(), u("対象者数： 3 人"));
    EXPECT_TRUE(holdsText(child<QLabel>(screen.get(), "Label1"), u("対象者数： 999999 人")));  // codes have six digits
    // The search itself makes the first employee of the list the current one, before any row is
    // selected.
    EXPECT_EQ(ui::personnelVars().CurrentEmployeeCode, "000005");
    auto* grid = child<QTableView>(screen.get(), "DataGrid1");
    EXPECT_TRUE(grid->isColumnHidden(2));  // 退職フラグ
    EXPECT_EQ(grid->columnWidth(0), 125);

    messages.clear();
    // A start one day after the end is not treated as an input error; the search simply finds
    // nobody and says so.
    from->setText(u("2024/4/1"));
    screen->Command1_Click();  // start after end
    EXPECT_EQ(child<QLabel>(screen.get(), "Label1")->text(), u("対象者数： 0 人"));
    EXPECT_EQ(messages.texts(), QStringList{u("該当する社員データはありません。")});
    EXPECT_EQ(messages.last().title, u("検索結果"));

    // Clearing empties the end date too, unlike opening, which fills in today.
    screen->Command2_Click();
    EXPECT_EQ(from->text(), QString());
    EXPECT_EQ(to->text(), QString());
    EXPECT_EQ(child<QLabel>(screen.get(), "Label1")->text(), u("対象者数："));
    // After clearing, no employee is selected, so the press ends in an error message.
    screen->Command5_Click();
    EXPECT_EQ(messages.last().text, u("処理する人を選択してください。"));
    EXPECT_EQ(messages.last().title, u("選択エラー"));
    // The empty end date does not stop this search: today is filled in, and the three retirement
    // dates all lie before it.
    screen->Command1_Click();  // up to today
    EXPECT_EQ(to->text(), core::slashDate(QDate::currentDate()));
    EXPECT_EQ(screen->targetList().count(), 3);
}

TEST_F(RetirementScreens, TheRetireeListOfTheLastSearch) {
    // The company name in the heading of the report is expected to be this text.
    ui::setStatusPanel(ui::PanelCompanyName, u("テスト会社"));
    std::vector<reports::RenderedReport> drawn;
    QStringList captions;
    // Receives each report in place of a window. Rendering it at once keeps the drawn pages for
    // the checks below.
    ui::ReportWindow::setShowHandler([&](const reports::ReportPreview& report) {
        captions << report.caption();
        drawn.push_back(report.render());
    });
    ui::personnelVars().Search = ui::SearchPurpose::RetireeList;
    auto screen = shown<frmJinjiSiborikomi2>();
    // This period leaves out 000005 by one day and takes in the employees who retired on its first
    // and last day.
    child<QLineEdit>(screen.get(), "Text1")->setText(u("2023/4/1"));
    child<QLineEdit>(screen.get(), "Text2")->setText(u("2024/3/31"));
    screen->Command1_Click();
    ASSERT_EQ(listed(screen->targetList()), (QStringList{"000011", "000012"}));
    // The boxes edited after the search: the period stays the search's.
    child<QLineEdit>(screen.get(), "Text1")->clear();
    screen->Command4_Click();
    // In list mode Command5 prints the selected employee alone, where Command4 printed the whole
    // list. Row 1 is 000012, so the second report has a single detail.
    child<QTableView>(screen.get(), "DataGrid1")->selectRow(1);
    screen->Command5_Click();
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u("|")).toStdString();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(captions, (QStringList{"退職者一覧", "退職者一覧"}));
    const reports::DrawnPage& all = drawn[0].pages.at(0);
    EXPECT_EQ(all.texts(u("Section4")), (QStringList{"退職者一覧", "2023年4月1日～2024年3月31日の退職者", "テスト会社"}));
    EXPECT_EQ(all.detailCount(), 2);
    EXPECT_EQ(all.bandsOf(u("Section1")).at(0)->text(u("Text6")), u("2023年4月1日"));
    EXPECT_EQ(drawn[1].pages.at(0).detailCount(), 1);
    EXPECT_EQ(drawn[1].pages.at(0).bandsOf(u("Section1")).at(0)->text(u("Text1")), u("000012"));
    // Printing one employee has not narrowed the search result, and the list stands on the
    // selected row.
    EXPECT_EQ(narrowed(), (QStringList{"000011", "000012"}));
    EXPECT_EQ(screen->targetList().position(), 1);

    // Without a start, the period begins with "～".
    screen->Command1_Click();
    screen->Command4_Click();
    // The search was run again before printing, and that is what brings the cleared start into the
    // heading.
    EXPECT_EQ(drawn.back().pages.at(0).texts(u("Section4")).at(1), u("～2024年3月31日の退職者"));
}

TEST_F(RetirementScreens, TheRestoreAsksOnceAndTheListStays) {
    ui::personnelVars().Search = ui::SearchPurpose::RetireeRestore;
    auto screen = shown<frmJinjiSiborikomi2>();
    // The start stays empty, so the search finds 000005, 000011 and 000012, and row 1 is 000011.
    child<QLineEdit>(screen.get(), "Text2")->setText(u("2024/3/31"));
    screen->Command1_Click();
    child<QTableView>(screen.get(), "DataGrid1")->selectRow(1);  // 000011

    messages.answer(core::MsgResult::No);
    screen->Command5_Click();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, u("社員000011 を復活させますか？"));
    EXPECT_EQ(messages.last().title, u("復活の確認"));
    EXPECT_EQ(messages.last().icon, core::MsgIcon::None);
    EXPECT_EQ(messages.last().buttons, core::MsgButtons::YesNo);
    // After No the employee is still retired and still selected, so the same press can be repeated
    // below without a new selection.
    EXPECT_EQ(stored("退職フラグ", "000011").toInt(), 1);
    EXPECT_EQ(screen->targetList().position(), 1);

    messages.clear();
    messages.answer(core::MsgResult::Yes);
    screen->Command5_Click();
    EXPECT_EQ(messages.texts(), (QStringList{"社員000011 を復活させますか？", "処理が終了しました。"}));
    EXPECT_EQ(messages.last().title, u("処理終了確認"));
    // Restoring undoes both halves of a retirement: the date becomes NULL and the flag 0.
    EXPECT_TRUE(stored("退職日", "000011").isNull());
    EXPECT_EQ(stored("退職フラグ", "000011").toInt(), 0);
    EXPECT_EQ(screen->targetList().count(), 3);  // not read again
    EXPECT_EQ(narrowed(), (QStringList{"000005", "000011", "000012"}));

    messages.clear();
    // The list still shows 000011, although it is no longer retired. A further press must notice
    // this and give a notice instead of asking again, so no answer is queued.
    screen->Command5_Click();
    EXPECT_EQ(messages.texts(), QStringList{u("復活処理済です。")});
    EXPECT_EQ(messages.last().title, u("復活の確認"));
    EXPECT_EQ(messages.last().icon, core::MsgIcon::Information);
}

}  // namespace
