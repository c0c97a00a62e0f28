/*
 * Drives the coefficient chooser and the coefficient entry page as a user would, then checks
 * messages, focus and the values stored in the run tables. A test first prepares settings and run
 * rows, puts the method, item and kind into the shared run variables, and then builds the screen,
 * because the screen's caption, list and boxes follow from what is set at that point. The update
 * checks the boxes, writes the column of the chosen kind by employee, and may copy it to the other
 * method's table inside the same transaction.
 */
#include "perperson_screen_fixture.h"

#include "ui/bonus/input/PerPersonInputPage.h"
#include "ui/bonus/input/frmSJikkou03.h"
#include "ui/bonus/input/frmSJikkou03Sub.h"
#include "ui/bonus/picker/AllocationPicker.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace testing_support;

using core::MsgIcon;
using perperson_testing::kBaseIso;
using perperson_testing::kBasis;
using perperson_testing::kCategory;

namespace {

class CoefficientScreens : public perperson_testing::ScreenFixture {
protected:
    // The base SetUp comes first because it provides the connection and the run rows changed here.
    // The 1.25 and the 2 go into S実行個人別計算 alone, so a test can tell which table and column a page
    // has read. The 1234.5 lies above the entry limit of 999.999.
    void SetUp() override {
        ScreenFixture::SetUp();
        cn->exec(QStringLiteral("UPDATE S実行個人別計算 SET 年齢係数 = 1.25, 支給係数 = 2 WHERE 社員Code = '000002'"));
        cn->exec(QStringLiteral("UPDATE S実行総額配分 SET 出勤係数 = 1234.5 WHERE 社員Code = '000004'"));
    }
    // The code of the kind goes into 設定名称 and its display name into 係数, so the argument names do
    // not match the column names. Method "1" is 個人別計算 and "2" is 総額配分; input kind "2" marks a
    // coefficient that is filled automatically.
    void setting(const QString& kind, const QString& method, const QString& inputKind, const QString& name) {
        cn->exec(QStringLiteral("INSERT INTO S係数設定 (配分区分Code, 配分基準Code, 設定名称, 算定方式, 入力区分Code, 係数) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {kCategory, kBasis, kind, method, inputKind, name});
    }
    // Leaves the same two run variables behind as the chooser does, so a page can be opened
    // without it. The code selects the column, for example "01" 年齢係数 and "08" 役職係数, and the name
    // goes into the caption.
    void chooseKind(const char* code, const char* name) {
        ui::runVars().CoefficientCode = QString::fromUtf8(code);
        ui::runVars().CoefficientName = QString::fromUtf8(name);
    }
    // A null would read as 0.0 here, so expectations of 1.0 also show that a value is present.
    double stored(const char* table, const char* column, const char* code) {
        return runValue(QString::fromUtf8(table), QString::fromUtf8(column), QString::fromUtf8(code)).toDouble();
    }
    // Fills the boxes from row 0 on; there must be at least as many boxes as texts. setText does
    // not go through the validator, so texts that typing would not allow, such as "-2.000", can be
    // put in.
    static void setBoxes(bonus::frmSJikkou03& screen, const QStringList& texts) {
        for (int k = 0; k < texts.size(); ++k)
            screen.page()->box(k)->setText(texts[k]);
    }
};

TEST_F(CoefficientScreens, ChooserListsTheModesKindsAndOpensTheirPage) {
    setting("08", "1", "1", "役職係数名");
    setting("01", "1", "1", "年齢係数名");
    setting("03", "1", "2", "等級係数名");
    setting("05", "2", "1", "出勤係数名");
    OpenedScreens opened;
    QString captionOpened;
    opened.onOpen = [&](QDialog& page) { captionOpened = page.windowTitle(); };

    // Has to precede the chooser's constructor, which builds its caption and list from the method.
    // The second argument is the item: "3" is a coefficient with a kind, "4" the pay coefficient.
    setMethod("1", "3");
    bonus::frmSJikkou03Sub chooser;
    chooser.show();
    EXPECT_EQ(chooser.windowTitle(), "個人別計算／係数");
    EXPECT_EQ(chooser.heading()->text(), "夏季賞与／一般職");
    // Of the four settings two remain: "03" is filled automatically and "05" belongs to the other
    // method. "08" was inserted before "01", yet the list is in code order.
    ASSERT_EQ(chooser.kindList()->count(), 2);
    EXPECT_EQ(chooser.kindList()->item(0)->text(), "年齢係数名");
    EXPECT_EQ(chooser.kindList()->item(1)->text(), "役職係数名");

    click(&chooser, "Command1");  // nothing chosen
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, "係数を指定してください。");
    EXPECT_EQ(messages.last().title, "係数指定の確認");
    EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
    EXPECT_TRUE(opened.names().isEmpty());

    // Row 1 is 役職係数名, so the code handed on must be "08".
    clickRow(&chooser, "DataList1", 1);
    click(&chooser, "Command1");
    EXPECT_EQ(messages.last().text, "『役職係数名』を指定します。");
    EXPECT_EQ(messages.last().title, "係数指定の確認");
    EXPECT_EQ(messages.last().icon, MsgIcon::None);
    EXPECT_EQ(opened.names(), QStringList{"frmSJikkou03"});
    EXPECT_EQ(captionOpened, "個人別計算／役職係数名");
    EXPECT_EQ(ui::runVars().CoefficientCode, "08");
    // Back from the page: the same list and choice, the same kind again.
    EXPECT_EQ(chooser.kindList()->boundCode(), "08");
    click(&chooser, "Command1");
    EXPECT_EQ(opened.names(), (QStringList{"frmSJikkou03", "frmSJikkou03"}));
    click(&chooser, "Command2");
    EXPECT_FALSE(chooser.isVisible());

    // Correction lists the kinds the automatic input fills; the other method lists its own.
    ui::runVars().CorrectionMode = true;
    bonus::frmSJikkou03Sub correction;
    ASSERT_EQ(correction.kindList()->count(), 1);
    EXPECT_EQ(correction.kindList()->item(0)->text(), "等級係数名");
    // The flag lives in the shared run variables, so it is reset before the next chooser is built.
    ui::runVars().CorrectionMode = false;
    setMethod("2", "3");
    bonus::frmSJikkou03Sub total;
    EXPECT_EQ(total.windowTitle(), "総額配分／係数");
    ASSERT_EQ(total.kindList()->count(), 1);
    EXPECT_EQ(total.kindList()->item(0)->text(), "出勤係数名");
}

// Method and item together decide the table and column. With 1.25 only in S実行個人別計算, the age
// coefficient of 000002 shows 1.250 under method "1" and 1.000 under method "2". Item "4" reads
// 支給係数, where 000002 has 2, although kind "01" is still set.
TEST_F(CoefficientScreens, PageShowsTheColumnOfItsCase) {
    const struct {
        const char* method;
        const char* item;
        const char* caption;
        QStringList texts;
    } cases[] = {
        {"1", "3", "個人別計算／年齢の係数", {"1.000", "1.250", "1.000"}},
        {"1", "4", "個人別計算／支給係数", {"1.000", "2.000", "1.000"}},  // the kind chosen before is not used
        {"2", "3", "総額配分／年齢の係数", {"1.000", "1.000", "1.000"}},
    };
    chooseKind("01", "年齢の係数");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        setMethod(c.method, c.item);
        bonus::frmSJikkou03 screen;
        EXPECT_EQ(screen.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(boxTexts(screen), c.texts);
        // Row 2 is 000004, not 000003, who has run rows but is not on the page; hence three people
        // in the heading.
        EXPECT_EQ(screen.page()->employeeCode(2), "000004");
        EXPECT_EQ(screen.page()->heading()->text(), "夏季賞与／一般職  3人");
        EXPECT_EQ(child<QLabel>(&screen, "Label5")->text(), "0.001～999.999を入力してください");
        EXPECT_EQ(child<QLabel>(&screen, "Label99_3")->text(), "係　　数");
        // A plain 0 stands here until the first calculation, which writes three decimals.
        EXPECT_EQ(screen.quotient()->text(), "0");
        EXPECT_EQ(screen.dividendBox()->text(), "0");
        EXPECT_TRUE(screen.PageLoaded());
    }
    // Loading applies no upper limit: 1234.5 is shown as 1,234.500 without a message. The limit is
    // checked when a box is left or at the update.
    chooseKind("05", "出勤");
    setMethod("2", "3");
    bonus::frmSJikkou03 screen;
    EXPECT_EQ(boxTexts(screen), (QStringList{"1.000", "1.000", "1,234.500"}));
    EXPECT_TRUE(messages.messages().empty());
}

// 000003 has run rows but no page row; the other table lacks 000002 and has 000005, who is not on
// the page. Each value goes to its own employee, in both tables after Yes.
TEST_F(CoefficientScreens, UpdateWritesByEmployeeAndCopiesToTheOtherMethodOnYes) {
    // The other method has a setting for kind "04" as well, which holds for each case in these
    // tests where the copy is offered.
    setting("04", "1", "2", "評価");
    setting("04", "2", "1", "評価");
    // After these changes S実行個人別計算 holds 000001 to 000004 and S実行総額配分 holds 000001, 000003, 000004
    // and 000005. Rows at the same position belong to different people, so writing by position
    // would give wrong results.
    cn->exec(QStringLiteral("DELETE FROM S実行総額配分 WHERE 社員Code = '000002'"));
    runRows("000005");
    cn->exec(QStringLiteral("DELETE FROM S実行個人別計算 WHERE 社員Code = '000005'"));
    chooseKind("04", "評価");
    setMethod("1", "3");
    {
        bonus::frmSJikkou03 screen;
        setBoxes(screen, {"0.500", "2.250", "999.999"});
        screen.updateButton()->click();
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.last().text, "総額配分の係数にも同じ値をコピーしますか？");
        EXPECT_EQ(messages.last().title, "係数コピーの確認");
        EXPECT_EQ(messages.last().icon, MsgIcon::None);
        EXPECT_EQ(messages.last().buttons, core::MsgButtons::YesNo);
        EXPECT_FALSE(messages.last().defaultNo);
        EXPECT_EQ(screen.result(), QDialog::Accepted);
    }
    // Level 0 shows that the update has closed its transaction before the values are read.
    EXPECT_EQ(db::sharedConnection().transactionLevel(), 0);
    for (const char* table : {"S実行個人別計算", "S実行総額配分"}) {
        SCOPED_TRACE(table);
        // The boxes belong to 000001, 000002 and 000004, so 000003 keeps 1.0. 999.999 is the
        // highest value accepted. The last check makes sure that the neighbouring column 年齢係数
        // stays as it was.
        EXPECT_EQ(stored(table, "評価係数", "000001"), 0.5);
        EXPECT_EQ(stored(table, "評価係数", "000003"), 1.0);
        EXPECT_EQ(stored(table, "評価係数", "000004"), 999.999);
        EXPECT_EQ(stored(table, "年齢係数", "000004"), 1.0);
    }
    // 000002 has no row in the other table, so its 2.25 is stored once and the copy adds no row.
    // 000005 has no box and keeps 1.0.
    EXPECT_EQ(stored("S実行個人別計算", "評価係数", "000002"), 2.25);
    EXPECT_EQ(stored("S実行総額配分", "評価係数", "000005"), 1.0);

    // No: the chosen table only, and the page closes all the same.
    setting("08", "1", "1", "役職");
    chooseKind("08", "役職");
    // The answer has to be set before the click, because the question is asked during the update.
    messages.answer(core::MsgResult::No);
    setMethod("2", "3");
    {
        bonus::frmSJikkou03 screen;
        ASSERT_EQ(screen.page()->rowCount(), 2);  // 000001 and 000004: 000005 is not in the snapshot
        setBoxes(screen, {"3", "4"});
        screen.updateButton()->click();
        EXPECT_EQ(screen.result(), QDialog::Accepted);
    }
    EXPECT_EQ(messages.last().text, "個人別計算の係数にも同じ値をコピーしますか？");
    EXPECT_EQ(stored("S実行総額配分", "役職係数", "000001"), 3.0);
    EXPECT_EQ(stored("S実行個人別計算", "役職係数", "000001"), 1.0);

    // The pay coefficient never asks, with the kind still chosen.
    messages.clear();
    // Item "4" leaves kind "08" in the run variables, so a page that went by the kind alone would
    // ask about copying again.
    setMethod("1", "4");
    {
        bonus::frmSJikkou03 screen;
        setBoxes(screen, {"1.5", "1.5", "1.5"});
        screen.updateButton()->click();
        EXPECT_EQ(screen.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(stored("S実行個人別計算", "支給係数", "000004"), 1.5);
    // Still the value from the first update, so the pay coefficient was written to its own column
    // only.
    EXPECT_EQ(stored("S実行個人別計算", "評価係数", "000004"), 999.999);
}

TEST_F(CoefficientScreens, ErrorWhileCopyingTakesBackBothTables) {
    setting("17", "2", "1", "入力2");
    // The trigger fails on 000004 in the table that receives the copy. ABORT undoes just the
    // failing statement, so rows written before it, in either table, return to 1.0 only if the
    // whole transaction is rolled back.
    cn->exec(QStringLiteral("CREATE TRIGGER fail_copy BEFORE UPDATE OF 入力2係数 ON S実行総額配分 "
                            "WHEN NEW.社員Code = '000004' BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    chooseKind("17", "入力2");
    setMethod("1", "3");
    bonus::frmSJikkou03 screen;
    setBoxes(screen, {"7", "7", "7"});
    screen.updateButton()->click();  // Yes
    // The first message is the copy question, the second the cancellation. Its first line alone is
    // compared, so further lines do not matter.
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.last().text.section(QLatin1Char('\n'), 0, 0), QString::fromUtf8(core::kCancelledText));
    EXPECT_EQ(messages.last().title, QString::fromUtf8(core::kCancelledTitle));
    EXPECT_NE(screen.result(), QDialog::Accepted);
    EXPECT_EQ(db::sharedConnection().transactionLevel(), 0);
    EXPECT_EQ(stored("S実行個人別計算", "入力2係数", "000001"), 1.0);
    EXPECT_EQ(stored("S実行総額配分", "入力2係数", "000001"), 1.0);
    // The entries stay in the boxes after the failure, so the user can try again without typing
    // them anew.
    EXPECT_EQ(screen.page()->box(0)->text(), "7");
}

TEST_F(CoefficientScreens, UpdateRefusesTheFirstBadBoxAndWritesNothing) {
    cn->exec(QStringLiteral("UPDATE S実行総額配分 SET 出勤係数 = 0 WHERE 社員Code = '000001'"));
    chooseKind("05", "出勤");
    setMethod("2", "3");
    bonus::frmSJikkou03 screen;
    // The window must be active, as QApplication::focusWidget() gives nothing useful otherwise.
    showActive(screen);
    // Each case holds the texts of the three boxes, the expected message and the index of the box
    // that gets the focus. In the second case box 1 is negative and box 2 empty, yet only box 1 is
    // reported: checking stops at the first bad box.
    const struct {
        QStringList texts;
        const char* message;
        int focused;
    } cases[] = {
        {{"0.000", "1.000", "1,234.500"}, "0.001以上を入力してください。", 0},  // as loaded
        {{"1.000", "-2.000", ""}, "0.001以上を入力してください。", 1},          // pasted
        {{"1.000", "1.000", ""}, "未入力ヶ所があります", 2},
        {{"1.000", "1.000", "1,234.500"}, "999.999以下を入力してください。", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // All cases share one screen, so every box is set again and the old messages are cleared
        // before the click.
        setBoxes(screen, c.texts);
        messages.clear();
        screen.updateButton()->click();
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
        EXPECT_EQ(QApplication::focusWidget(), screen.page()->box(c.focused));
    }
    EXPECT_TRUE(screen.isVisible());
    // Values outside the range remain in the table as they were, since a refused update writes
    // nothing.
    EXPECT_EQ(stored("S実行総額配分", "出勤係数", "000004"), 1234.5);
    EXPECT_EQ(stored("S実行総額配分", "出勤係数", "000001"), 0.0);
}

TEST_F(CoefficientScreens, EntryBoxesTakeDecimalsAndFillBlanksWithOne) {
    chooseKind("01", "年齢");
    setMethod("1", "3");
    bonus::frmSJikkou03 screen;
    showActive(screen);
    QLineEdit* first = screen.page()->box(0);
    focus(first);
    // The minus sign and the letter are dropped while typing, which leaves 12.3456. Enter rounds
    // this to three decimals, 12.346, and moves to the next box.
    QTest::keyClicks(first, QStringLiteral("-12.3456a"));
    EXPECT_EQ(first->text(), "12.3456");
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(first->text(), "12.346");
    EXPECT_EQ(QApplication::focusWidget(), screen.page()->box(1));

    QLineEdit* second = screen.page()->box(1);
    // Enter on an empty box puts in 1 and keeps the focus there, so the user sees the replacement.
    // A second Enter accepts it and formats it as 1.000.
    second->clear();
    QTest::keyClick(second, Qt::Key_Return);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, "空欄なので1.000にします。");
    EXPECT_EQ(messages.last().title, "空欄1.000表示");
    EXPECT_EQ(second->text(), "1");
    EXPECT_EQ(QApplication::focusWidget(), second);
    QTest::keyClick(second, Qt::Key_Return);
    EXPECT_EQ(second->text(), "1.000");

    // Leaving a box for a ratio box checks it too.
    QLineEdit* third = screen.page()->box(2);
    focus(third);
    QTest::keyClicks(third, QStringLiteral("1000"));
    // 1000 exceeds 999.999, so the click elsewhere is answered by a message, the focus returns and
    // the text stays for correction.
    clickOn(screen.dividendBox());
    EXPECT_EQ(messages.last().text, "999.999以下を入力してください。");
    EXPECT_EQ(QApplication::focusWidget(), third);
    EXPECT_EQ(third->text(), "1000");
}

TEST_F(CoefficientScreens, RatioCalculator) {
    chooseKind("01", "年齢");
    setMethod("1", "3");
    bonus::frmSJikkou03 screen;
    showActive(screen);
    QLineEdit* dividend = screen.dividendBox();
    QLineEdit* divisor = screen.divisorBox();
    EXPECT_EQ(child<QGroupBox>(&screen, "Frame1")->title(), "【計算】");
    // These are the longest texts: five digits with a separator in the ratio boxes, and the same
    // with three decimals in the quotient.
    for (QLineEdit* box : {dividend, divisor})
        EXPECT_TRUE(holdsText(box, QStringLiteral("99,999")));
    EXPECT_TRUE(holdsText(screen.quotient(), QStringLiteral("99,999.000")));  // 99,999 ÷ 1

    clickOn(dividend);
    // The sixth digit, the point and the 7 after it are dropped, so 12345 remains. The quotient
    // follows each change, and a divisor of 0 gives 0.000 instead of an error.
    QTest::keyClicks(dividend, QStringLiteral("123456.7"));  // five digits, no point
    EXPECT_EQ(dividend->text(), "12345");
    EXPECT_EQ(screen.quotient()->text(), "0.000");  // 12345 ÷ 0
    QTest::keyClick(dividend, Qt::Key_Return);       // Enter goes to the divisor
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), divisor);
    EXPECT_EQ(dividend->text(), "12,345");
    // 12345 ÷ 100 gives 123.450; the separator now shown in the dividend does not disturb the
    // calculation.
    QTest::keyClicks(divisor, QStringLiteral("100"));
    EXPECT_EQ(screen.quotient()->text(), "123.450");
    QTest::keyClick(divisor, Qt::Key_Return);  // and back
    EXPECT_EQ(QApplication::focusWidget(), dividend);
    EXPECT_TRUE(messages.messages().empty());

    // Emptied or not a number: the box becomes 0.
    focus(divisor);
    // The cursor goes to the end without a selection, so each Backspace removes one digit of 100.
    // The texts 10 and 1 pass silently, and only the third key empties the box and brings the
    // message.
    divisor->end(false);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(divisor, Qt::Key_Backspace);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, "空欄なので0にします。");
    EXPECT_EQ(messages.last().title, "空欄0表示");
    EXPECT_EQ(messages.last().icon, MsgIcon::Information);
    EXPECT_EQ(divisor->text(), "0");
    EXPECT_EQ(screen.quotient()->text(), "0.000");
    // Pasted: arrives whole; no number, or more digits than may be typed, is refused the same way.
    for (const char* pasted : {"1-2", "123456", "1.5万"}) {
        messages.clear();
        // Selecting everything first makes the paste replace the 0 instead of adding to it.
        divisor->selectAll();
        QApplication::clipboard()->setText(QString::fromUtf8(pasted));
        divisor->paste();
        ASSERT_EQ(messages.messages().size(), 1u) << pasted;
        EXPECT_EQ(messages.last().text, "不正な入力がありました。0にします。");
        EXPECT_EQ(messages.last().title, "入力エラー");
        EXPECT_EQ(divisor->text(), "0");
    }
    // The separator does not count as a digit: 99,999 has five and is accepted, while 123456 above
    // has six.
    divisor->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("99,999"));
    divisor->paste();
    EXPECT_EQ(divisor->text(), "99,999");

    // The ratio boxes are not in the tab order of the page's boxes.
    QLineEdit* last = screen.page()->box(2);
    focus(last);
    QTest::keyClick(last, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), dividend);
    EXPECT_NE(QApplication::focusWidget(), divisor);
}

}  // namespace
