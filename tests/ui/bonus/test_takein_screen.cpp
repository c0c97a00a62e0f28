/*
 * Drives the take-in dialog through its named child widgets and checks three outcomes: the
 * messages it raises, the rows in the company database and the run variables shared by the ui
 * screens. Command1 opens entry of a new date, confirmed with Command4_0; Command2 lists earlier
 * dates, confirmed with Command4_1 or deleted with Command7. A date must be entered or a row
 * chosen before confirming, and an accepted dialog leaves its date in RunBaseDate.
 */
#include "support/ui/ScreenSupport.h"
#include "ui/bonus/run/frmSDatatorikomi.h"
#include "ui/common/Shell.h"
#include "ui/common/Variables.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace testing_support;

using testing_support::ScriptedMessages;
using testing_support::TempCompany;

namespace {

// The take-in screen on the demonstration company, driven as a user would.
class TakeInScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        cn = company.connect();
        // Run variables and panels outlive a single test, so they are reset before the screen is
        // built; a leftover date could otherwise satisfy a later assertion.
        ui::resetVariables();
        ui::clearStatusPanels();
        screen = std::make_unique<bonus::frmSDatatorikomi>(nullptr, *cn);
        screen->show();
        screen->activateWindow();
        // Focus checks need an active window, since focusWidget() is null without one. A timeout
        // here is fatal, so the test body is skipped.
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == screen.get(); }, 2000));
    }
    template <class W>
    W* child(const char* name) {
        W* w = screen->findChild<W*>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char* name) {
        child<QPushButton>(name)->click();
        QCoreApplication::processEvents();
    }
    void typeDates(const char* base, const char* age, const char* service) {
        // Command1 has to come first, as it brings up the date boxes. setText() then fills them
        // without moving the focus, so even an impossible date goes in without the check made on
        // leaving a box.
        click("Command1");
        child<QLineEdit>("Text1_0")->setText(QString::fromUtf8(base));
        child<QLineEdit>("Text1_1")->setText(QString::fromUtf8(age));
        child<QLineEdit>("Text1_2")->setText(QString::fromUtf8(service));
    }
    int count(const char* sql) { return cn->scalar(QString::fromUtf8(sql)).toInt(); }

    // Members are destroyed in reverse order: the screen goes before the connection it was given,
    // and the connection before the company.
    TempCompany company{60};
    std::unique_ptr<db::CompanyConnection> cn;
    std::unique_ptr<bonus::frmSDatatorikomi> screen;
    ScriptedMessages messages;
};

TEST_F(TakeInScreenTest, NewDateIsTakenInWithItsRunRows) {
    const int before = count("SELECT count(*) FROM S配分基準対応社員 WHERE 基準日 = '2024-12-10'");
    ASSERT_GT(before, 0);
    typeDates("2025/6/30", "2025/6/30", "2025/6/30");
    click("Command4_0");
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join("|").toStdString();
    EXPECT_EQ(screen->result(), QDialog::Accepted);
    // One date takes three forms: typed and kept in RunBaseDate as 2025/6/30, queried as
    // 2025-06-30, and shown in the panel as 2025年6月30日.
    EXPECT_EQ(count("SELECT count(*) FROM Sデータ取込年月日運用 WHERE 基準日 = '2025-06-30'"), 1);
    EXPECT_GT(count("SELECT count(*) FROM S配分基準対応社員 WHERE 基準日 = '2025-06-30'"), 0);
    EXPECT_EQ(ui::runVars().RunBaseDate, "2025/6/30");
    EXPECT_EQ(ui::statusPanel(ui::PanelRunContext), QStringLiteral("配分実行基準日: 2025年6月30日"));
}

TEST_F(TakeInScreenTest, DuplicateDateIsRefusedOnLeavingTheBoxAndByTheButton) {
    typeDates("2024/12/10", "2024/12/10", "2024/12/10");
    child<QLineEdit>("Text1_0")->setFocus();
    QTest::keyClick(child<QLineEdit>("Text1_0"), Qt::Key_Tab);
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(messages.last().text, QStringLiteral("基準日が重複しています。"));
    EXPECT_EQ(messages.last().title, QStringLiteral("入力エラー"));
    // Emptied so that the count of one below can come only from the button's own check.
    messages.clear();

    click("Command4_0");  // pressed straight from the box: checked all the same, nothing written
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("基準日が重複しています。"));
    EXPECT_EQ(count("SELECT count(*) FROM Sデータ取込年月日運用 WHERE 基準日 = '2024-12-10'"), 1);
    EXPECT_NE(screen->result(), QDialog::Accepted);
}

// A refused box keeps the focus with its whole text selected, so that the next typing replaces it.
TEST_F(TakeInScreenTest, ARefusedDateIsSelectedForTheNextTyping) {
    auto* box = child<QLineEdit>("Text1_0");
    typeDates("2025/2/30", "2025/6/30", "2025/6/30");
    box->setFocus();
    // Placing the cursor drops any selection, so the full selection found after Tab must come from
    // the refusal.
    box->setCursorPosition(3);
    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->selectedText(), QStringLiteral("2025/2/30"));
    QTest::keyClicks(box, QStringLiteral("2024/6/28"));
    EXPECT_EQ(box->text(), QStringLiteral("2024/6/28"));
}

// A pasted date is judged whole: cut to ten characters it would read as another, valid date.
TEST_F(TakeInScreenTest, APastedDateIsNotCutToAnotherOne) {
    auto* box = child<QLineEdit>("Text1_0");
    typeDates("", "2025/6/30", "2025/6/30");
    box->setFocus();
    // Eleven characters: the first ten would be 2025/10/10, a real day.
    QApplication::clipboard()->setText(QStringLiteral("2025/10/105"));
    box->paste();
    EXPECT_EQ(box->text(), QStringLiteral("2025/10/105"));
    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("日付の入力が正しくありません。･･･基準日"));
    EXPECT_EQ(QApplication::focusWidget(), box);
}

TEST_F(TakeInScreenTest, TheDateBoxesTakeNoInputMethod) {
    click("Command1");
    for (const char* name : {"Text1_0", "Text1_1", "Text1_2"})
        EXPECT_FALSE(takesInputMethod(child<QLineEdit>(name))) << name;
}

TEST_F(TakeInScreenTest, NobodyFoundSavesNothingAndReturnsToTheFirstLayout) {
    typeDates("1950/4/1", "1950/4/1", "1950/4/1");
    click("Command4_0");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().title, QStringLiteral("基準日指定の確認"));
    EXPECT_EQ(messages.last().icon, core::MsgIcon::Exclamation);
    // Eleven pieces means the message contains ten line breaks.
    EXPECT_EQ(messages.last().text.split('\n').size(), 11);
    EXPECT_EQ(count("SELECT count(*) FROM Sデータ取込年月日運用 WHERE 基準日 = '1950-04-01'"), 0);
    // An enabled Command1 together with a hidden date box identifies the first layout.
    EXPECT_TRUE(child<QPushButton>("Command1")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>("Text1_0")->isHidden());
}

TEST_F(TakeInScreenTest, EarlierDateIsReadAgainOrDeleted) {
    click("Command2");
    QListWidget* list = child<QListWidget>("DataList1");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "2024/6/28");

    click("Command4_1");  // nothing chosen
    EXPECT_EQ(messages.last().text, QStringLiteral("基準日を指定してください。"));

    list->setCurrentRow(0);
    // The answer is queued before the click because the confirmation is asked while the click is
    // still being handled.
    messages.answer(core::MsgResult::Yes);
    click("Command7");
    EXPECT_EQ(messages.last().text, QStringLiteral("2024/6/28  を削除しますか？"));
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(count("SELECT count(*) FROM S配分基準対応社員 WHERE 基準日 = '2024-06-28'"), 0);
    // Deleting a date removes its employee rows but keeps its Tanka_hasuu row.
    EXPECT_EQ(count("SELECT count(*) FROM Tanka_hasuu WHERE 基準日 = '2024-06-28'"), 1);

    // Row 0 is now 2024/12/10, which moved up when 2024/6/28 was deleted.
    list->setCurrentRow(0);
    messages.answer(core::MsgResult::Yes);
    click("Command4_1");
    EXPECT_EQ(messages.last().text, QStringLiteral("『2024/12/10』でデータを取り込みます。"));
    EXPECT_EQ(screen->result(), QDialog::Accepted);
    EXPECT_EQ(ui::runVars().RunBaseDate, "2024/12/10");
    EXPECT_GT(count("SELECT count(*) FROM IdoChuusyutsuMax2"), 0);
}

}  // namespace
