/*
 * Tests the calculation screen and its simulation panel, where pay coefficients are shown and
 * corrected before a run. A test chooses a category and basis by name, presses Command6 to open
 * the panel or meet a refusal, types coefficients, and starts the calculation with Command1;
 * results are read back from Sshikyuukeisuu. The fixture opens the company and sets the run date
 * before the screen is built, and SetUp then waits for the window to become active because the
 * field checks work on the focused box.
 */
#include "support/ui/ScreenSupport.h"
#include "ui/bonus/calc/frmSHaibunjikkouK2.h"
#include "ui/common/InputAids.h"
#include "ui/common/Placement.h"
#include "ui/common/Variables.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// The simulation panel on the demonstration company's run of 2024/12/10.
class PayPanelScreen : public ::testing::Test {
protected:
    void SetUp() override {
        screen.show();
        screen.activateWindow();
        // A widget has the application's focus only while its window is active, so a window that
        // never activates stops the test here and not in some later check.
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &screen; }, 2000));
    }
    // Chooses a category and a basis by their names.
    void choose(const QString& category, const QString& basis) {
        clickRow(&screen, "DataList1", row("DataList1", category));
        clickRow(&screen, "DataList2", row("DataList2", basis));
    }
    // A missing name records a failure and gives -1. A duplicate name fails as well, though its
    // first match is still returned.
    int row(const char* list, const QString& text) {
        const QList<QListWidgetItem*> items = child<QListWidget>(&screen, list)->findItems(text, Qt::MatchExactly);
        EXPECT_EQ(items.size(), 1) << text.toStdString();
        return items.isEmpty() ? -1 : child<QListWidget>(&screen, list)->row(items.first());
    }
    // Looks for an edit box of that name first and falls back to a label, so one call reads both
    // kinds of field.
    QString text(const QString& name) {
        if (auto* box = screen.findChild<QLineEdit*>(name))
            return box->text();
        return child<QLabel>(&screen, name)->text();
    }
    bool shown(const QString& name) { return child<QWidget>(&screen, name)->isVisible(); }
    // The focus is set first because the check works on the focused field. It returns true when
    // the value is accepted, and may rewrite the text, for example 1.5 to 1.500.
    bool enter(const QString& name, const QString& value) {
        QLineEdit* box = child<QLineEdit>(&screen, name);
        box->setFocus();
        box->setText(value);
        return ui::InputAids::of(&screen)->checkFocusedField();
    }
    QVariant storedUniform(const char* category, const char* basis) {
        return db::sharedConnection().scalar("SELECT 一律係数 FROM Sshikyuukeisuu WHERE 基準日 = '2024-12-10' "
                                             "AND 配分区分 = ? AND 配分基準 = ?",
                                             {category, basis});
    }

    // The company open on the shared connection, with the run's date, before the screen is made.
    struct OpenRun {
        explicit OpenRun(const TempCompany& c) {
            db::sharedConnection().open(c.files());
            ui::runVars().RunBaseDate = QStringLiteral("2024/12/10");
        }
    };

    // The order of these members matters: C++ builds them from top to bottom and destroys them in
    // reverse. The screen comes last, so it finds the open company, the run date and the message
    // recorder in place, and it is gone before they are.
    TempCompany company{60};
    OpenRun run{company};
    ScriptedMessages messages;
    bonus::frmSHaibunjikkouK2 screen;
};

TEST_F(PayPanelScreen, UniformPanelKeepsTheValueUsedByTheCalculation) {
    choose("管理職", "管理職");
    EXPECT_TRUE(shown("Command6"));
    EXPECT_FALSE(shown("Command1"));
    click(&screen, "Command6");
    EXPECT_TRUE(screen.panelOpen());
    // The open panel shows in the screen's width; the constant is in twips and has to be converted
    // before it is compared with pixels.
    EXPECT_EQ(screen.width(), ui::twipsToPixels(11055));
    EXPECT_TRUE(shown("Command1"));
    EXPECT_FALSE(shown("Command6"));
    EXPECT_EQ(text("Label14"), "1.200");
    // Label14 shows the coefficient of the setting and Text4 the one to calculate with; here they
    // still agree.
    EXPECT_EQ(text("Text4"), "1.200");
    EXPECT_FALSE(shown("Text3_0"));
    // Pasted texts reach the box whole; its check refuses them as they stand.
    for (const auto& [pasted, message] : {std::pair{"1.5倍", "数字以外は許されません。 "},
                                          std::pair{"-1", "0.000～999.999を入力してください。"}}) {
        messages.clear();
        QLineEdit* box = child<QLineEdit>(&screen, "Text4");
        box->setFocus();
        // With the old value selected, the paste replaces it instead of adding to it.
        box->selectAll();
        QApplication::clipboard()->setText(QString::fromUtf8(pasted));
        box->paste();
        EXPECT_FALSE(ui::InputAids::of(&screen)->checkFocusedField()) << pasted;
        // A refused text stays in the box, and the focus with it, so the user can correct it.
        EXPECT_EQ(text("Text4"), QString::fromUtf8(pasted));
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.last().text, QString::fromUtf8(message));
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
    ASSERT_TRUE(enter("Text4", "1.5"));
    EXPECT_EQ(text("Text4"), "1.500");
    click(&screen, "Command1");
    EXPECT_EQ(messages.last().text, "『個人別計算』の処理を終了しました。");
    // Codes 02 and 01 stand for the 管理職 category and basis chosen above.
    EXPECT_DOUBLE_EQ(storedUniform("02", "01").toDouble(), 1.5);

    click(&screen, "Option1_1");  // another method closes the panel
    EXPECT_FALSE(screen.panelOpen());
    click(&screen, "Option1_0");
    click(&screen, "Command6");
    // After reopening the two differ: the setting is still 1.200, while the box starts from the
    // 1.500 stored by the calculation.
    EXPECT_EQ(text("Label14"), "1.200");
    EXPECT_EQ(text("Text4"), "1.500");
}

// The panel is open exactly while the screen is its width: a user's resize must not close it behind
// the values it shows.
TEST_F(PayPanelScreen, TheScreenKeepsItsWidthSoTheOpenPanelApplies) {
    const int narrow = screen.width();
    // Tried here with the panel closed and again below with it open, since the width has to hold
    // in both states.
    screen.resize(narrow + 80, screen.height() + 40);
    EXPECT_EQ(screen.width(), narrow);
    choose("管理職", "管理職");
    click(&screen, "Command6");
    ASSERT_TRUE(enter("Text4", "1.5"));
    screen.resize(screen.width() + 80, screen.height() + 40);
    EXPECT_TRUE(screen.panelOpen());
    click(&screen, "Command1");
    EXPECT_EQ(messages.last().text, "『個人別計算』の処理を終了しました。");
    EXPECT_DOUBLE_EQ(storedUniform("02", "01").toDouble(), 1.5);
}

TEST_F(PayPanelScreen, EachSettingOfTheDemonstrationCompany) {
    choose("一般社員", "一般・個人別計算");  // by grade, with the evaluation coefficient
    click(&screen, "Command6");
    EXPECT_EQ(messages.last().text, "評価係数を設定する場合は、支給係数の設定方法に\n「評価別係数」を選ばないでください。\n"
                                    "このまま計算すると評価を２重に乗じてしまいます。");
    EXPECT_EQ(messages.last().icon, core::MsgIcon::Critical);
    EXPECT_FALSE(screen.panelOpen());
    // The simulation is refused, but the calculation is offered all the same.
    EXPECT_TRUE(shown("Command1"));

    choose("契約・嘱託", "契約・嘱託一律");  // entered at run time
    click(&screen, "Command6");
    EXPECT_EQ(messages.last().text, "支給係数は実行時入力です。\nシミュレーションは行いません。");
    EXPECT_EQ(messages.last().icon, core::MsgIcon::Information);
    EXPECT_FALSE(screen.panelOpen());
    EXPECT_TRUE(shown("Command1"));

    choose("管理職", "管理職・評価別支給");  // by grade
    click(&screen, "Command6");
    EXPECT_TRUE(screen.panelOpen());
    const char* const grades[][2] = {{"S", "1.500"}, {"A", "1.200"}, {"B", "1.000"}, {"C", "0.850"}, {"D", "0.700"}};
    // Nine places serve five grades here: places 0 to 4 are filled, and 5 to 8 have empty labels
    // and a hidden box.
    for (int i = 0; i < 9; ++i) {
        const bool filled = i < 5;
        EXPECT_EQ(text(QStringLiteral("Label12_%1").arg(i)), filled ? grades[i][0] : "") << i;
        EXPECT_EQ(text(QStringLiteral("Label13_%1").arg(i)), filled ? grades[i][1] : "") << i;
        EXPECT_EQ(text(QStringLiteral("Text3_%1").arg(i)), filled ? grades[i][1] : "") << i;
        EXPECT_EQ(shown(QStringLiteral("Text3_%1").arg(i)), filled) << i;
    }
    EXPECT_FALSE(shown("Text4"));
    // The coefficient boxes are checked when left.
    const char* const range = "0.000～999.999を入力してください。";
    // All are typed into the box of grade A, whose setting is 1.200. A blank becomes 1.000 and not
    // the old value, 12.3456 is rounded to three decimals, and 999.9991 is refused although
    // rounding would bring it down to 999.999.
    const struct {
        const char* typed;
        const char* message;  // nullptr: accepted
        const char* after;
    } entries[] = {{"", nullptr, "1.000"},          {"0", nullptr, "0.000"},   {"999.999", nullptr, "999.999"},
                   {"1.2.3", "数字以外は許されません。 ", "1.2.3"}, {"999.9991", range, "999.9991"},
                   {"1234.5", range, "1234.5"},     {"12.3456", nullptr, "12.346"}};
    for (const auto& e : entries) {
        messages.clear();
        EXPECT_EQ(enter("Text3_1", e.typed), e.message == nullptr) << e.typed;
        EXPECT_EQ(text("Text3_1"), e.after) << e.typed;
        // For an accepted entry the joined text must be empty, which also proves that no message
        // appeared.
        EXPECT_EQ(messages.texts().join(""), QString::fromUtf8(e.message ? e.message : "")) << e.typed;
    }
    // The panel's state holds the rounded value, not the 12.3456 that was typed.
    EXPECT_EQ(screen.panelState().grades.at(1).corrected, 12.346);
}

TEST_F(PayPanelScreen, AfterTheRunTimeMessageTheSettingsUniformCoefficientIsStored) {
    choose("管理職", "管理職");
    click(&screen, "Command6");
    ASSERT_TRUE(enter("Text4", "1.7"));  // typed, never calculated
    // With the old row gone, the value read at the end can only have been written by the
    // calculation below.
    db::sharedConnection().exec("DELETE FROM Sshikyuukeisuu WHERE 配分区分 = '03'");
    choose("契約・嘱託", "契約・嘱託一律");
    click(&screen, "Command6");
    click(&screen, "Command1");
    EXPECT_EQ(messages.last().text, "『個人別計算』の処理を終了しました。");
    EXPECT_DOUBLE_EQ(storedUniform("03", "01").toDouble(), 1.0);  // the setting's, not 1.7
    // The typed 1.7 was never calculated, so 管理職 keeps the value it had in the run.
    EXPECT_DOUBLE_EQ(storedUniform("02", "01").toDouble(), 1.2);
}

}  // namespace
