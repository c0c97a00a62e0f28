#include "support/ui/ScreenSupport.h"
#include "core/ProgramFolder.h"
#include "ui/common/Help.h"
#include "ui/common/Opener.h"
#include "ui/common/Placement.h"
#include "ui/common/Shell.h"
#include "ui/common/Variables.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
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
        origin = main.frameGeometry().topLeft();
        ui::registerMainWindow(&main);
    }
    void TearDown() override {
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
        QTimer::singleShot(0, &child, [&] {
            EXPECT_TRUE(waitActive(&child));
            menuWhileChildOpen = menu.pos();
            childPos = child.pos();
            // A message box over the child does not send the child away.
            QTimer::singleShot(0, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    EXPECT_TRUE(waitActive(box));
                    menuWhileMessage = child.pos();
                    box->accept();
                }
            });
            QMessageBox::information(&child, QStringLiteral("t"), QStringLiteral("m"));
            child.done(7);
        });
        const int r = ui::Opener::open(child, &menu);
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

namespace {

struct RecordingViewer : ui::HelpViewer {
    QStringList calls;
    void closeBook(const QString& path) override { calls << QStringLiteral("close ") + QFileInfo(path).fileName(); }
    bool showTopic(QWidget*, const QString& path, int context) override {
        calls << QStringLiteral("show %1 %2").arg(QFileInfo(path).fileName()).arg(context);
        return true;
    }
};

}  // namespace

TEST(Help, FamilyChangeClosesTheOtherBooksAndAMissingBookIsReported) {
    QTemporaryDir program;
    for (const char* book : {"Mhelp.chm", "Shelp.chm"}) {
        QFile f(QDir(program.path()).filePath(QString::fromUtf8(book)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    core::setProgramFolder(program.path());
    ui::shellVars().CurrentHelpFamily.clear();
    RecordingViewer viewer;
    ui::setHelpViewer(&viewer);
    testing_support::ScriptedMessages messages;

    ui::showHelp(nullptr, QStringLiteral("syo"), 7009);
    EXPECT_EQ(viewer.calls, (QStringList{QStringLiteral("close Mhelp.chm"), QStringLiteral("close Jhelp.chm"),
                                         QStringLiteral("close Hhelp.chm"), QStringLiteral("close Chelp.chm"),
                                         QStringLiteral("show Shelp.chm 7009")}));
    EXPECT_EQ(ui::shellVars().CurrentHelpFamily, QStringLiteral("syo"));
    EXPECT_EQ(QDir::currentPath(), QDir(program.path()).canonicalPath());

    viewer.calls.clear();
    ui::showHelp(nullptr, QStringLiteral("syo"), 7010);  // same family: nothing closed
    EXPECT_EQ(viewer.calls, QStringList{QStringLiteral("show Shelp.chm 7010")});

    viewer.calls.clear();
    ui::showHelp(nullptr, QStringLiteral("jin"), 3004);  // Jhelp.chm is not there
    EXPECT_EQ(viewer.calls, (QStringList{QStringLiteral("close Mhelp.chm"), QStringLiteral("close Shelp.chm"),
                                         QStringLiteral("close Hhelp.chm"), QStringLiteral("close Chelp.chm")}));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Jhelp.chm")));
    EXPECT_EQ(ui::shellVars().CurrentHelpFamily, QStringLiteral("jin"));

    ui::setHelpViewer(nullptr);
    core::setProgramFolder({});
    ui::shellVars().CurrentHelpFamily.clear();
}
