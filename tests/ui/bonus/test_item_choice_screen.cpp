/*
 * Exercises the screen that offers the input items of a run: base amounts A and B, the coefficient
 * and the pay coefficient. Tests write the settings first, since the screen reads them while it is
 * built, then compare the buttons offered, the item code stored and the page opened. Closing is
 * tested as well: it asks whether to delete base amounts that no coefficient uses, and the answers
 * to these questions are queued before the screen closes.
 */
#include "support/ui/ScreenSupport.h"
#include "bonus/AllocationFixture.h"
#include "bonus/settings/AllocationSettings.h"
#include "ui/bonus/input/frmSSanteishitei2.h"
#include "ui/common/Shell.h"
#include "ui/common/Variables.h"

#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

using ItemChoice = AllocationFixture;


// The item choice for category 1 夏季 / basis 1 一般職, per-person calculation.
class ItemChoiceScreen : public AllocationFixture {
protected:
    // The screen takes its category, basis and method from these shared variables, so they are set
    // before a test builds one.
    void SetUp() override {
        AllocationFixture::SetUp();
        ui::RunVariables& r = ui::runVars();
        r.RunBaseDate = QStringLiteral("2024/6/30");
        r.AllocCategoryCode = QStringLiteral("1");
        r.AllocCategoryName = QStringLiteral("夏季");
        r.AllocBasisCode = QStringLiteral("1");
        r.AllocBasisName = QStringLiteral("一般職");
        r.CalcMethodCode = QStringLiteral("1");
        r.CalcMethodName = QStringLiteral("個人別計算");
    }
    // Adds a letter for a button that is shown and nothing for a hidden one: bKP means A is
    // missing, B is selected, and the coefficient and pay coefficient are offered.
    QString offeredOn(QWidget* screen) {
        QString s;
        for (int i = 0; i < 4; ++i) {
            auto* option = child<QRadioButton>(screen, QStringLiteral("Option1_%1").arg(i));
            if (option->isVisibleTo(screen))
                s += option->isChecked() ? QLatin1Char("abkp"[i]) : QLatin1Char("ABKP"[i]);
        }
        return s;
    }

    testing_support::ScriptedMessages messages;
    OpenedScreens opened;
};

TEST_F(ItemChoiceScreen, OffersTheModesItemsAndNamesTheChoiceInPanelFour) {
    baseAmount("1", "1", "1", "2", "1");
    coefficient("1", "1", "1", "01", "1", false, true);
    payCoefficient("1", "1", "1");
    {
        bonus::frmSSanteishitei2 screen;
        screen.show();
        EXPECT_EQ(screen.heading()->text(), "個人別計算");
        EXPECT_EQ(offeredOn(&screen), "bKP");  // lower case: selected
        EXPECT_EQ(ui::statusPanel(ui::PanelAllocation), "配分区分: 夏季／配分基準: 一般職");

        click(&screen, "Command1");
        // Item codes run one above the button index: Option1_1 gives 2 and Option1_3 gives 4.
        EXPECT_EQ(ui::runVars().InputItemCode, "2");
        EXPECT_EQ(opened.names(), QStringList{"frmSJikkou02"});  // the base-amount page
        click(&screen, "Option1_2");
        click(&screen, "Command1");
        EXPECT_EQ(ui::runVars().InputItemCode, "3");
        click(&screen, "Option1_3");
        click(&screen, "Command1");  // again, after coming back: the item of the moment
        EXPECT_EQ(ui::runVars().InputItemCode, "4");
        // The pay coefficient's page itself; a coefficient's kind is chosen first.
        EXPECT_EQ(opened.names(), (QStringList{"frmSJikkou02", "frmSJikkou03Sub", "frmSJikkou03"}));
        screen.close();  // the close box
        EXPECT_EQ(ui::statusPanel(ui::PanelAllocation), QString());
    }
    // The settings are unchanged, so the empty offer below comes from the mode flag alone.
    ui::runVars().CorrectionMode = true;
    bonus::frmSSanteishitei2 correction;
    correction.show();
    EXPECT_EQ(offeredOn(&correction), "");
    EXPECT_EQ(correction.heading()->text(), "一律金額・係数又は自動入力はありません。");
    click(&correction, "Command1");  // nothing to open
    // Still the code of the last press on the first screen.
    EXPECT_EQ(ui::runVars().InputItemCode, "4");
    click(&correction, "Command2");
    EXPECT_EQ(ui::statusPanel(ui::PanelAllocation), QString());
}

TEST_F(ItemChoiceScreen, WithoutCoefficientSettingsNothingIsOfferedInEitherMode) {
    // A base amount and a pay coefficient exist, yet neither is offered while there is no
    // coefficient.
    baseAmount("1", "1", "1", "1", "1");
    payCoefficient("1", "1", "1");
    for (bool correction : {false, true}) {
        ui::runVars().CorrectionMode = correction;
        bonus::frmSSanteishitei2 screen;
        EXPECT_EQ(offeredOn(&screen), "");
        EXPECT_EQ(screen.heading()->text(),
                  correction ? "一律金額・係数又は自動入力はありません。" : "実行時入力はありません。");
        messages.answer(core::MsgResult::No);  // the unused base amount A is offered for deletion
        screen.reject();
    }
}

TEST_F(ItemChoiceScreen, ClosingOffersUnusedBaseAmountsAThenBUntilDeleted) {
    baseAmount("1", "1", "1", "1", "2");
    baseAmount("1", "1", "1", "2", "3");
    coefficient("1", "1", "1", "01", "2", false, false);
    const QString askA = QStringLiteral("基礎額Ａを利用する係数の設定がありません。\n 基礎額Ａの設定データを削除しますか？");
    const QString askB = QStringLiteral("基礎額Ｂを利用する係数の設定がありません。\n 基礎額Ｂの設定データを削除しますか？");
    for (bool correction : {true, false}) {
        ui::runVars().CorrectionMode = correction;
        // One No for A and one for B; as No keeps the data, the second round meets the same two
        // questions.
        messages.answer(core::MsgResult::No);
        messages.answer(core::MsgResult::No);
        bonus::frmSSanteishitei2 screen;
        screen.show();
        click(&screen, "Command2");
    }
    EXPECT_EQ(messages.texts(), (QStringList{askA, askB, askA, askB}));
    EXPECT_EQ(messages.last().title, "削除の確認");
    EXPECT_EQ(messages.last().icon, core::MsgIcon::None);
    EXPECT_EQ(messages.last().buttons, core::MsgButtons::YesNo);
    EXPECT_EQ(count("S基礎額設定"), 2);

    messages.clear();
    // A is refused and B accepted, so the answers are queued in the order of the questions.
    messages.answer(core::MsgResult::No);
    messages.answer(core::MsgResult::Yes);
    {
        bonus::frmSSanteishitei2 screen;
        screen.show();
        screen.close();
    }
    // The three counts are added so that a single leftover row, in the setting or in either detail
    // table, fails the test.
    EXPECT_EQ(count("S基礎額設定", "処理区分 = '2'") + count("S基礎額基本給", "処理区分 = '2'") +
                  count("S基礎額手当", "処理区分 = '2'"),
              0);
    // A was refused and must survive the deletion of B.
    EXPECT_EQ(count("S基礎額設定", "処理区分 = '1'"), 1);
}

TEST_F(ItemChoiceScreen, FailedDeletionIsReportedAndTheScreenStillCloses) {
    baseAmount("1", "1", "1", "1", "1");
    coefficient("1", "1", "1", "01", "1", false, false);
    // Deleting a base amount also has to clear this detail table, so dropping it makes the
    // deletion fail.
    cn->exec("DROP TABLE S基礎額手当");
    bonus::frmSSanteishitei2 screen;
    screen.show();
    click(&screen, "Command2");  // Yes by default
    // Compares the first line only, which is the fixed text for a cancelled operation.
    EXPECT_EQ(messages.last().text.section(QLatin1Char('\n'), 0, 0), QString::fromUtf8(core::kCancelledText));
    EXPECT_EQ(messages.last().title, QString::fromUtf8(core::kCancelledTitle));
    // The setting row is still there, so a failed deletion does not leave the base amount half
    // removed.
    EXPECT_EQ(count("S基礎額設定"), 1);
    EXPECT_FALSE(screen.isVisible());
}

}  // namespace
