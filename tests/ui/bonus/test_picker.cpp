#include "support/ui/ScreenSupport.h"
#include "bonus/AllocationFixture.h"
#include "ui/bonus/picker/AllocationPicker.h"
#include "bonus/settings/AllocationSettings.h"
#include "ui/bonus/input/frmSSanteishikiSub.h"
#include "ui/bonus/input/frmSSanteishitei.h"
#include "ui/bonus/auto/frmSHaibunjikkouK.h"
#include "ui/bonus/calc/frmSHaibunjikkouK2.h"
#include "ui/bonus/check/frmSJCheck.h"
#include "ui/common/Variables.h"

#include <QLabel>
#include <QRadioButton>

#include <QTest>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Category "1" 夏季 with bases 一般職 (per person and total, employees), 嘱託 (lump sum only,
// employees) and 役員 (every method, nobody on the base date); category "2" 冬季 without bases.
class PickerScreen : public AllocationFixture {
protected:
    void SetUp() override {
        AllocationFixture::SetUp();
        ui::runVars().RunBaseDate = QStringLiteral("2024/6/30");
        const QDate base(2024, 6, 30);
        category("1", "夏季");
        category("2", "冬季");
        basis("1", "1", "一般職", "TTFF");
        basis("1", "2", "嘱託", "FFTF");
        basis("1", "3", "役員", "TTTT");
        assigned("000001", "1", "1", base);
        assigned("000002", "1", "2", base);
        assigned("000003", "1", "3", QDate(2023, 12, 10));
    }
    QString shownOptions(QWidget* screen) {
        QString s;
        for (int m = 0; m < 4; ++m)
            s += child<QRadioButton>(screen, QStringLiteral("Option1_%1").arg(m))->isVisibleTo(screen) ? 'T' : 'F';
        return s;
    }
    QString status(QWidget* screen) { return child<QLabel>(screen, "Label3")->text(); }
    QString runChoice() {
        const ui::RunVariables& r = ui::runVars();
        return QStringList{r.AllocCategoryCode, r.AllocCategoryName, r.AllocBasisCode, r.AllocBasisName,
                           r.CalcMethodCode, r.CalcMethodName}
            .join(QLatin1Char('|'));
    }

    testing_support::ScriptedMessages messages;
    OpenedScreens opened;
};

TEST_F(PickerScreen, MethodPickerRefusesInOrderAndHandsOnTheChoice) {
    bonus::frmSSanteishitei screen;
    screen.show();
    EXPECT_FALSE(child<QWidget>(&screen, "DataList2")->isVisible());
    EXPECT_FALSE(child<QWidget>(&screen, "Frame1")->isVisible());

    click(&screen, "Command1");                          // nothing chosen
    clickRow(&screen, "DataList1", 1);                   // 冬季: an empty basis list
    clickRow(&screen, "DataList2", -1);
    click(&screen, "Command1");
    EXPECT_EQ(runChoice(), "2|冬季||||");                // copied before the check

    clickRow(&screen, "DataList1", 0);
    clickRow(&screen, "DataList2", 2);  // 役員: nobody on the base date
    EXPECT_EQ(status(&screen), bonus::AllocationPicker::noEmployeesText());
    EXPECT_EQ(shownOptions(&screen), "TTTT");
    click(&screen, "Command1");

    clickRow(&screen, "DataList2", 1);  // 嘱託: 金一封 only, nothing chosen
    EXPECT_EQ(shownOptions(&screen), "FFTF");
    EXPECT_EQ(screen.picker()->selectedMethod(), -1);
    const size_t before = messages.messages().size();
    click(&screen, "Command1");
    EXPECT_EQ(messages.messages().size(), before);
    click(&screen, "Option1_2");
    click(&screen, "Command1");  // opens the lump-sum page at once, without a confirmation
    EXPECT_EQ(runChoice(), "1|夏季|2|嘱託|3|");  // the method's name is kept for methods 1 and 2 only
    EXPECT_EQ(messages.messages().size(), before);

    clickRow(&screen, "DataList2", 0);  // 一般職
    EXPECT_EQ(shownOptions(&screen), "TTFF");
    EXPECT_EQ(status(&screen), QStringLiteral("算定方式を指定してください｡"));
    click(&screen, "Option1_1");
    click(&screen, "Command1");
    EXPECT_EQ(opened.names(), (QStringList{"frmSJikkou01", "frmSSanteishitei2"}));
    EXPECT_EQ(runChoice(), "1|夏季|1|一般職|2|総額配分");

    // Another category refills the bases only; the options and status line stay.
    clickRow(&screen, "DataList1", 1);
    EXPECT_EQ(shownOptions(&screen), "TTFF");
    click(&screen, "Command1");

    struct Expected {
        const char* text;
        const char* title;
        core::MsgIcon icon;
    };
    const Expected expected[] = {
        {"配分区分を指定してください。", "配分区分指定の確認", core::MsgIcon::Critical},
        {"設定した配分基準はありません。", "未設定", core::MsgIcon::Information},
        {"配分基準を指定してください。", "配分基準指定の確認", core::MsgIcon::Critical},
        {"この処理は必要ありません。", "確認", core::MsgIcon::Critical},
        {"『総額配分』を指定します。", "算定方式指定の確認", core::MsgIcon::None},
        {"配分基準を指定してください。", "配分基準指定の確認", core::MsgIcon::Critical},
    };
    ASSERT_EQ(messages.messages().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const core::Message& m = messages.messages()[i];
        EXPECT_EQ(m.text, QString::fromUtf8(expected[i].text)) << i;
        EXPECT_EQ(m.title, QString::fromUtf8(expected[i].title)) << i;
        EXPECT_EQ(m.icon, expected[i].icon) << i;
        EXPECT_EQ(m.buttons, core::MsgButtons::Ok) << i;
    }

    click(&screen, "Command2");  // 閉じる empties the basis only
    EXPECT_EQ(runChoice(), "2|冬季|||2|総額配分");
}

TEST_F(PickerScreen, BasisPickerConfirmsCategoryAndBasisAndLeavesTheMethod) {
    ui::runVars().CalcMethodCode = QStringLiteral("1");
    bonus::frmSSanteishikiSub screen;
    screen.show();
    EXPECT_TRUE(child<QWidget>(&screen, "Label3")->isVisible());
    EXPECT_EQ(screen.findChild<QWidget*>("Frame1"), nullptr);

    clickRow(&screen, "DataList1", 0);
    clickRow(&screen, "DataList2", 2);
    EXPECT_EQ(status(&screen), bonus::AllocationPicker::noEmployeesText());
    click(&screen, "Command1");
    clickRow(&screen, "DataList2", 1);  // a lump-sum basis is fine here
    EXPECT_EQ(status(&screen), QString());
    click(&screen, "Command1");

    EXPECT_EQ(messages.texts(), (QStringList{"この処理は必要ありません。", "『夏季／嘱託』を指定します。"}));
    EXPECT_EQ(messages.last().title, QStringLiteral("配分基準指定の確認"));
    EXPECT_EQ(opened.names(), QStringList{"frmSJikkou04Sub"});
    EXPECT_EQ(runChoice(), "1|夏季|2|嘱託|1|");
}

// Down in a list where nothing is chosen chooses its first row, as a click there would.
TEST_F(PickerScreen, DownInAListWithoutAChoiceChoosesItsFirstRow) {
    bonus::frmSSanteishitei screen;
    screen.show();
    clickRow(&screen, "DataList1", 0);
    auto* bases = child<bonus::PickerList>(&screen, "DataList2");
    bases->setFocus();
    QTest::keyClick(bases, Qt::Key_Down);
    EXPECT_EQ(bases->selectedText(), QStringLiteral("一般職"));
    EXPECT_EQ(shownOptions(&screen), "TTFF");  // the basis is taken as chosen
    QTest::keyClick(bases, Qt::Key_Down);
    EXPECT_EQ(bases->selectedText(), QStringLiteral("嘱託"));
}

// A Null method flag matches no combination of True and False on the pickers: both options are
// offered with 個人別計算 chosen. The calculation screen counts it as a method not used.
TEST_F(PickerScreen, ANullMethodFlagOffersEveryOptionOnThePickers) {
    basis("1", "4", "未設定あり", "TTFF");
    cn->exec("UPDATE S配分基準 SET 個人別計算 = NULL WHERE Code = '4'");
    assigned("000004", "1", "4", QDate(2024, 6, 30));
    const auto offered = [this](QWidget* screen) {
        clickRow(screen, "DataList1", 0);
        clickRow(screen, "DataList2", 3);
        QString shown;
        for (int m : {0, 1}) {
            auto* option = child<QRadioButton>(screen, QStringLiteral("Option1_%1").arg(m));
            shown += !option->isVisibleTo(screen) ? '-' : option->isChecked() ? 'X' : 'O';
        }
        return shown + " " + status(screen);
    };
    bonus::frmSHaibunjikkouK autoInput;
    bonus::frmSJCheck check;
    bonus::frmSSanteishitei itemChoice;
    bonus::frmSHaibunjikkouK2 calculation;
    EXPECT_EQ(offered(&autoInput), "XO 算定方式を指定してください｡");
    EXPECT_EQ(offered(&check), "XO 算定方式を指定してください｡");
    EXPECT_EQ(offered(&itemChoice), "XO 算定方式を指定してください｡");
    EXPECT_EQ(offered(&calculation), "-X 算定方式を指定してください｡");
    EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
