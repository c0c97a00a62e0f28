/*
 * Clicks through the personnel menu and its two submenus and checks which screens they ask for and
 * what they leave in the shared personnel variables. Those variables are how a menu tells the
 * search screen what it is being opened for: several buttons open the same screen and differ only
 * in the purpose set beforehand. OpenedScreens collects the names of the screens in order of
 * opening. The submenu buttons are run from one table, each row giving the variables before the
 * click and after it.
 */
#include "support/ui/ScreenSupport.h"
#include "db/CompanyConnection.h"
#include "ui/common/Variables.h"
#include "ui/personnel/frmMenuJinji.h"
#include "ui/personnel/frmMenuJinjiSub.h"
#include "ui/personnel/frmMenuJinjiTaisyoku.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace testing_support;
using ui::SearchPurpose;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

class PersonnelMenus : public ::testing::Test {
protected:
    void SetUp() override { cn = company.connect(); }

    // The connection is declared after the company it belongs to and so is closed before the
    // company goes.
    TempCompany company;
    std::unique_ptr<db::CompanyConnection> cn;
    ScriptedMessages messages;
    OpenedScreens opened;
};

TEST_F(PersonnelMenus, ThePersonnelMenuOpensItsThreeScreens) {
    personnel::frmMenuJinji menu(nullptr, *cn);
    menu.show();
    EXPECT_EQ(menu.size(), QSize(518, 318));
    EXPECT_EQ(menu.windowTitle(), u("人事情報メニュー"));
    for (const char* name : {"Command1", "Command2", "Command4"})
        click(&menu, u(name));
    EXPECT_EQ(opened.names(), (QStringList{u("frmJinjiCheck"), u("frmMenuJinjiSub"), u("frmMenuJinjiTaisyoku")}));
    // Both buttons keep the one access key they are given.
    EXPECT_EQ(child<QPushButton>(&menu, u("Command2"))->text(), u("人事情報登録(&T)"));
    EXPECT_EQ(child<QPushButton>(&menu, u("Command4"))->text(), u("退職処理(&T)"));
    // Clicked last, because it closes the menu the other buttons stand on.
    click(&menu, u("Command3"));
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(PersonnelMenus, EachButtonSetsItsSearchPurposeOrShowAllEmployees) {
    // Apart from the first row, purposeBefore differs from purposeAfter, so a button that sets
    // nothing fails. The two retiree rows start with ShowAllEmployees true in one and false in the
    // other; a button writing a fixed value would be caught by one of them.
    struct Case {
        bool retirementMenu;
        const char* button;
        const char* caption;
        SearchPurpose purposeBefore;
        bool allBefore;
        SearchPurpose purposeAfter;
        bool allAfter;
        const char* opens;  // "" while its screen is not built
    } cases[] = {
        {false, "Command1", "　　追加・編集　　全員表示(&A)", SearchPurpose::Ledger, false, SearchPurpose::Ledger, true,
         "frmRireki"},
        {false, "Command2", "　　追加・編集　　条件選択(&S)", SearchPurpose::None, true, SearchPurpose::Edit, false,
         "frmJinjiSiborikomi"},
        {false, "Command4", "社員台帳(&R)", SearchPurpose::Edit, true, SearchPurpose::Ledger, false, "frmJinjiSiborikomi"},
        {false, "Command5", "Excel　にデータを送る", SearchPurpose::RetireeList, true, SearchPurpose::ExcelEmployees,
         false, "frmJinjiSiborikomi"},
        {false, "Command6", "家族情報の確認", SearchPurpose::None, false, SearchPurpose::Family, false,
         "frmJinjiSiborikomi"},
        {false, "Command7", "Excel　にデータを送る", SearchPurpose::Family, true, SearchPurpose::ExcelFamily, false,
         "frmJinjiSiborikomi"},
        {false, "Command8", "資格・免許保有状況の確認", SearchPurpose::None, true, SearchPurpose::Qualifications, false,
         "frmJinjiSiborikomi"},
        {false, "Command9", "Excel　にデータを送る", SearchPurpose::None, true, SearchPurpose::ExcelQualifications,
         false, "frmJinjiSiborikomi"},
        {true, "Command1", "予定者一覧(&Y)", SearchPurpose::RetireeRestore, true, SearchPurpose::PlannedRetirees, false,
         "frmJinjiSiborikomi"},
        {true, "Command2", "退職処理(&R)", SearchPurpose::None, true, SearchPurpose::Retirement, false,
         "frmJinjiSiborikomi"},
        // The retiree search leaves ShowAllEmployees as it is.
        {true, "Command3", "退職者一覧(&G)", SearchPurpose::RetireeRestore, true, SearchPurpose::RetireeList, true,
         "frmJinjiSiborikomi2"},
        {true, "Command5", "復活処理(&F)", SearchPurpose::RetireeList, false, SearchPurpose::RetireeRestore, false,
         "frmJinjiSiborikomi2"},
    };
    personnel::frmMenuJinjiSub registration(nullptr, *cn);
    personnel::frmMenuJinjiTaisyoku retirement(nullptr, *cn);
    registration.show();
    retirement.show();
    // A reference to the variables the menus themselves write, so values set here are in place
    // when a button is clicked.
    ui::PersonnelVariables& vars = ui::personnelVars();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // The cast gives both branches the type QDialog; the two menu classes have no common type
        // that the conditional could find by itself.
        QDialog& menu = c.retirementMenu ? static_cast<QDialog&>(retirement) : registration;
        auto* button = child<QPushButton>(&menu, u(c.button));
        EXPECT_EQ(button->text(), u(c.caption));
        // Looks at the first character of the name: an empty one gives 0 and expects the button
        // disabled.
        EXPECT_EQ(button->isEnabled(), *c.opens != 0);
        button->setEnabled(true);  // to see what it sets before its screen is built
        vars.Search = c.purposeBefore;
        vars.ShowAllEmployees = c.allBefore;
        // The names pile up over the whole loop, so only those added by this click are compared.
        // In the third case two are already there, and mid(2) leaves just the new
        // frmJinjiSiborikomi.
        const qsizetype before = opened.names().size();
        click(&menu, u(c.button));
        EXPECT_EQ(vars.Search, c.purposeAfter);
        EXPECT_EQ(vars.ShowAllEmployees, c.allAfter);
        EXPECT_EQ(opened.names().mid(before), *c.opens ? QStringList{u(c.opens)} : QStringList());
    }
    EXPECT_EQ(registration.windowTitle(), u("人事情報登録メニュー"));
    EXPECT_EQ(retirement.windowTitle(), u("退職処理メニュー"));
    // Command4 closes this menu, whereas in the registration menu it opens the ledger search; that
    // is why the table has no retirement row for it.
    click(&retirement, u("Command4"));
    EXPECT_FALSE(retirement.isVisible());
    EXPECT_TRUE(registration.isVisible());
}

}  // namespace
