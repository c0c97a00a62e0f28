/*
 * Checks where screens stand relative to the main window and what opening one does to the screen
 * beneath it. The fixture shows a real main window, notes its frame origin and registers it, and
 * expected places are offsets from that origin. The chain test samples positions from zero timers
 * that fire inside nested modal loops, then compares them once those loops have ended. The last
 * test puts a hook in the opener's place to see which screen was asked for.
 */
#include "support/ui/ScreenSupport.h"
#include "ui/common/Opener.h"
#include "ui/common/Placement.h"
#include "ui/common/Shell.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Until the program has made the window its active one (activation arrives as an event).
bool waitActive(QWidget* w) {
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 2000);
}

// The main window at a known place, registered as the program's.
class Placed : public ::testing::Test {
protected:
    void SetUp() override {
        main.setGeometry(200, 150, 700, 500);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        // Read only after exposure, because a window manager may move or frame the window as it is
        // mapped.
        origin = main.frameGeometry().topLeft();
        ui::registerMainWindow(&main);
    }
    void TearDown() override {
        // The registration and the hook outlast a test, while main and the locals a hook captures
        // by reference do not.
        ui::registerMainWindow(nullptr);
        ui::Opener::setHook({});
    }
    QPoint placed() const { return origin + QPoint(3, 40); }         // 45 and 600 twips
    QPoint parked() const { return origin + QPoint(2667, 2667); }    // 40000 twips

    QWidget main;
    QPoint origin;
};

}  // namespace

TEST(Twips, ConvertAtFifteenAPixel) {
    EXPECT_EQ(ui::twipsToPixels(600), 40);
    EXPECT_EQ(ui::twipsToPixels(45), 3);
    // Rounded to nearest, not cut: 40000 / 15 = 2666.67 gives 2667.
    EXPECT_EQ(ui::twipsToPixels(40000), 2667);
    EXPECT_EQ(ui::twipsRect(45, 600, 7770, 4770), QRect(3, 40, 518, 318));
}

TEST_F(Placed, ScreensStandByTheMainWindowAndOnlyTheTopOfTheChainIsVisible) {
    QDialog menu(&main);
    menu.setObjectName(QStringLiteral("frmMenu"));
    ui::installPlacement(&menu, ui::Placement::Menu);
    EXPECT_EQ(menu.size(), QSize(518, 318));
    EXPECT_EQ(menu.pos(), placed());  // on load

    QPoint menuWhileChildOpen, childPos, menuWhileMessage;
    bool childVisibleAfter = false;
    const int result = [&] {
        menu.show();
        menu.activateWindow();
        EXPECT_TRUE(waitActive(&menu));
        menu.setCursor(Qt::WaitCursor);
        QDialog child(&menu);
        child.setObjectName(QStringLiteral("frmChild"));
        ui::installPlacement(&child);
        // Queued before the child opens, so it fires once the child's modal loop runs.
        QTimer::singleShot(0, &child, [&] {
            EXPECT_TRUE(waitActive(&child));
            menuWhileChildOpen = menu.pos();
            childPos = child.pos();
            // A message box over the child does not send the child away.
            QTimer::singleShot(0, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    EXPECT_TRUE(waitActive(box));
                    // Holds the child's position, which must still be placed() while the box is
                    // up.
                    menuWhileMessage = child.pos();
                    box->accept();
                }
            });
            QMessageBox::information(&child, QStringLiteral("t"), QStringLiteral("m"));
            child.done(7);
        });
        const int r = ui::Opener::open(child, &menu);
        // Read here because the child is destroyed when the lambda returns.
        childVisibleAfter = child.isVisible();
        return r;
    }();
    EXPECT_EQ(result, 7);
    EXPECT_FALSE(childVisibleAfter);
    EXPECT_EQ(childPos, placed());
    EXPECT_EQ(menuWhileChildOpen, parked());
    EXPECT_EQ(menuWhileMessage, placed());
    EXPECT_EQ(menu.pos(), placed());  // back when the child closed
    EXPECT_EQ(menu.cursor().shape(), Qt::ArrowCursor);  // default pointer again
}

TEST_F(Placed, TestsSeeWhichScreenWasOpened) {
    QStringList opened;
    // The hook's return value becomes the result of openScreen, so nothing has to close the
    // dialog.
    ui::Opener::setHook([&](QDialog& screen) {
        opened << screen.objectName();
        return int(QDialog::Accepted);
    });
    struct frmProbe : QDialog {
        explicit frmProbe(QWidget* parent) : QDialog(parent) { setObjectName(QStringLiteral("frmProbe")); }
    };
    EXPECT_EQ(ui::openScreen<frmProbe>(&main), QDialog::Accepted);
    EXPECT_EQ(opened, QStringList{QStringLiteral("frmProbe")});
    EXPECT_EQ(main.cursor().shape(), Qt::ArrowCursor);  // the hourglass of the load is gone
}

