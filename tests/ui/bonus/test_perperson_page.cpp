/*
 * Tests the entry of amounts per employee, first the scrolling page widget on a bare dialog, then
 * the two screens built on it against a small run database. The widget tests feed generated rows
 * and look at the rows shown, their texts and the check that comes before scrolling. The screen
 * tests call setMethod before they build a screen, because method and item decide the column it
 * loads; they then type into boxes, press buttons and read the tables back. Tests that depend on
 * focus make their window active first.
 */
#include "support/ui/ScreenSupport.h"
#include "core/ProgramFolder.h"
#include "perperson_screen_fixture.h"

#include "bonus/input/PerPersonEntry.h"
#include "ui/bonus/input/PerPersonInputPage.h"
#include "ui/bonus/input/frmSJikkou01.h"
#include "ui/bonus/input/frmSJikkou02.h"
#include "ui/common/Help.h"
#include "ui/common/InputAids.h"
#include "ui/common/Shell.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

using namespace testing_support;

using bonus::EntryKind;
using bonus::PerPersonInputPage;
using core::MsgIcon;
using perperson_testing::kBaseIso;
using perperson_testing::kBasis;
using perperson_testing::kCategory;
using testing_support::ScriptedMessages;

namespace {

// The two ranges differ at the lower end: a base amount starts at 1, so 0 is refused, while a
// special amount may be 0.
const char* const kBaseRange = "1～99,999,999円を入力してください。";
const char* const kSpecialRange = "0～99,999,999円を入力してください。";


// ---- the page widget on a bare screen ----

std::vector<bonus::PageRow> pageRows(int n) {
    // Row i gets the code i + 1 padded to six digits, the name 社員i and the value 1000 * (i + 1).
    // Row 3 is therefore 000004, 社員3 and 4000, which lets a test notice a row that is off by one.
    std::vector<bonus::PageRow> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back({QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')), QStringLiteral("社員%1").arg(i),
                        QStringLiteral("総務部"), QStringLiteral("部長"), QVariant(1000 * (i + 1))});
    return rows;
}

TEST(PerPersonPage, ScrollRangeAndRowsShown) {
    // Ten rows fit on the page, so the maximum is the row count less ten and never below zero: 11
    // rows give 1, 25 give 15. Without anything to scroll the bar is hidden.
    const struct {
        int rows;
        bool scrollShown;
        int maximum;
    } cases[] = {{0, false, 0}, {10, false, 0}, {11, true, 1}, {25, true, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        // The dialog is declared before the page it is parent of. The page is then destroyed first
        // and leaves its parent; in the reverse order the dialog would delete a page that lives on
        // the stack.
        QDialog screen;
        PerPersonInputPage page(&screen, bonus::baseAmountEntry());
        page.setRows(pageRows(c.rows), QStringLiteral("夏季賞与"), QStringLiteral("一般職"));
        screen.show();
        EXPECT_EQ(page.heading()->text(), QStringLiteral("夏季賞与／一般職  %1人").arg(c.rows));
        EXPECT_EQ(page.scrollBar()->isVisible(), c.scrollShown);
        EXPECT_EQ(page.scrollBar()->minimum(), 0);
        EXPECT_EQ(page.scrollBar()->maximum(), c.maximum);
        EXPECT_EQ(page.scrollBar()->pageStep(), 3);
        // At every position the ten rows from the position on are shown, and no other.
        for (int top : {0, c.maximum}) {
            // Both ends of the range are tried. With 25 rows the last position is 15 and shows
            // rows 15 to 24, so the final row can be reached and no empty place follows it.
            page.setTopRow(top);
            for (int k = 0; k < c.rows; ++k)
                EXPECT_EQ(page.isRowVisible(k), k >= top && k < top + 10) << "row " << k << " at " << top;
        }
    }
}

TEST(PerPersonPage, RowsKeepTheirEmployeeAndWhatWasTyped) {
    QDialog screen;
    PerPersonInputPage page(&screen, bonus::baseAmountEntry());
    page.setRows(pageRows(25), QStringLiteral("夏季賞与"), QStringLiteral("一般職"));
    EXPECT_EQ(page.box(3)->objectName(), "Text1_3");
    EXPECT_EQ(page.box(3)->text(), "4,000");
    EXPECT_EQ(screen.findChild<QLabel*>(QStringLiteral("Label7_3"))->text(), "000004");
    EXPECT_EQ(screen.findChild<QLabel*>(QStringLiteral("Label7_3"))->palette().color(QPalette::Window),
              QColor(192, 255, 192));
    EXPECT_EQ(screen.findChild<QLabel*>(QStringLiteral("Label2_3"))->text(), "社員3");
    page.box(3)->setText(QStringLiteral("77,777"));
    // Row 3 leaves the page at position 15 and comes back at 0; its box must keep the text
    // meanwhile.
    page.setTopRow(15);
    page.setTopRow(0);
    EXPECT_EQ(page.box(3)->text(), "77,777");
    const auto values = page.values();
    ASSERT_EQ(values.size(), 25u);
    EXPECT_EQ(values[3].employeeCode, "000004");
    // The thousands separator is dropped when the value is read, so 77,777 comes back as 77777.
    EXPECT_EQ(values[3].value.toLongLong(), 77777);

    // A second load replaces every row.
    page.setRows(pageRows(2), QStringLiteral("夏季賞与"), QStringLiteral("一般職"));
    EXPECT_EQ(page.rowCount(), 2);
    // Counts the boxes on the whole dialog, so a box left over from the 25 earlier rows would show
    // up here.
    EXPECT_EQ(screen.findChildren<QLineEdit*>().size(), 2);
}

// A box shows the largest value its kind accepts whole, the count of the heading the largest a
// company's six-digit codes allow.
TEST(PerPersonPage, BoxesAndHeadingShowTheirLargestValueWhole) {
    const struct {
        const EntryKind& kind;
        const char* largest;
    } kinds[] = {{bonus::baseAmountEntry(), "99,999,999"},
                 {bonus::specialAmountEntry(), "99,999,999"},
                 {bonus::coefficientEntry(), "999.999"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.largest);
        QDialog screen;
        PerPersonInputPage page(&screen, k.kind);
        page.setRows(pageRows(1), QStringLiteral("夏季賞与"), QStringLiteral("一般職"));
        // The box is tested with its kind's upper limit, separators or decimals included, as that
        // is the longest text the check lets through.
        EXPECT_TRUE(holdsText(page.box(0), QString::fromUtf8(k.largest)));
        EXPECT_TRUE(holdsText(&screen, QStringLiteral("Label7_0"), QStringLiteral("999999")));
        EXPECT_TRUE(holdsText(page.heading(), QStringLiteral("夏季賞与／一般職  999999人")));
    }
}

// A name of the ten full-width characters a record holds is shown whole; a short one keeps the
// page's font.
TEST(PerPersonPage, ALongNameIsShownWhole) {
    QDialog screen;
    PerPersonInputPage page(&screen, bonus::baseAmountEntry());
    auto rows = pageRows(2);
    // Ten characters with the full-width space counted: 3 + 1 + 3 + 3.
    rows[1].name = QStringLiteral("長谷川　英太郎左衛門");
    page.setRows(rows, QStringLiteral("夏季賞与"), QStringLiteral("一般職"));
    const auto* shortName = screen.findChild<QLabel*>(QStringLiteral("Label2_0"));
    const auto* longName = screen.findChild<QLabel*>(QStringLiteral("Label2_1"));
    EXPECT_TRUE(holdsText(longName, longName->text()));
    // The label of the next column serves as the measure of the page's font, so a long name in row
    // 1 must not change the label in row 0.
    EXPECT_EQ(shortName->font(), screen.findChild<QLabel*>(QStringLiteral("Label3_0"))->font());
}

TEST(PerPersonPage, ScrollBarIsReachedThroughTheBoxCheck) {
    ScriptedMessages messages;
    QDialog screen;
    PerPersonInputPage page(&screen, bonus::baseAmountEntry());
    page.setRows(pageRows(25), QStringLiteral("夏季賞与"), QStringLiteral("一般職"));
    // The bare dialog has no layout to fit it to the page, so it takes the page's size here;
    // otherwise the scroll bar might lie outside the window.
    screen.resize(page.size());
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &screen; }, 2000));
    QScrollBar* bar = page.scrollBar();
    // Three quarters of the way down the bar. At position 0 the slider sits at the top, so the
    // click lands in the free track below it and asks for one page step down.
    const QPoint track = bar->mapTo(&screen, QPoint(bar->width() / 2, bar->height() * 3 / 4));
    auto clickTrack = [&] {
        // The click goes to the window and not straight to the bar, so it is delivered as a real
        // one would be, and the box with the focus gets its chance to object.
        QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {}, track);
        QCoreApplication::processEvents();
    };

    page.box(0)->setFocus();
    // 0 lies below the lower limit of a base amount, so the click brings up the range message and
    // neither the page nor the focus moves.
    page.box(0)->setText(QStringLiteral("0"));
    clickTrack();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QString::fromUtf8(kBaseRange));
    EXPECT_EQ(page.topRow(), 0);
    EXPECT_EQ(QApplication::focusWidget(), page.box(0));

    page.box(0)->setText(QStringLiteral("5"));
    clickTrack();
    EXPECT_EQ(page.topRow(), 3);  // a click in the track moves three rows
    // Scrolling runs the check but does not lose or change the accepted value.
    EXPECT_EQ(page.box(0)->text(), "5");

    // The wheel over the rows (which the rows' boxes hand on to the page) moves them a row a notch,
    // after the same check.
    const auto wheel = [&](int notches) {
        // The point lies over the box of row 5, which is on the page at the positions used below,
        // and is given in the page's coordinates because the event is sent to the page itself.
        const QPoint at = page.box(5)->mapTo(&page, QPoint(4, 4));
        QWheelEvent event(at, page.mapToGlobal(at), {}, QPoint(0, notches * QWheelEvent::DefaultDeltasPerStep),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&page, &event);
    };
    // Negative notches scroll down: two notches take the page from 3 to 5, and one notch back
    // gives 4.
    wheel(-2);
    EXPECT_EQ(page.topRow(), 5);
    wheel(1);
    EXPECT_EQ(page.topRow(), 4);
    page.box(4)->setFocus();
    page.box(4)->setText(QStringLiteral("0"));
    // One notch down would lead to position 5, but the 0 in the focused box holds the page at 4.
    wheel(-1);
    EXPECT_EQ(page.topRow(), 4);
    EXPECT_EQ(QApplication::focusWidget(), page.box(4));
    EXPECT_EQ(messages.last().text, QString::fromUtf8(kBaseRange));
    // A valid value is put back first, so the bad one cannot interfere with the steps that follow.
    page.box(4)->setText(QStringLiteral("5"));
    page.setTopRow(3);

    // The page does not follow the focus.
    page.box(20)->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(page.topRow(), 3);
    // At position 3 the page shows rows 3 to 12, so row 20 has the focus without being visible.
    EXPECT_FALSE(page.isRowVisible(20));
}

// ---- the two screens on a small run ----

using ScreenTest = perperson_testing::ScreenFixture;

TEST_F(ScreenTest, BaseAmountCasesShowTheirOwnColumn) {
    // Changes one column of one table, so that the case of method 2 with item 1 shows 0 where
    // method 1 still shows 20,000. This tells apart screens that read the right table from those
    // that do not.
    cn->exec(QStringLiteral("UPDATE S実行総額配分 SET 基礎額Ａ = 0 WHERE 社員Code = '000002'"));
    const struct {
        const char* method;
        const char* item;
        const char* caption;
        QStringList texts;
    } cases[] = {
        {"1", "1", "個人別計算／基礎額Ａ", {"1,234,567", "20,000", "40,000"}},
        {"1", "2", "個人別計算／基礎額Ｂ", {"1,234,568", "20,001", "40,001"}},
        {"2", "1", "総額配分／基礎額Ａ", {"1,234,567", "0", "40,000"}},
        {"2", "2", "総額配分／基礎額Ｂ", {"1,234,568", "20,001", "40,001"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        setMethod(c.method, c.item);
        bonus::frmSJikkou02 screen;
        EXPECT_EQ(screen.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(boxTexts(screen), c.texts);
        // Place 2 belongs to 000004 because 000003 has no row on the page; place and employee
        // number do not run in step.
        EXPECT_EQ(screen.page()->employeeCode(2), "000004");
        EXPECT_EQ(screen.page()->heading()->text(), "夏季賞与／一般職  3人");
        EXPECT_TRUE(screen.updateButton()->isEnabled());
        EXPECT_TRUE(screen.PageLoaded());
    }
    EXPECT_TRUE(messages.messages().empty());
}

// 000003 has a run row but no page row: 更新 writes the others by employee and leaves it alone.
TEST_F(ScreenTest, BaseAmountUpdateWritesByEmployeeAndCloses) {
    // Method 2 with item 2 selects 基礎額Ｂ in S実行総額配分, the one column the update may touch.
    setMethod("2", "2");
    bonus::frmSJikkou02 screen;
    screen.page()->box(0)->setText(QStringLiteral("10000"));  // as the blank check leaves it
    // The upper limit itself, with separators; it must be accepted and stored as a plain number.
    screen.page()->box(1)->setText(QStringLiteral("99,999,999"));
    screen.updateButton()->click();
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_EQ(runValue("S実行総額配分", "基礎額Ｂ", "000001").toLongLong(), 10000);
    EXPECT_EQ(runValue("S実行総額配分", "基礎額Ｂ", "000002").toLongLong(), 99999999);
    EXPECT_EQ(runValue("S実行総額配分", "基礎額Ｂ", "000003").toLongLong(), 30001);
    // The third box belongs to this employee. Writing by place instead of by code would have put
    // its value on 000003.
    EXPECT_EQ(runValue("S実行総額配分", "基礎額Ｂ", "000004").toLongLong(), 40001);
    EXPECT_EQ(runValue("S実行総額配分", "基礎額Ａ", "000001").toLongLong(), 1234567);
    // The column beside it and the same column of the other method's table keep their values.
    EXPECT_EQ(runValue("S実行個人別計算", "基礎額Ｂ", "000001").toLongLong(), 1234568);
    // The update has to end its transaction, as the connection is shared with everything that
    // follows.
    EXPECT_EQ(db::sharedConnection().transactionLevel(), 0);
}

TEST_F(ScreenTest, UpdateRefusesTheFirstBadBoxAndWritesNothing) {
    setMethod("1", "1");
    bonus::frmSJikkou02 screen;
    showActive(screen);
    screen.page()->box(1)->setText(QStringLiteral("0"));
    // Two boxes are bad in different ways, one out of range and one blank. A press reports the
    // first alone, so the blank has to wait for the second press.
    screen.page()->box(2)->setText(QString());
    screen.updateButton()->click();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QString::fromUtf8(kBaseRange));
    EXPECT_EQ(QApplication::focusWidget(), screen.page()->box(1));
    screen.page()->box(1)->setText(QStringLiteral("5"));
    screen.updateButton()->click();
    EXPECT_EQ(messages.last().text, "未入力ヶ所があります");
    EXPECT_EQ(messages.last().title, "未入力");
    EXPECT_EQ(QApplication::focusWidget(), screen.page()->box(2));
    EXPECT_TRUE(screen.isVisible());
    // Box 1 holds a valid 5 by now, but the blank box after it stops the whole update, so the
    // table still has the old amount.
    EXPECT_EQ(runValue("S実行個人別計算", "基礎額Ａ", "000002").toLongLong(), 20000);
}

TEST_F(ScreenTest, LeavingABoxChecksItAndHoldsTheFocus) {
    setMethod("1", "1");
    bonus::frmSJikkou02 screen;
    showActive(screen);
    QLineEdit* first = screen.page()->box(0);
    QLineEdit* second = screen.page()->box(1);
    focus(first);
    // A blank box is not simply refused: leaving it fills in 10000 and reports that, with the
    // focus held so the user sees the new value. The separator comes when the box is left again
    // with a valid value.
    first->clear();
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, "空欄なので10000にします。");
    EXPECT_EQ(first->text(), "10000");
    EXPECT_EQ(QApplication::focusWidget(), first);
    QTest::keyClick(first, Qt::Key_Return);  // Enter moves on as Tab does
    EXPECT_EQ(first->text(), "10,000");
    EXPECT_EQ(QApplication::focusWidget(), second);

    // Typing takes digits only; a value out of range keeps the focus, also against 更新.
    second->selectAll();
    // The minus, point, space and letter are dropped, which leaves nine digits, 100000000, one
    // more than the upper limit of 99,999,999.
    QTest::keyClicks(second, QStringLiteral("1-0.0 a000000"));
    EXPECT_EQ(second->text(), "100000000");
    clickOn(screen.page()->box(2));
    EXPECT_EQ(messages.last().text, QString::fromUtf8(kBaseRange));
    clickOn(screen.updateButton());
    // One message for the blank and one for each of the two clicks away from the bad value. The
    // button adds no message of its own, as the box never lets go of the focus.
    EXPECT_EQ(messages.messages().size(), 3u);
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(runValue("S実行個人別計算", "基礎額Ａ", "000001").toLongLong(), 1234567);

    // キャンセル closes without the check and without writing.
    clickOn(screen.cancelButton());
    // The bad value is still in the box, so an unchanged count shows that cancelling skips the
    // check.
    EXPECT_EQ(messages.messages().size(), 3u);
    EXPECT_EQ(screen.result(), QDialog::Rejected);
    EXPECT_FALSE(screen.isVisible());
}

TEST_F(ScreenTest, ErrorDuringTheUpdateRollsEverythingBack) {
    // The second row written fails.
    cn->exec(QStringLiteral("CREATE TRIGGER fail_on_2 BEFORE UPDATE OF 金一封 ON S配分基準対応社員 "
                            "WHEN NEW.社員Code = '000002' BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    setMethod("3");
    bonus::frmSJikkou01 screen;
    // Changes all three boxes, so the first employee is written before the trigger stops the
    // second and there is something to roll back.
    for (int k = 0; k < 3; ++k)
        screen.page()->box(k)->setText(QStringLiteral("5"));
    screen.updateButton()->click();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text.section(QLatin1Char('\n'), 0, 0), QString::fromUtf8(core::kCancelledText));
    EXPECT_EQ(messages.last().title, QString::fromUtf8(core::kCancelledTitle));
    EXPECT_EQ(messages.last().icon, MsgIcon::Information);
    EXPECT_NE(screen.result(), QDialog::Accepted);
    EXPECT_EQ(db::sharedConnection().transactionLevel(), 0);
    // The first employee was updated before the failure and must be back at the old amount.
    EXPECT_EQ(runValue("S配分基準対応社員", "金一封", "000001").toLongLong(), 1234569);
    EXPECT_EQ(value("SELECT count(*) FROM S実行予算").toInt(), 0);
    // The typed values stay on the page, so the user can try again without entering them anew.
    EXPECT_EQ(screen.page()->box(0)->text(), "5");
}

TEST_F(ScreenTest, SpecialAmountsAndTheirBudgetTotal) {
    cn->exec(QStringLiteral("UPDATE S配分基準対応社員 SET 金一封 = 0 WHERE 社員Code = '000002'"));
    setMethod("3");
    {
        bonus::frmSJikkou01 screen;
        EXPECT_EQ(screen.windowTitle(), "金一封");
        EXPECT_EQ(boxTexts(screen), (QStringList{"1,234,569", "0", "40,002"}));
        EXPECT_EQ(screen.page()->heading()->text(), "夏季賞与／一般職  3人");
        screen.page()->box(0)->setText(QStringLiteral("99,999,999"));
        screen.page()->box(2)->setText(QStringLiteral("0"));
        screen.updateButton()->click();
        EXPECT_EQ(screen.result(), QDialog::Accepted);
    }
    // The total counts every run row, 000003 (not on the page) included.
    EXPECT_EQ(value("SELECT 金一封合計 FROM S実行予算 WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ?",
                    {kBaseIso, kCategory, kBasis}).toLongLong(),
              99999999 + 0 + 30002 + 0);
    // Writing 金一封 leaves the other special amount of the same row alone.
    EXPECT_EQ(runValue("S配分基準対応社員", "特別加算金", "000001").toLongLong(), 1234570);

    // Method 4 uses the same screen class with the other column, which also changes the title and
    // the budget total it writes.
    setMethod("4");
    bonus::frmSJikkou01 screen;
    EXPECT_EQ(screen.windowTitle(), "特別加算金");
    EXPECT_EQ(boxTexts(screen), (QStringList{"1,234,570", "20,003", "40,003"}));
    // One more than the upper limit; the press is refused and the same screen is used again with a
    // valid amount.
    screen.page()->box(1)->setText(QStringLiteral("100000000"));
    screen.updateButton()->click();
    EXPECT_EQ(messages.last().text, QString::fromUtf8(kSpecialRange));
    screen.page()->box(1)->setText(QStringLiteral("3"));
    screen.updateButton()->click();
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    // Reads the row count and both totals as one text: 1 1304579 100030001. The count of 1 shows
    // that the second update used the existing budget row, and the last number that it kept the
    // total of the first.
    EXPECT_EQ(value("SELECT count(*) || ' ' || 特別加算金合計 || ' ' || 金一封合計 FROM S実行予算").toString(),
              QStringLiteral("1 %1 %2").arg(1234570 + 3 + 30003 + 40003).arg(99999999 + 30002));
}

TEST_F(ScreenTest, BlankSpecialAmountAndTheButtonsWithoutTheCheck) {
    QTemporaryDir program;
    // A help book of empty page files in a temporary program folder; the pages need only exist, as
    // the viewer below opens nothing.
    const QDir book(QDir(program.path()).filePath(QStringLiteral("help/Shelp")));
    ASSERT_TRUE(QDir().mkpath(book.path()));
    for (const char* page : {"index.html", "7009.html"}) {
        QFile file(book.filePath(QString::fromLatin1(page)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Noted so that the working directory can be put back at the end, together with the other
    // process-wide settings this test changes.
    const QString cwd = QDir::currentPath();
    core::setProgramFolder(program.path());
    // Stands in for the real help window and records the topic numbers it is asked to show.
    struct Viewer : ui::HelpViewer {
        QList<int> topics;
        void closeBook(const QString&) override {}
        bool showTopic(QWidget*, const QString&, int context) override {
            topics << context;
            return true;
        }
    } viewer;
    ui::setHelpViewer(&viewer);

    setMethod("4");
    bonus::frmSJikkou01 screen;
    showActive(screen);
    QLineEdit* box = screen.page()->box(2);
    focus(box);
    // The blank would fail the check of the box, yet the help button opens its topic without a
    // message and leaves the blank as it is.
    box->clear();
    clickOn(screen.helpButton());
    EXPECT_EQ(viewer.topics, QList<int>{7009});
    EXPECT_TRUE(messages.messages().empty());
    clickOn(screen.updateButton());  // the box's check first, and nothing else
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, "空欄なので0にします。");
    EXPECT_EQ(messages.last().title, "空欄0表示");
    EXPECT_EQ(box->text(), "0");
    EXPECT_TRUE(screen.isVisible());
    // The first press was used up by the check that filled in 0; with a valid value in the box,
    // this one writes and closes.
    clickOn(screen.updateButton());
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_EQ(runValue("S配分基準対応社員", "特別加算金", "000004").toLongLong(), 0);

    // The viewer is a local object, so the global pointer to it must be cleared before the test
    // ends. The other lines restore state that later tests in the same process would inherit.
    ui::setHelpViewer(nullptr);
    core::setProgramFolder({});
    ui::shellVars().CurrentHelpFamily.clear();
    QDir::setCurrent(cwd);
}

TEST_F(ScreenTest, EmptyPageAndLoadError) {
    setMethod("1", "1");
    // Nobody belongs to this basis. That is a normal load with no rows: the heading counts 0人, the
    // update is disabled and no message appears.
    ui::runVars().AllocBasisCode = QStringLiteral("77");
    {
        bonus::frmSJikkou02 screen;
        EXPECT_EQ(screen.page()->rowCount(), 0);
        EXPECT_FALSE(screen.updateButton()->isEnabled());
        EXPECT_FALSE(screen.page()->scrollBar()->isVisibleTo(&screen));
        EXPECT_EQ(screen.page()->heading()->text(), "夏季賞与／一般職  0人");
    }
    EXPECT_TRUE(messages.messages().empty());

    ui::runVars().AllocBasisCode = kBasis;
    // There is no 30 February, so this load fails, unlike the empty one above.
    ui::runVars().RunBaseDate = QStringLiteral("2024/2/30");
    bonus::frmSJikkou02 screen;
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().icon, MsgIcon::None);
    EXPECT_TRUE(messages.last().title.isEmpty());
    EXPECT_FALSE(messages.last().text.isEmpty());
    EXPECT_FALSE(screen.updateButton()->isEnabled());
    // The heading stays empty instead of saying 0人, which keeps a failed load apart from an empty
    // one; PageLoaded tells the same to calling code.
    EXPECT_TRUE(screen.page()->heading()->text().isEmpty());
    EXPECT_FALSE(screen.PageLoaded());
}

}  // namespace
