#include "support/ui/ScreenSupport.h"
#include "bonus/AllocationFixture.h"
#include "support/ExportSupport.h"
#include "ui/bonus/annual/frmSNenkan.h"
#include "ui/reports/ReportWindow.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Three take-in dates, stored out of order; two employees with amounts on the first two.
class AnnualScreen : public AllocationFixture {
protected:
    void SetUp() override {
        AllocationFixture::SetUp();
        for (const QDate& d : {QDate(2024, 6, 28), QDate(2023, 12, 8), QDate(2024, 12, 10)})
            cn->exec("INSERT INTO Sデータ取込年月日運用 (基準日, 年齢算出年月日, 勤続年数算出年月日) VALUES (?, ?, ?)", {d, d, d});
        for (const char* code : {"000001", "000002"}) {
            cn->exec("INSERT INTO 履歴書テーブル (社員Code, 氏名) VALUES (?, '山田')", {code});
            for (const QDate& d : {QDate(2023, 12, 8), QDate(2024, 6, 28)})
                cn->exec("INSERT INTO S配分基準対応社員 (社員Code, 配分区分, 配分基準, 基準日, 個人別計算) VALUES (?, '1', '1', ?, 1000)",
                         {code, d});
        }
    }
    // Opens the screen and makes it the active window, so that the focus can move.
    void open(bonus::frmSNenkan& screen) {
        screen.show();
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&screen] { return QApplication::activeWindow() == &screen; }, 2000));
        QCoreApplication::processEvents();
    }
    // A press through the window, as the pointer gives it (the focused combo's check runs first).
    static void press(bonus::frmSNenkan& screen, const char* name) {
        QWidget* w = child<QWidget>(&screen, name);
        QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {}, w->mapTo(&screen, w->rect().center()));
        QCoreApplication::processEvents();
    }
    int tempTables() { return cn->scalar("SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'table'").toInt(); }

    ScriptedMessages messages;
};

TEST_F(AnnualScreen, CombosOfferTheTakenInDatesAndEmptyOnDelete) {
    bonus::frmSNenkan screen;
    open(screen);
    EXPECT_EQ(screen.windowTitle(), "年間支給額");
    EXPECT_EQ(child<QPushButton>(&screen, "Command5")->text(), "　Excel　に　データを送る");
    for (int i = 0; i < 4; ++i) {
        bonus::BaseDateCombo* combo = screen.combo(i);
        ASSERT_EQ(combo->count(), 4);
        EXPECT_TRUE(combo->isEmpty());
        EXPECT_EQ(combo->itemText(0), "");
        EXPECT_EQ(combo->itemText(1), "2023年12月8日");
        EXPECT_EQ(combo->itemText(3), "2024年12月10日");
    }
    EXPECT_EQ(QApplication::focusWidget(), screen.combo(0));
    QTest::keyClick(screen.combo(0), Qt::Key_Return);  // Enter takes the tab order: 閉じる comes next
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(&screen, "Command2"));
    child<QWidget>(&screen, "Command5")->setFocus();
    QTest::keyClick(child<QWidget>(&screen, "Command5"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), screen.combo(1));
    screen.combo(0)->setCurrentIndex(2);
    screen.combo(1)->setCurrentIndex(1);
    EXPECT_EQ(screen.chosenDates(), (bonus::AnnualDates{QDate(2024, 6, 28), QDate(2023, 12, 8), {}, {}}));
    // Emptying the second combo while the first holds a date keeps the focus where it is; emptying
    // the first sends it there.
    screen.combo(1)->setFocus();
    QTest::keyClick(screen.combo(1), Qt::Key_Delete);
    EXPECT_TRUE(screen.combo(1)->isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), screen.combo(1));
    screen.combo(1)->setCurrentIndex(1);
    screen.combo(0)->setCurrentIndex(0);
    EXPECT_EQ(QApplication::focusWidget(), screen.combo(0));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(AnnualScreen, ADuplicateIsRefusedWhereItIsLeftAndByTheBuild) {
    bonus::frmSNenkan screen;
    open(screen);
    int shown = 0;
    ui::ReportWindow::setShowHandler([&shown](const reports::ReportPreview&) { ++shown; });

    press(screen, "Command4");  // nothing chosen
    ASSERT_EQ(messages.texts(), QStringList{"１つ以上の基準日を指定してください。"});
    EXPECT_EQ(messages.last().title, "未指定");

    messages.clear();
    screen.combo(0)->setCurrentIndex(1);
    screen.combo(2)->setFocus();
    screen.combo(2)->setCurrentIndex(1);
    QTest::keyClick(screen.combo(2), Qt::Key_Tab);
    press(screen, "Command4");
    ASSERT_EQ(messages.texts(), (QStringList{"基準日が重複しています。", "基準日が重複しています。"}));
    EXPECT_EQ(messages.last().title, "入力エラー");
    EXPECT_EQ(messages.last().icon, core::MsgIcon::Critical);
    EXPECT_EQ(QApplication::focusWidget(), screen.combo(2));
    EXPECT_EQ(shown, 0);

    // やり直し passes without the check and empties all four.
    messages.clear();
    press(screen, "Command6");
    EXPECT_TRUE(messages.messages().empty());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(screen.combo(i)->isEmpty()) << i;
    EXPECT_EQ(QApplication::focusWidget(), screen.combo(0));

    // A duplicate the focus never left reaches the build: refused there, the later combo focused.
    screen.combo(1)->setCurrentIndex(2);
    screen.combo(3)->setCurrentIndex(2);
    screen.combo(0)->setFocus();
    press(screen, "Command5");
    ASSERT_EQ(messages.texts(), QStringList{"基準日が重複しています。"});
    EXPECT_EQ(QApplication::focusWidget(), screen.combo(3));
    EXPECT_EQ(tempTables(), 0);
}

TEST_F(AnnualScreen, TheCommandsDropTheirTablesAfterThePreviewTheSheetAndAFailure) {
    CapturedExports exports;
    bonus::frmSNenkan screen;
    open(screen);
    screen.combo(1)->setCurrentIndex(2);  // 2024年6月28日 in the second combo
    int tablesWhileShown = -1;
    QString caption, heading;
    int rows = -1;
    ui::ReportWindow::setShowHandler([&](const reports::ReportPreview& report) {
        tablesWhileShown = tempTables();
        caption = report.caption();
        const reports::RenderedReport r = report.render();
        heading = r.pages[0].bandsOf("Section2").at(0)->text("Label7");
        rows = r.pages[0].detailCount();
    });
    press(screen, "Command4");
    EXPECT_EQ(tablesWhileShown, 2);
    EXPECT_EQ(caption, "年間賞与");
    EXPECT_EQ(heading, "2024/06/28");
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(tempTables(), 0);

    press(screen, "Command5");
    EXPECT_EQ(exports.opened().size(), 1);
    EXPECT_EQ(tempTables(), 0);
    EXPECT_TRUE(messages.messages().empty());

    // An export folder that cannot be made: the layer's description, and no table left.
    QFile blocker(exports.programFolder() + "/Export");
    QFile::remove(exports.opened().first());
    QDir(exports.programFolder()).rmdir("Export");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    press(screen, "Command5");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.last().text.contains("フォルダ")) << messages.last().text.toStdString();
    EXPECT_EQ(exports.opened().size(), 1);
    EXPECT_EQ(tempTables(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
