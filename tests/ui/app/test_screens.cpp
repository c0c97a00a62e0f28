/*
 * Drives the main window, the top menu and the company information form as a user would, by
 * closing, clicking, typing and tabbing. ScriptedMessages supplies the answers to message boxes
 * and records their texts, while hooks catch the screens and reports that the menu opens, so no
 * test waits for a person. The first three tests select a company into the shared connection
 * before they build a window; the last hands its own connection to the main window and measures
 * the status panels.
 */
#include "support/ui/ScreenSupport.h"
#include "ui/reports/ReportWindow.h"
#include "company/Fixtures.h"
#include "company/CompanyInfo.h"
#include "company/CompanySelection.h"
#include "ui/app/frmKaisyaJouhou.h"
#include "ui/app/frmMain.h"
#include "ui/bonus/input/frmSSanteishitei2.h"
#include "ui/app/frmMenu000.h"
#include "reports/ReportPreview.h"
#include "ui/common/Opener.h"
#include "ui/common/Shell.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace testing_support;

using testing_support::ScriptedMessages;
using testing_support::TempCompany;

namespace {

class Screens : public ::testing::Test {
protected:
    void TearDown() override {
        // A hook set by a test holds references to that test's locals, which are gone by now; left
        // in place, it would be called by a later test.
        ui::Opener::setHook({});
        company::closeCompany(db::sharedConnection());
        ui::clearStatusPanels();
    }
};

}  // namespace

TEST_F(Screens, MainWindowAsksBeforeItEnds) {
    TempCompany company;
    company::selectCompany(db::sharedConnection(), company.dataDir(), company.files().folderName);
    ScriptedMessages messages;
    app::frmMain window;
    window.show();
    // The answer has to be queued before close(), which asks the question before it returns. No
    // makes close() return false and keeps the connection open; Yes ends both the window and the
    // connection.
    messages.answer(core::MsgResult::No);
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(db::sharedConnection().isOpen());
    messages.answer(core::MsgResult::Yes);
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(db::sharedConnection().isOpen());
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.last().text, QStringLiteral("終了しますか？"));
    EXPECT_EQ(messages.last().buttons, core::MsgButtons::YesNo);
}

TEST_F(Screens, TopMenuOpensItsScreensAndLeavesLaterOnesClosed) {
    TempCompany company;
    ensureCompanyTable(company.files());
    company::selectCompany(db::sharedConnection(), company.dataDir(), company.files().folderName);
    QStringList opened;
    // Stands in for showing the screen: it notes the object name and returns Rejected, as if the
    // user had cancelled at once.
    ui::Opener::setHook([&](QDialog& screen) {
        opened << screen.objectName();
        return int(QDialog::Rejected);
    });
    ScriptedMessages messages;
    app::frmMenu000 menu;
    EXPECT_EQ(menu.size(), QSize(518, 318));
    // The buttons are not clicked in the order of their numbers (1, 4, 3, 2), and the expected
    // list follows the clicks.
    menu.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    menu.findChild<QPushButton*>(QStringLiteral("Command4"))->click();
    menu.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    menu.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("frmKaisyaJouhou"), QStringLiteral("frmMenuSSyouyo"),
                                   QStringLiteral("frmMenuJinji"), QStringLiteral("frmMenuMasta")}));

    // No row count can be -1, so a result of 0 proves that the handler ran and found no detail
    // rows.
    int reportRows = -1;
    ui::ReportWindow::setShowHandler([&](const reports::ReportPreview& report) {
        reportRows = report.render().pages.front().detailCount();
    });
    menu.findChild<QPushButton*>(QStringLiteral("Command6"))->click();
    // Cleared here because the handler refers to reportRows and TearDown resets only the Opener
    // hook.
    ui::ReportWindow::setShowHandler({});
    EXPECT_EQ(reportRows, 0);  // an empty company: headers only
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(Screens, CompanyInformationChecksItsFieldsAndSavesTheRow) {
    TempCompany company;
    ensureCompanyTable(company.files());
    {
        auto c = company.connect();
        // Removes what the table already holds, so that the row written next is the only one.
        c->exec(QStringLiteral("DELETE FROM 会社テーブル"));
        company::writeCompanyInfo(*c, {QStringLiteral("旧社名"),
                                   {QStringLiteral("未設定"), QStringLiteral("未設定"), QStringLiteral("未設定"),
                                    QStringLiteral("未設定"), QStringLiteral("未設定")}});
    }
    company::selectCompany(db::sharedConnection(), company.dataDir(), company.files().folderName);
    ScriptedMessages messages;
    app::frmKaisyaJouhou screen;
    screen.show();
    screen.activateWindow();
    // Qt reports a focus widget only while the application has an active window, so the focus
    // check below depends on this wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &screen; }, 2000));
    EXPECT_EQ(screen.field(0)->text(), QStringLiteral("旧社名"));

    // Field 0 is the company name and the free names follow, so field 1 is saved as
    // freeMasterNames[0].
    screen.field(1)->setFocus();
    screen.field(1)->setText(QStringLiteral("営業所の所在地"));  // 14 bytes, 12 allowed
    // Tab would normally move on; the length check reports the fault and keeps the focus in the
    // field. The text has seven characters of two bytes each, hence 14.
    QTest::keyClick(screen.field(1), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), screen.field(1));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("項目の長さ(14)が制限(12)を越えています。 【自由項目1】"));
    EXPECT_EQ(messages.last().title, QStringLiteral("入力のエラー"));

    // Three characters make 6 bytes, within the limit of 12, so the save can go through.
    screen.field(1)->setText(QStringLiteral("勤務地"));
    screen.field(0)->setText(QStringLiteral("見本株式会社"));
    // Not a repaint: this call saves the fields and ends the dialog as Accepted.
    screen.update();
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    const company::CompanyInfo saved = company::readCompanyInfo(db::sharedConnection());
    EXPECT_EQ(saved.name, QStringLiteral("見本株式会社"));
    EXPECT_EQ(saved.freeMasterNames[0], QStringLiteral("勤務地"));
    // The last free name was not edited, so it must come back as it was written at the start.
    EXPECT_EQ(saved.freeMasterNames[4], QStringLiteral("未設定"));
    EXPECT_EQ(ui::statusPanel(ui::PanelCompanyName), QStringLiteral("見本株式会社"));
}

// The longest texts the system writes into the status panels fit them at the program's font.
TEST_F(Screens, StatusPanelsHoldTheTextsTheSystemWrites) {
    TempCompany company(60);
    auto cn = company.connect();
    // Sorting by descending length puts the longest name in the first row, which is the one taken.
    // SQLite's length() counts characters, not bytes or pixels.
    const QString category = cn->scalar(QStringLiteral("SELECT 配分区分 FROM S配分区分 ORDER BY length(配分区分) DESC")).toString();
    const QString basis = cn->scalar(QStringLiteral("SELECT 配分基準 FROM S配分基準 ORDER BY length(配分基準) DESC")).toString();
    // Without a category the allocation text would be shorter than real ones and the width check
    // would prove little.
    ASSERT_FALSE(category.isEmpty());
    app::frmMain window(nullptr, *cn);
    window.show();
    // The panels have their laid-out widths only once the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const struct {
        int panel;
        QString text;
    } texts[] = {
        {ui::PanelCompanyName, QStringLiteral("見本株式会社")},
        {ui::PanelRunContext, QStringLiteral("配分実行基準日: 2025年12月31日")},
        {ui::PanelCompanyFolder, QStringLiteral("見本株式会社")},
        {ui::PanelAllocation, bonus::frmSSanteishitei2::statusText(category, basis)},
    };
    for (const auto& t : texts) {
        ui::setStatusPanel(t.panel, t.text);
        QLabel* panel = window.panel(t.panel);
        EXPECT_EQ(panel->text(), t.text);
        // Six pixels must remain free: in a panel with 200 pixels of contents, a text may be at
        // most 194 wide.
        EXPECT_LE(panel->fontMetrics().horizontalAdvance(t.text), panel->contentsRect().width() - 6)
            << t.text.toStdString();
    }
}
