/*
 * Builds a menu of four search buttons and a button that closes it as accepted. A click on a
 * search button hands that row's purpose to openSearch, which picks one of two search screens and
 * opens it on the dialog's own connection.
 */
#include "ui/personnel/frmMenuJinjiTaisyoku.h"

#include "ui/common/Controls.h"
#include "ui/common/Help.h"
#include "ui/common/Opener.h"
#include "ui/common/ScreenSetup.h"
#include "ui/personnel/SearchButtons.h"
#include "ui/personnel/frmJinjiSiborikomi.h"
#include "ui/personnel/frmJinjiSiborikomi2.h"

#include <QPushButton>

namespace personnel {

frmMenuJinjiTaisyoku::frmMenuJinjiTaisyoku(QWidget* parent, db::CompanyConnection& connection)
    : QDialog(parent), cn_(connection) {
    addSearchButtons(
        this,
        {
            {"Command1", "予定者一覧(&Y)", 240, 360, 1095, ui::SearchPurpose::PlannedRetirees, true},
            {"Command2", "退職処理(&R)", 1920, 360, 1095, ui::SearchPurpose::Retirement, true},
            {"Command3", "退職者一覧(&G)", 3600, 360, 1095, ui::SearchPurpose::RetireeList, true},
            {"Command5", "復活処理(&F)", 1920, 1680, 1095, ui::SearchPurpose::RetireeRestore, true},
        },
        [this](ui::SearchPurpose purpose) { openSearch(purpose); });
    QPushButton* back = ui::addWrappingButton(this, QStringLiteral("Command4"), QStringLiteral("人事情報ﾒﾆｭｰへ戻る(&B)"),
                                              6120, 3420, 1455, 1095);
    connect(back, &QPushButton::clicked, this, &QDialog::accept);

    ui::setUpScreen(this, {QStringLiteral("frmMenuJinjiTaisyoku"), QStringLiteral("退職処理メニュー"),
                           ui::Placement::Menu, QString::fromUtf8(ui::kHelpMenu), kHelpContext},
                    {back});
}

// Two purposes are named and the rest fall to the else branch: Command5 passes RetireeRestore and
// gets frmJinjiSiborikomi2, Command2 passes Retirement and gets frmJinjiSiborikomi. A new purpose
// for retired employees must be added to the condition, or it would open the personnel search.
void frmMenuJinjiTaisyoku::openSearch(ui::SearchPurpose purpose) {
    // The purpose is set: the personnel search (予定者一覧, 退職処理) or the retiree search
    // (退職者一覧, 復活処理).
    if (purpose == ui::SearchPurpose::RetireeList || purpose == ui::SearchPurpose::RetireeRestore)
        ui::openScreen<frmJinjiSiborikomi2>(this, cn_);
    else
        ui::openScreen<frmJinjiSiborikomi>(this, cn_);
}

}  // namespace personnel
