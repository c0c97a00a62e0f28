#include "AllocationFixture.h"
#include "bonus/settings/AllocationSettings.h"
#include "ui/bonus/input/frmSSanteishitei2.h"
#include "ui/common/Shell.h"
#include "ui/common/Variables.h"

#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using ItemChoice = AllocationFixture;

// "ABKP": base amount A, base amount B, coefficient, pay coefficient.
QString offered(const bonus::InputItems& items) {
    QString s;
    for (int i = 0; i < bonus::kInputItemCount; ++i)
        if (items[i])
            s += QLatin1Char("ABKP"[i]);
    return s;
}

TEST_F(ItemChoice, OfferedItemsBySettingModeAndMethod) {
    // Each case is one basis of category "1" with settings for method m; "" means no row.
    struct Case {
        const char* name;
        const char* baseA;       // 設定方法 of base amount A
        const char* baseB;       // of base amount B
        const char* inputKinds;  // 入力区分Code of its coefficient rows, one character each
        const char* pay;         // 設定方法 of the pay coefficient
        const char* runTime1;    // offered for run-time input, method "1"
        const char* correction1;
        const char* runTime2;  // method "2"
        const char* correction2;
    };
    const Case cases[] = {
        {"no coefficient rows", "1", "2", "", "1", "", "", "", ""},
        {"all entered at run time", "1", "1", "1", "1", "ABKP", "", "ABK", ""},
        {"all filled otherwise", "2", "3", "2", "2", "", "ABKP", "", "ABK"},
        {"only B entered", "", "1", "2", "", "B", "K", "B", "K"},
        {"pay coefficient by grade", "1", "", "1", "3", "AK", "P", "AK", ""},
        {"both input kinds", "1", "2", "12", "1", "AKP", "BK", "AK", "BK"},
        {"unknown input kind", "1", "2", "3", "1", "AP", "B", "A", "B"},
    };
    int basisCode = 0;
    for (const Case& c : cases) {
        const QString b = QString::number(++basisCode);
        for (const char* m : {"1", "2"}) {
            if (*c.baseA)
                baseAmount("1", b, m, "1", c.baseA);
            if (*c.baseB)
                baseAmount("1", b, m, "2", c.baseB);
            int kind = 0;
            for (const char* k = c.inputKinds; *k; ++k)
                coefficient("1", b, m, QStringLiteral("%1").arg(++kind, 2, 10, QLatin1Char('0')), QString(QLatin1Char(*k)));
        }
        if (*c.pay)
            payCoefficient("1", b, c.pay);

        EXPECT_EQ(offered(bonus::availableInputItems(*cn, {"1", b, "1"}, false)), c.runTime1) << c.name;
        EXPECT_EQ(offered(bonus::availableInputItems(*cn, {"1", b, "1"}, true)), c.correction1) << c.name;
        EXPECT_EQ(offered(bonus::availableInputItems(*cn, {"1", b, "2"}, false)), c.runTime2) << c.name;
        EXPECT_EQ(offered(bonus::availableInputItems(*cn, {"1", b, "2"}, true)), c.correction2) << c.name;
    }
}

TEST_F(ItemChoice, FirstOfferedItemIsSelected) {
    EXPECT_EQ(bonus::firstInputItem({false, true, true, false}), bonus::BaseAmountB);
    EXPECT_EQ(bonus::firstInputItem({false, false, false, true}), bonus::PayCoefficient);
    EXPECT_EQ(bonus::firstInputItem({}), -1);
}

TEST_F(ItemChoice, BaseAmountIsUnusedWhenNoCoefficientOfAnyInputKindMultipliesIt) {
    const bonus::SettingKey key{"1", "1", "1"};
    baseAmount("1", "1", "1", "1", "2");
    baseAmount("1", "1", "1", "2", "1");
    coefficient("1", "1", "1", "01", "2", /*A*/ true, /*B*/ false);  // automatic input counts too
    EXPECT_FALSE(bonus::baseAmountUnused(*cn, key, "1"));
    EXPECT_TRUE(bonus::baseAmountUnused(*cn, key, "2"));
    // Without its own base-amount setting there is nothing to offer.
    EXPECT_FALSE(bonus::baseAmountUnused(*cn, {"1", "1", "2"}, "2"));
}

TEST_F(ItemChoice, DeletionRemovesTheSlotFromTheThreeTablesOnly) {
    baseAmount("1", "1", "1", "1", "1");
    baseAmount("1", "1", "1", "2", "1");
    baseAmount("1", "1", "2", "2", "1");  // the other method
    bonus::deleteBaseAmountSetting(*cn, {"1", "1", "1"}, "2");
    for (const char* table : {"S基礎額設定", "S基礎額基本給", "S基礎額手当"}) {
        const QString t = QString::fromUtf8(table);
        EXPECT_EQ(count(t, "算定方式 = '1' AND 処理区分 = '2'"), 0) << table;
        EXPECT_EQ(count(t), 2) << table;
    }
}

TEST_F(ItemChoice, FailedDeletionLeavesEveryRow) {
    baseAmount("1", "1", "1", "1", "1");
    cn->exec("DROP TABLE S基礎額手当");  // the last of the three deletes fails
    EXPECT_THROW(bonus::deleteBaseAmountSetting(*cn, {"1", "1", "1"}, "1"), db::DbError);
    EXPECT_EQ(count("S基礎額設定"), 1);
    EXPECT_EQ(count("S基礎額基本給"), 1);
    EXPECT_FALSE(cn->inTransaction());
}

// The item choice for category 1 夏季 / basis 1 一般職, per-person calculation.
class ItemChoiceScreen : public AllocationFixture {
protected:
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
        EXPECT_EQ(ui::runVars().InputItemCode, "2");
        EXPECT_EQ(opened.names(), QStringList{"frmSJikkou02"});  // the base-amount page
        click(&screen, "Option1_3");
        click(&screen, "Command1");  // again, after coming back: the item of the moment
        EXPECT_EQ(ui::runVars().InputItemCode, "4");
        screen.close();  // the close box
        EXPECT_EQ(ui::statusPanel(ui::PanelAllocation), QString());
    }
    ui::runVars().CorrectionMode = true;
    bonus::frmSSanteishitei2 correction;
    correction.show();
    EXPECT_EQ(offeredOn(&correction), "");
    EXPECT_EQ(correction.heading()->text(), "一律金額・係数又は自動入力はありません。");
    click(&correction, "Command1");  // nothing to open
    EXPECT_EQ(ui::runVars().InputItemCode, "4");
    click(&correction, "Command2");
    EXPECT_EQ(ui::statusPanel(ui::PanelAllocation), QString());
}

TEST_F(ItemChoiceScreen, WithoutCoefficientSettingsNothingIsOfferedInEitherMode) {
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
    messages.answer(core::MsgResult::No);
    messages.answer(core::MsgResult::Yes);
    {
        bonus::frmSSanteishitei2 screen;
        screen.show();
        screen.close();
    }
    EXPECT_EQ(count("S基礎額設定", "処理区分 = '2'") + count("S基礎額基本給", "処理区分 = '2'") +
                  count("S基礎額手当", "処理区分 = '2'"),
              0);
    EXPECT_EQ(count("S基礎額設定", "処理区分 = '1'"), 1);
}

TEST_F(ItemChoiceScreen, FailedDeletionIsReportedAndTheScreenStillCloses) {
    baseAmount("1", "1", "1", "1", "1");
    coefficient("1", "1", "1", "01", "1", false, false);
    cn->exec("DROP TABLE S基礎額手当");
    bonus::frmSSanteishitei2 screen;
    screen.show();
    click(&screen, "Command2");  // Yes by default
    EXPECT_EQ(messages.last().text, QString::fromUtf8(core::kCancelledText));
    EXPECT_EQ(messages.last().title, QString::fromUtf8(core::kCancelledTitle));
    EXPECT_EQ(count("S基礎額設定"), 1);
    EXPECT_FALSE(screen.isVisible());
}

}  // namespace
