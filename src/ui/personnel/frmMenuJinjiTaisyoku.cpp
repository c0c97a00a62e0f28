#include "ui/personnel/frmMenuJinjiTaisyoku.h"

#include "ui/common/Controls.h"
#include "ui/common/Help.h"
#include "ui/common/Opener.h"
#include "ui/common/ScreenSetup.h"
#include "ui/personnel/SearchButtons.h"
#include "ui/personnel/frmJinjiSiborikomi.h"

#include <QPushButton>

namespace personnel {

namespace {

// Retirement processing and the retiree search are not built yet: their buttons stay disabled
// until they are.
constexpr bool kRetirementBuilt = false;
constexpr bool kRetireeSearchBuilt = false;

}  // namespace

frmMenuJinjiTaisyoku::frmMenuJinjiTaisyoku(QWidget* parent, db::CompanyConnection& connection)
    : QDialog(parent), cn_(connection) {
    addSearchButtons(
        this,
        {
            {"Command1", "予定者一覧(&Y)", 240, 360, 1095, ui::SearchPurpose::PlannedRetirees, true},
            {"Command2", "退職処理(&R)", 1920, 360, 1095, ui::SearchPurpose::Retirement, kRetirementBuilt},
            {"Command3", "退職者一覧(&G)", 3600, 360, 1095, ui::SearchPurpose::RetireeList, kRetireeSearchBuilt},
            {"Command5", "復活処理(&F)", 1920, 1680, 1095, ui::SearchPurpose::RetireeRestore, kRetireeSearchBuilt},
        },
        [this](ui::SearchPurpose purpose) { openSearch(purpose); });
    QPushButton* back = ui::addWrappingButton(this, QStringLiteral("Command4"), QStringLiteral("人事情報ﾒﾆｭｰへ戻る(&B)"),
                                              6120, 3420, 1455, 1095);
    connect(back, &QPushButton::clicked, this, &QDialog::accept);

    ui::setUpScreen(this, {QStringLiteral("frmMenuJinjiTaisyoku"), QStringLiteral("退職処理メニュー"),
                           ui::Placement::Menu, QString::fromUtf8(ui::kHelpMenu), kHelpContext},
                    {back});
}

void frmMenuJinjiTaisyoku::openSearch(ui::SearchPurpose purpose) {
    // The purpose is set. Retirement processing and the retiree search (退職者一覧, 復活処理) open
    // here, modally, once they are built.
    if (purpose == ui::SearchPurpose::PlannedRetirees)
        ui::openScreen<frmJinjiSiborikomi>(this, cn_);
}

}  // namespace personnel
