/*
 * Builds a menu whose buttons lead to two screens. One button sets the shared flag for showing all
 * employees and opens the record editor directly. The search buttons, created from a table of
 * rows, all open the same personnel search and differ in the purpose given in their row. The last
 * button closes the menu as accepted.
 */
#include "ui/personnel/frmMenuJinjiSub.h"

#include "ui/common/Controls.h"
#include "ui/common/Help.h"
#include "ui/common/Opener.h"
#include "ui/common/ScreenSetup.h"
#include "ui/personnel/SearchButtons.h"
#include "ui/personnel/frmJinjiSiborikomi.h"
#include "ui/personnel/frmRireki.h"

#include <QPushButton>

namespace personnel {

frmMenuJinjiSub::frmMenuJinjiSub(QWidget* parent, db::CompanyConnection& connection) : QDialog(parent), cn_(connection) {
    QPushButton* all = ui::addWrappingButton(this, QStringLiteral("Command1"),
                                             QStringLiteral("　　追加・編集　　全員表示(&A)"), 240, 360, 1455, 1095);
    connect(all, &QPushButton::clicked, this, &frmMenuJinjiSub::Command1_Click);
    // Each spreadsheet button stands below the report button of the same kind of data. The blanks
    // are full-width.
    const bool built = true;
    // A row gives x, y and height after the caption. A report button at y 1680 with height 1095
    // ends at 2775, exactly where the spreadsheet button of its column starts, so these values
    // must be changed together.
    addSearchButtons(this,
                     {
                         {"Command2", "　　追加・編集　　条件選択(&S)", 1920, 360, 1095, ui::SearchPurpose::Edit, built},
                         {"Command4", "社員台帳(&R)", 240, 1680, 1095, ui::SearchPurpose::Ledger, built},
                         {"Command5", "Excel　にデータを送る", 240, 2775, 495, ui::SearchPurpose::ExcelEmployees, built},
                         {"Command6", "家族情報の確認", 1920, 1680, 1095, ui::SearchPurpose::Family, built},
                         {"Command7", "Excel　にデータを送る", 1920, 2775, 495, ui::SearchPurpose::ExcelFamily, built},
                         {"Command8", "資格・免許保有状況の確認", 3600, 1680, 1095, ui::SearchPurpose::Qualifications,
                          built},
                         {"Command9", "Excel　にデータを送る", 3600, 2775, 495,
                          ui::SearchPurpose::ExcelQualifications, built},
                     },
                     [this](ui::SearchPurpose purpose) { openPersonnelSearch(purpose); });
    QPushButton* back = ui::addWrappingButton(this, QStringLiteral("Command3"), QStringLiteral("人事情報ﾒﾆｭｰへ戻る(&B)"),
                                              6120, 3420, 1455, 1095);
    connect(back, &QPushButton::clicked, this, &QDialog::accept);

    ui::setUpScreen(this, {QStringLiteral("frmMenuJinjiSub"), QStringLiteral("人事情報登録メニュー"),
                           ui::Placement::Menu, QString::fromUtf8(ui::kHelpMenu), kHelpContext},
                    {back});
}

// The flag must be set before the editor opens: frmRireki reads it while it is constructed, and
// there it takes precedence over the narrowed mode.
void frmMenuJinjiSub::Command1_Click() {
    // The search purpose stays: the editor does not read it, and the next search button sets it.
    ui::personnelVars().ShowAllEmployees = true;
    ui::openScreen<frmRireki>(this, cn_);
}

// The parameter has no name because the choice of screen does not depend on it.
void frmMenuJinjiSub::openPersonnelSearch(ui::SearchPurpose) { ui::openScreen<frmJinjiSiborikomi>(this, cn_); }

}  // namespace personnel
