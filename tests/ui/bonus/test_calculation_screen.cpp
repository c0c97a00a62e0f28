/*
 * Takes the bonus calculation screen from the choice of a basis through the budget boxes and the
 * calculation to the list and the spreadsheet. The basis decides which options, budgets and
 * buttons appear. Text1 holds the whole budget and Text2 the part for 総額配分; both are checked when
 * left and stored by the calculation. 総額配分 runs from Command1 directly, while 個人別計算 first needs
 * Command6, which opens the coefficient panel. Command4 and Command5 prepare the totals and then
 * show the preview or write the sheet. Triggers that raise an error stand for a failing database,
 * and handlers catch the previews and files.
 */
#include "support/ui/ScreenSupport.h"
#include "bonus/AllocationFixture.h"
#include "core/Numbers.h"
#include "ui/bonus/calc/frmSHaibunjikkouK2.h"
#include "ui/common/InputAids.h"
#include "ui/common/Placement.h"
#include "ui/common/Variables.h"
#include "ui/reports/ReportWindow.h"
#include "support/ExportSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>
#include <limits>

using namespace testing_support;

namespace {

// SetUp writes the same day as text into RunBaseDate, and the two must agree for the screen to
// find these rows.
const QDate kBase(2024, 6, 30);

// Category "1" with bases of every kind; the first has two employees with run rows of both
// methods, base amount A 10,000 and 30,000 taking part in both.
class CalculationScreen : public AllocationFixture {
protected:
    void SetUp() override {
        AllocationFixture::SetUp();
        ui::runVars().RunBaseDate = QStringLiteral("2024/6/30");
        category("1", "夏季");
        basis("1", "1", "一般職", "TTTT");
        payCoefficient("1", "1", "2");
        // Both methods get the setting that brings base amount A in, so both work from the 1 : 3
        // ratio of 10,000 to 30,000.
        for (const char* method : {"1", "2"})
            coefficient("1", "1", method, "01", "2");
        member("000001", "1", 10000);
        member("000002", "1", 30000);
        cn->exec("INSERT INTO Tanka_hasuu (単価, 端数処理, 基準日) VALUES ('0', '0', ?)", {kBase});
    }
    // Writes the same base amount into the run tables of both methods, so the results of the two
    // can be compared from one starting point.
    void member(const QString& code, const QString& basis, int baseA) {
        cn->exec("INSERT INTO 履歴書テーブル (社員Code, 氏名) VALUES (?, ?)", {code, "氏名" + code});
        assigned(code, "1", basis, kBase);
        for (const char* table : {"S実行個人別計算", "S実行総額配分"})
            cn->exec(QStringLiteral("INSERT INTO %1 (社員Code, 配分区分, 配分基準, 基準日, 基礎額Ａ) VALUES (?, '1', ?, ?, ?)")
                         .arg(QString::fromUtf8(table)),
                     {code, basis, kBase, baseA});
    }
    // Focus moves only in the active window, and the checks under test run when a box loses focus,
    // so a test must not go on before the window is active.
    void open(bonus::frmSHaibunjikkouK2& screen) {
        screen.show();
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&screen] { return QApplication::activeWindow() == &screen; }, 2000));
    }
    static QString shown(QWidget* screen, const QString& label) { return child<QLabel>(screen, label)->text(); }
    static QLineEdit* box(QWidget* screen, const char* name) { return child<QLineEdit>(screen, name); }
    // Pastes over a box's text and leaves it: true when the check lets the focus go.
    static bool enter(QWidget* screen, const char* name, const QString& text) {
        // The check looks at the focused field, so the focus is set first. With the whole text
        // selected, the paste replaces it, and pasting an empty text empties the box. Pasting also
        // brings the text in as a whole instead of key by key.
        QLineEdit* b = box(screen, name);
        b->setFocus();
        b->selectAll();
        QApplication::clipboard()->setText(text);
        b->paste();
        return ui::InputAids::of(screen)->checkFocusedField();
    }
    // Puts the budget table into one string, columns by slash and rows by semicolon, so that a
    // test can compare all of it before and after a step.
    QString budgetRow() {
        QSqlQuery q = cn->exec("SELECT 予算総額, 総額配分予算, 個人別計算合計, 総額配分合計 FROM S実行予算");
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1/%2/%3/%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                      q.value(3).toString());
        return rows.join(";");
    }

    ScriptedMessages messages;
};

TEST_F(CalculationScreen, OptionsStatusAndBudgetsFollowTheBasis) {
    basis("1", "2", "本給のみ", "TFFF");
    basis("1", "3", "総額のみ", "FTFF");
    basis("1", "4", "金一封のみ", "FFTF");
    basis("1", "5", "設定なし", "FFFF");
    basis("1", "6", "だれもいない", "TTTT");
    // Bases 2 to 5 get one employee each, 000102 to 000105. Basis 6 gets none, which is its case
    // in the table below.
    for (const char* b : {"2", "3", "4", "5"})
        assigned(QStringLiteral("00010") + b, "1", b, kBase);
    // Every assigned employee gets 100, also 000105 whose basis has no method. The end of the test
    // looks for that 100 to see that the refused calculation changed nothing.
    cn->exec("UPDATE S配分基準対応社員 SET 金一封 = 100");
    struct Case {
        int row;
        const char* shownOptions;  // "01": both, "" none
        // The checked option, where -1 matches neither button.
        int selected;
        const char* status;
        bool red, budgets, budgetsEnabled, entered;  // Frame3 shown; Text1/Text2 enabled; 金一封 caption
    };
    const Case cases[] = {
        {0, "01", 0, "算定方式を指定してください｡", false, true, true, true},
        {1, "0", 0, "算定方式を指定してください｡", false, true, false, false},
        {2, "1", 1, "算定方式を指定してください｡", false, true, true, false},
        {3, "", -1, "配分計算は必要ありません。", true, false, false, true},
        {4, "", -1, "配分計算は必要ありません。", true, false, false, false},  // no method: nothing to calculate
        {5, "01", 0, "この配分基準に対応する社員はいません。", true, true, true, true},
    };
    bonus::frmSHaibunjikkouK2 screen;
    open(screen);
    EXPECT_EQ(screen.windowTitle(), "配分計算");
    EXPECT_EQ(screen.width(), ui::twipsToPixels(7770));
    EXPECT_FALSE(child<QWidget>(&screen, "Frame3")->isVisible());
    clickRow(&screen, "DataList1", 0);
    for (const Case& c : cases) {
        // The rows are visited on one screen in sequence, so each case also shows that nothing of
        // the basis before it remains.
        clickRow(&screen, "DataList2", c.row);
        QString options;
        for (int m : {0, 1})
            if (child<QWidget>(&screen, QStringLiteral("Option1_%1").arg(m))->isVisible())
                options += QString::number(m);
        EXPECT_EQ(options, QString::fromLatin1(c.shownOptions)) << c.row;
        for (int m : {0, 1})
            EXPECT_EQ(child<QRadioButton>(&screen, QStringLiteral("Option1_%1").arg(m))->isChecked(), m == c.selected) << c.row;
        QLabel* status = child<QLabel>(&screen, "Label3");
        EXPECT_EQ(status->text(), QString::fromUtf8(c.status)) << c.row;
        EXPECT_EQ(status->palette().color(QPalette::WindowText) == QColor(Qt::red), c.red) << c.row;
        EXPECT_EQ(child<QWidget>(&screen, "Frame3")->isVisible(), c.budgets) << c.row;
        EXPECT_EQ(box(&screen, "Text1")->isEnabled(), c.budgetsEnabled) << c.row;
        // isHidden asks for the label's own state. isVisible would be false whenever Frame3 is
        // hidden and could not tell the two apart.
        EXPECT_EQ(child<QWidget>(&screen, "Label6_4")->isHidden(), !c.budgetsEnabled) << c.row;
        EXPECT_EQ(child<QWidget>(&screen, "Label7_0")->isHidden(), !c.entered) << c.row;
        // For 個人別計算 支給係数修正 stands in 計算's place.
        EXPECT_EQ(child<QWidget>(&screen, "Command1")->isVisible(), c.selected != 0) << c.row;
        EXPECT_EQ(child<QWidget>(&screen, "Command6")->isVisible(), c.selected == 0) << c.row;
        EXPECT_EQ(ui::runVars().AllocBasisCode, QString::number(c.row + 1)) << c.row;
    }
    // Every chosen basis has its budget row, the one without employees too.
    EXPECT_EQ(count("S実行予算"), 6);
    EXPECT_TRUE(messages.messages().empty());

    // 計算 refuses a basis without a method, and writes nothing.
    clickRow(&screen, "DataList2", 4);
    click(&screen, "Command1");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, "この処理は必要ありません。");
    EXPECT_EQ(messages.last().title, "確認");
    EXPECT_EQ(messages.last().icon, core::MsgIcon::Critical);
    // Counts cannot be negative, so a sum of 0 means that each of the three tables is empty.
    EXPECT_EQ(count("Sshikyuukeisuu") + count("S実行個人別計算決定") + count("S実行総額配分決定"), 0);
    EXPECT_EQ(cn->scalar("SELECT 金一封 FROM S配分基準対応社員 WHERE 社員Code = '000105'").toInt(), 100);
}

TEST_F(CalculationScreen, EveryButtonHoldsItsCaption) {
    bonus::frmSHaibunjikkouK2 screen;
    open(screen);
    // A button's size hint grows with its caption, so a hint wider than the button means that the
    // caption is cut off. Hidden buttons are measured as well.
    for (QPushButton* button : screen.findChildren<QPushButton*>())
        EXPECT_LE(button->sizeHint().width(), button->width()) << button->objectName().toStdString();
}

TEST_F(CalculationScreen, BudgetBoxesAreCheckedWhenLeft) {
    cn->exec("INSERT INTO S実行予算 (配分区分, 配分基準, 基準日, 予算総額, 総額配分予算) VALUES ('1', '1', ?, 50000, 20000)",
             {kBase});
    // Two employees at 1,500 make the 3,000 shown below, and the budget left is 50,000 − 3,000 =
    // 47,000. The 20,000 set aside for 総額配分 is not taken off.
    cn->exec("UPDATE S配分基準対応社員 SET 金一封 = 1500");  // summed again when the basis is chosen
    bonus::frmSHaibunjikkouK2 screen;
    open(screen);
    clickRow(&screen, "DataList1", 0);
    clickRow(&screen, "DataList2", 0);
    EXPECT_EQ(box(&screen, "Text1")->text(), "50,000");
    EXPECT_EQ(shown(&screen, "Label6_4"), "47,000");
    EXPECT_EQ(shown(&screen, "Label6_5"), "3,000");

    struct Case {
        const char* box;
        const char* text;
        const char* message;  // nullptr: accepted
        const char* after;
    };
    // The order matters, because each case starts from what the earlier ones left. Text2 holds
    // 20,000 at first, so an empty Text1 and 1,234 are too small while 50000 passes. Text2 then
    // refuses 60000 as more than 50,000. Once Text2 is emptied to 0, Text1 may go down to 10000,
    // which the first cases would have refused.
    const Case cases[] = {
        {"Text1", "", "総額配分予算以上を入力してください。", "0"},  // emptied, then compared
        // A pasted text arrives whole and is refused as it stands.
        {"Text1", "1.5万", "数字以外は許されません。 ", "1.5万"},
        {"Text1", "12a", "数字以外は許されません。 ", "12a"},
        {"Text1", "abc", "数字以外は許されません。 ", "abc"},
        {"Text1", "1-2", "数字以外は許されません。 ", "1-2"},
        {"Text1", "-1", "0～99,999,999,999円を入力してください。", "-1"},
        {"Text1", "100000000000", "0～99,999,999,999円を入力してください。", "100000000000"},
        {"Text1", "99999999999", nullptr, "99,999,999,999"},
        {"Text1", "99999999999999999999", "0～99,999,999,999円を入力してください。", "99999999999999999999"},
        {"Text1", "1,234", "総額配分予算以上を入力してください。", "1,234"},
        {"Text1", "50000", nullptr, "50,000"},
        {"Text2", "60000", "予算総額以下を入力してください。", "60000"},
        {"Text2", "", nullptr, "0"},
        {"Text1", "10000", nullptr, "10,000"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the single message counted below belongs to this entry.
        messages.clear();
        EXPECT_EQ(enter(&screen, c.box, QString::fromUtf8(c.text)), c.message == nullptr) << c.box << " " << c.text;
        // An accepted number comes back with separators, while a refused one stays as it was
        // pasted, apart from the empty text, which has become 0.
        EXPECT_EQ(box(&screen, c.box)->text(), QString::fromUtf8(c.after)) << c.text;
        if (c.message) {
            ASSERT_EQ(messages.messages().size(), 1u) << c.text;
            EXPECT_EQ(messages.last().text, QString::fromUtf8(c.message));
            EXPECT_EQ(messages.last().title, "入力エラー");
            EXPECT_EQ(QApplication::focusWidget(), box(&screen, c.box)) << c.text;
        } else {
            EXPECT_TRUE(messages.messages().empty()) << c.text;
        }
    }
    EXPECT_EQ(shown(&screen, "Label6_4"), "7,000");  // 10,000 − 3,000
    // A pasted text that is no number is refused by the press of 計算 too, and nothing is stored.
    const QString before = budgetRow();
    box(&screen, "Text2")->setFocus();
    // setText puts the text in directly, so the box holds something that no check has seen yet.
    box(&screen, "Text2")->setText("1..5");
    // The click goes to the window at that point and not straight to a widget, so Text2, which
    // still has the focus, is checked before the press takes effect.
    QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {},
                      child<QWidget>(&screen, "Command1")->mapTo(&screen, child<QWidget>(&screen, "Command1")->rect().center()));
    EXPECT_EQ(messages.last().text, "数字以外は許されません。 ");
    EXPECT_EQ(budgetRow(), before);
    EXPECT_EQ(count("S実行総額配分決定"), 0);
}

TEST_F(CalculationScreen, CalculationChangesTheTotalsShown) {
    bonus::frmSHaibunjikkouK2 screen;
    open(screen);
    clickRow(&screen, "DataList1", 0);
    clickRow(&screen, "DataList2", 0);
    click(&screen, "Option1_1");
    click(&screen, "Command1");  // no budget to divide
    EXPECT_EQ(messages.last().text, "総額配分予算を入力してください。");
    EXPECT_EQ(messages.last().title, "未入力");
    // Text1 has to come first: with a whole budget of 0, the 80,000 would be refused as exceeding
    // it.
    ASSERT_TRUE(enter(&screen, "Text1", "100000"));
    ASSERT_TRUE(enter(&screen, "Text2", "80000"));
    messages.clear();
    click(&screen, "Command1");
    EXPECT_EQ(messages.texts(), (QStringList{"『総額配分』を指定します。", "『総額配分』の処理を終了しました。"}));
    // The shares follow base amount A: 80,000 × 10,000 / 40,000 = 20,000 and 80,000 × 30,000 /
    // 40,000 = 60,000.
    EXPECT_EQ(shown(&screen, "Label6_1"), "80,000");  // 20,000 and 60,000
    EXPECT_EQ(shown(&screen, "Label6_5"), "80,000");
    EXPECT_EQ(ui::runVars().CalcMethodCode, "2");
    click(&screen, "Option1_0");
    EXPECT_FALSE(child<QWidget>(&screen, "Command1")->isVisible());
    // 計算 is hidden while 個人別計算 is selected, and opening the panel makes it available again.
    click(&screen, "Command6");  // the uniform panel of 1.000
    click(&screen, "Command1");
    // At a coefficient of 1.000 the base amounts pass through: 10,000 + 30,000 = 40,000.
    EXPECT_EQ(shown(&screen, "Label6_0"), "40,000");
    // 100,000 − 40,000 = 60,000. The 80,000 of 総額配分 is not taken off here, but it does count in
    // the total below: 40,000 + 80,000 = 120,000.
    EXPECT_EQ(shown(&screen, "Label6_4"), "60,000");
    EXPECT_EQ(shown(&screen, "Label6_5"), "120,000");
    EXPECT_EQ(budgetRow(), "100000/80000/40000/80000");
    EXPECT_EQ(ui::runVars().CalcMethodName, "個人別計算");
}

// Each box and label of an amount or a coefficient shows the largest value it can hold whole: the
// budgets up to 99,999,999,999, the totals to the end of the amount's range, the coefficients of
// the panel 999.999. With the largest budgets calculated, every digit of the totals is shown.
TEST_F(CalculationScreen, AmountsAndCoefficientsAreShownWholeAtTheirLargest) {
    bonus::frmSHaibunjikkouK2 screen;
    open(screen);
    const QString largestBudget = "99,999,999,999";
    // The raw value counts ten-thousandths, so the largest one, 9,223,372,036,854,775,807, is
    // 922,337,203,685,477.5807 and rounds up to …478 without decimals. The negative one is a
    // character longer because of its sign.
    const QString widestTotals[] = {core::formatNumber(core::Currency::fromRaw(std::numeric_limits<qint64>::max()), 0),
                                    core::formatNumber(core::Currency::fromRaw(-std::numeric_limits<qint64>::max()), 0)};
    EXPECT_EQ(widestTotals[1], "-922,337,203,685,478");
    for (const char* name : {"Text1", "Text2"})
        EXPECT_TRUE(holdsText(&screen, name, largestBudget));
    for (int i = 0; i < 6; ++i)
        for (const QString& total : widestTotals)
            EXPECT_TRUE(holdsText(&screen, QStringLiteral("Label6_%1").arg(i), total));
    // Both the labels and the boxes of the nine numbered places are tried. The single pair after
    // them has no number in its name.
    for (int i = 0; i < 9; ++i)
        for (const char* name : {"Label13_%1", "Text3_%1"})
            EXPECT_TRUE(holdsText(&screen, QString::fromUtf8(name).arg(i), "999.999"));
    for (const char* name : {"Label14", "Text4"})
        EXPECT_TRUE(holdsText(&screen, name, "999.999"));

    clickRow(&screen, "DataList1", 0);
    clickRow(&screen, "DataList2", 0);
    click(&screen, "Option1_1");
    ASSERT_TRUE(enter(&screen, "Text1", "99999999999"));
    // Text2 may equal Text1, so both boxes can stand at the limit together.
    ASSERT_TRUE(enter(&screen, "Text2", "99999999999"));
    click(&screen, "Command1");
    EXPECT_EQ(box(&screen, "Text1")->text(), largestBudget);
    // The exact quarters are 24,999,999,999.75 and 74,999,999,999.25. Rounded to whole yen, they
    // still add up to the budget.
    EXPECT_EQ(shown(&screen, "Label6_1"), largestBudget);  // 25,000,000,000 and 74,999,999,999
    for (int i = 0; i < 6; ++i) {
        QLabel* label = child<QLabel>(&screen, QStringLiteral("Label6_%1").arg(i));
        EXPECT_TRUE(holdsText(label, label->text()));
    }
}

TEST_F(CalculationScreen, AFailedCalculationLeavesScreenAndTablesAsTheyWere) {
    bonus::frmSHaibunjikkouK2 screen;
    open(screen);
    clickRow(&screen, "DataList1", 0);
    clickRow(&screen, "DataList2", 0);
    click(&screen, "Command6");
    click(&screen, "Command1");  // 個人別計算: 40,000
    // A calculation that went through would now give 100,000, so the 40,000 expected below can
    // only be the earlier result.
    cn->exec("UPDATE S実行個人別計算 SET 基礎額Ａ = 50000");
    // Created after the first calculation, which has to succeed. It stops the update of one
    // employee, so the other's may already be done and must be undone.
    cn->exec("CREATE TRIGGER refuse BEFORE UPDATE ON S配分基準対応社員 WHEN NEW.社員Code = '000002' "
             "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    // Taken before the boxes are filled: leaving a box does not store its budget, and the failed
    // calculation must not store it either.
    const QString before = budgetRow();
    ASSERT_TRUE(enter(&screen, "Text1", "777"));
    ASSERT_TRUE(enter(&screen, "Text2", "700"));
    messages.clear();
    click(&screen, "Command1");
    // The announcement and the cancellation. The message that reports the end is missing.
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_TRUE(messages.last().text.startsWith(QString::fromUtf8(core::kCancelledText)));
    EXPECT_EQ(messages.last().title, "取消");
    EXPECT_EQ(budgetRow(), before);
    EXPECT_EQ(shown(&screen, "Label6_0"), "40,000");
    EXPECT_EQ(box(&screen, "Text1")->text(), "777");  // as typed, for the next 計算
    EXPECT_EQ(box(&screen, "Text2")->text(), "700");
    // The label already uses the typed budget but the old result: 777 − 40,000 = −39,223.
    EXPECT_EQ(shown(&screen, "Label6_4"), "-39,223");
    EXPECT_EQ(cn->scalar("SELECT SUM(個人別計算) FROM S配分基準対応社員").toInt(), 40000);
    EXPECT_FALSE(cn->inTransaction());
}

TEST_F(CalculationScreen, TheListIsOfferedAfterACalculationAndForABasisWithoutOne) {
    basis("1", "2", "金一封のみ", "FFTF");
    member("000003", "2", 0);
    // The 7 is a leftover under a method this basis does not have. Preparing the list must clear
    // it, or the employee's amount would come to 5,007.
    cn->exec("UPDATE S配分基準対応社員 SET 金一封 = 5000, 総額配分 = 7 WHERE 社員Code = '000003'");
    std::vector<reports::RenderedReport> shown;
    QString caption;
    // Caption and pages are taken inside the handler, because the preview is lent to it for the
    // call.
    ui::ReportWindow::setShowHandler([&](const reports::ReportPreview& report) {
        caption = report.caption();
        shown.push_back(report.render());
    });
    // True when both buttons and the picture show together.
    const auto listButtons = [](QWidget* screen) {
        return child<QWidget>(screen, "Command4")->isVisible() && child<QWidget>(screen, "Command5")->isVisible() &&
               child<QWidget>(screen, "Image3")->isVisible();
    };
    bonus::frmSHaibunjikkouK2 screen;
    open(screen);
    EXPECT_EQ(child<QPushButton>(&screen, "Command5")->text(), "　Excel　に　データを送る");
    clickRow(&screen, "DataList1", 0);
    clickRow(&screen, "DataList2", 1);  // no calculation: offered at once, prepared on the way
    EXPECT_TRUE(listButtons(&screen));
    click(&screen, "Command4");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(caption, "賞与支給額");
    const reports::DrawnPage& page = shown.back().pages.at(0);
    EXPECT_EQ(page.bandsOf("Section4").at(0)->text("Label6"), "◆夏季／金一封のみ");
    ASSERT_EQ(page.detailCount(), 1);
    EXPECT_EQ(page.bandsOf("Section1").at(0)->text("Text7"), "5,000");  // 総額配分 zeroed
    EXPECT_EQ(cn->scalar("SELECT 総額配分 FROM S配分基準対応社員 WHERE 社員Code = '000003'").toInt(), 0);

    // This basis has a calculated method and no calculation yet, so the offer made for the basis
    // before it has to disappear.
    clickRow(&screen, "DataList2", 0);
    EXPECT_FALSE(listButtons(&screen));
    click(&screen, "Command6");
    // Text4 is the uniform coefficient of the panel. The 1.1 typed here returns in the list's
    // heading with three decimals.
    ASSERT_TRUE(enter(&screen, "Text4", "1.1"));
    click(&screen, "Command1");
    EXPECT_TRUE(listButtons(&screen));
    click(&screen, "Command4");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown.back().pages.at(0).bandsOf("Section4").at(0)->text("Label9"), "支給係数 = 1.100");
    EXPECT_EQ(shown.back().pages.at(0).detailCount(), 2);
    // Choosing a category withdraws the list, even when it is the same one as before.
    clickRow(&screen, "DataList1", 0);
    EXPECT_FALSE(listButtons(&screen));
}

TEST_F(CalculationScreen, AFailedPreparationIsTakenBackAndAnUnwritableSheetIsReported) {
    CapturedExports exports;
    bonus::frmSHaibunjikkouK2 screen;
    open(screen);
    clickRow(&screen, "DataList1", 0);
    clickRow(&screen, "DataList2", 0);
    click(&screen, "Command6");
    click(&screen, "Command1");
    messages.clear();
    // No preparation could produce −1 from these amounts, so it marks rows whose total was not
    // rewritten.
    cn->exec("UPDATE S配分基準対応社員 SET 金一封 = 10, 合計 = -1");
    cn->exec("CREATE TRIGGER refuse BEFORE UPDATE ON S配分基準対応社員 WHEN NEW.社員Code = '000002' "
             "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    bool previewed = false;
    ui::ReportWindow::setShowHandler([&](const reports::ReportPreview&) { previewed = true; });
    click(&screen, "Command4");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.last().text.startsWith(QString::fromUtf8(core::kCancelledText)));
    EXPECT_EQ(messages.last().title, "取消");
    EXPECT_FALSE(previewed);
    // The trigger stops 000002 alone, so two marked rows mean that the total of 000001 was put
    // back as well.
    EXPECT_EQ(count("S配分基準対応社員", "合計 = -1"), 2);
    cn->exec("DROP TRIGGER refuse");

    // An export folder that cannot be made: the layer's description, no file, the rows prepared.
    QFile blocker(exports.programFolder() + "/Export");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    messages.clear();
    click(&screen, "Command5");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.last().text.contains("フォルダ")) << messages.last().text.toStdString();
    EXPECT_TRUE(exports.opened().isEmpty());
    // The totals are committed before the export starts, so they stay in place although no file
    // was written.
    EXPECT_EQ(count("S配分基準対応社員", "合計 = 個人別計算 + 総額配分 + 金一封 + 特別加算金"), 2);
    // The wait cursor must be gone on the failing path too, or it would stay over the whole
    // application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // With the obstacle removed, the same screen exports at the next press, so the failure has
    // left nothing behind that blocks it.
    QFile::remove(exports.programFolder() + "/Export");
    click(&screen, "Command5");
    ASSERT_EQ(exports.opened().size(), 1);
    EXPECT_EQ(readSheet(exports.opened().first()).at("A1").value, "◆夏季／一般職");
}

}  // namespace
