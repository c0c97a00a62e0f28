/*
 * Tests two menus: one that holds the rounding unit and mode of a base date and starts the
 * calculation, and one that leads to it after a data take-in. Loading the execution menu reads the
 * row in Tanka_hasuu or creates it, later choices stay on the screen, and the calculation button
 * stores them before the next screen opens. Opened screens are recorded by name, and the mode
 * flags and the status panel are read from shared state.
 */
#include "support/ui/ScreenSupport.h"
#include "bonus/AllocationFixture.h"
#include "bonus/settings/RoundingSetting.h"
#include "ui/bonus/menus/frmMenuSJikkou.h"
#include "ui/bonus/menus/frmMenuSSyouyo.h"
#include "ui/common/Shell.h"
#include "ui/common/Variables.h"

#include <QButtonGroup>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {


class ExecutionMenu : public AllocationFixture {
protected:
    void SetUp() override {
        AllocationFixture::SetUp();
        ui::runVars().RunBaseDate = QStringLiteral("2024/6/30");
        ui::setStatusPanel(ui::PanelRunContext, QStringLiteral("配分実行基準日: 2024年6月30日"));
    }
    // Joins the unit and the rounding mode into one text, so unit 3 with mode 2 reads 32. In SQL a
    // NULL in either column would make the whole result NULL.
    QString stored(const QString& date = QStringLiteral("2024-06-30")) {
        return cn->scalar("SELECT 単価 || 端数処理 FROM Tanka_hasuu WHERE 基準日 = ? ORDER BY ID", {date}).toString();
    }
    void calculate(bonus::frmMenuSJikkou& menu) { click(&menu, "Command7"); }

    testing_support::ScriptedMessages messages;
    OpenedScreens opened;
};

TEST_F(ExecutionMenu, StoredCodesChooseTheirButtons) {
    struct Case {
        const char* unit;
        const char* mode;
        int unitButton;
        int modeButton;
    };
    // checkedId is -1 when no button is chosen: unit 7 and mode 3 have no button, and an empty
    // code chooses none. The groups are independent, as unit 4 with an empty mode shows.
    const Case cases[] = {{"0", "0", 0, 0}, {"3", "2", 3, 2}, {"4", "", 4, -1}, {"7", "3", -1, -1}, {"", "1", -1, 1}};
    for (const Case& c : cases) {
        // Clears the previous case, so the new menu can read nothing but the current codes.
        cn->exec("DELETE FROM Tanka_hasuu");
        cn->exec("INSERT INTO Tanka_hasuu (単価, 端数処理, 基準日) VALUES (?, ?, '2024-06-30')", {c.unit, c.mode});
        bonus::frmMenuSJikkou menu;
        EXPECT_EQ(menu.unitGroup()->checkedId(), c.unitButton) << c.unit;
        EXPECT_EQ(menu.roundingGroup()->checkedId(), c.modeButton) << c.mode;
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ExecutionMenu, ChoiceIsStoredOnlyByTheCalculation) {
    {
        bonus::frmMenuSJikkou menu;
        menu.show();
        EXPECT_EQ(stored(), "00");  // the missing row, created on loading
        EXPECT_EQ(menu.unitGroup()->checkedId(), 0);
        EXPECT_EQ(menu.roundingGroup()->checkedId(), 0);
        click(&menu, "Option1_3");
        click(&menu, "Option2_2");
        calculate(menu);
        EXPECT_EQ(stored(), "32");
        EXPECT_EQ(opened.names(), QStringList{"frmSHaibunjikkouK2"});  // after storing
        // This choice is never calculated, so the stored 32 must outlast it.
        click(&menu, "Option1_1");
        click(&menu, "Command10");  // back without calculating
        EXPECT_EQ(ui::statusPanel(ui::PanelRunContext), QString());
    }
    EXPECT_EQ(stored(), "32");
    bonus::frmMenuSJikkou again;
    EXPECT_EQ(again.unitGroup()->checkedId(), 3);
    EXPECT_EQ(again.roundingGroup()->checkedId(), 2);
    // Two loads and one calculation must still leave a single row.
    EXPECT_EQ(cn->scalar("SELECT COUNT(*) FROM Tanka_hasuu").toInt(), 1);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ExecutionMenu, CorrectionAndRunTimeInputOpenThePickerInTheirMode) {
    bonus::frmMenuSJikkou menu;
    menu.show();
    std::vector<bool> modes;
    // Runs as a screen opens, so the flags are read at the moment that screen would find them.
    opened.onOpen = [&modes](QDialog&) {
        const ui::RunVariables& r = ui::runVars();
        EXPECT_FALSE(r.DesignMode);
        EXPECT_TRUE(r.OperationMode);
        modes.push_back(r.CorrectionMode);
    };
    // Both flags start opposite to what the callback expects, so the menu itself has to set them.
    ui::runVars().DesignMode = true;
    ui::runVars().OperationMode = false;
    click(&menu, "Command4");
    click(&menu, "Command5");
    click(&menu, "Command2");
    click(&menu, "Command6");
    click(&menu, "Command1");
    click(&menu, "Command3");
    click(&menu, "Command7");
    EXPECT_EQ(opened.names(), (QStringList{"frmSSanteishitei", "frmSSanteishitei", "frmSSanteishikiSub", "frmSJCheck",
                                           "frmSAssignment", "frmSHaibunjikkouK", "frmSHaibunjikkouK2"}));
    // Correction is on for the first press alone; Command5 opens the same picker with it off
    // again.
    EXPECT_EQ(modes, (std::vector<bool>{true, false, false, false, false, false, false}));
    menu.close();  // the close box leaves the status bar
    EXPECT_FALSE(ui::statusPanel(ui::PanelRunContext).isEmpty());
}

TEST_F(ExecutionMenu, ABaseDateThatIsNoDateIsReported) {
    // February 2024 ends on the 29th, so this text cannot become a date.
    ui::runVars().RunBaseDate = QStringLiteral("2024/2/30");
    bonus::frmMenuSJikkou menu;
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().title, QString());
    EXPECT_EQ(menu.unitGroup()->checkedId(), -1);
    calculate(menu);  // the row was never read: reported, nothing written, nothing opened
    EXPECT_EQ(messages.messages().size(), 2u);
    EXPECT_TRUE(opened.names().isEmpty());
    // Neither loading nor calculating may create a row under a bad date.
    EXPECT_EQ(cn->scalar("SELECT COUNT(*) FROM Tanka_hasuu").toInt(), 0);
}

TEST_F(ExecutionMenu, BonusMenuOpensTheExecutionMenuAfterATakeIn) {
    // The three modes are False when the program starts; 配分実行 works on the run tables.
    ui::resetVariables();
    EXPECT_FALSE(ui::runVars().DesignMode);
    EXPECT_FALSE(ui::runVars().OperationMode);
    EXPECT_FALSE(ui::runVars().CorrectionMode);
    bonus::frmMenuSSyouyo menu;
    menu.show();
    ui::runVars().DesignMode = true;
    ui::runVars().OperationMode = false;
    // Sets the result opened screens return; a rejected take-in must not lead on to the execution
    // menu.
    opened.setResult(QDialog::Rejected);
    click(&menu, "Command2");
    EXPECT_EQ(opened.names(), QStringList{"frmSDatatorikomi"});
    // The press switches the modes even though the take-in was rejected.
    EXPECT_FALSE(ui::runVars().DesignMode);
    EXPECT_TRUE(ui::runVars().OperationMode);
    opened.setResult(QDialog::Accepted);
    click(&menu, "Command2");
    // Names pile up over the presses: the second one adds the take-in and then the execution menu.
    EXPECT_EQ(opened.names(), (QStringList{"frmSDatatorikomi", "frmSDatatorikomi", "frmMenuSJikkou"}));
    EXPECT_FALSE(child<QWidget>(&menu, "Command1")->isEnabled());
    click(&menu, "Command4");
    EXPECT_EQ(opened.names().last(), "frmSNenkan");
}

}  // namespace
