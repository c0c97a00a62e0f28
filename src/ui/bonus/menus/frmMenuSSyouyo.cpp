/*
 * Shows the bonus menu and leads from it to a run or to the annual amounts. Starting a run goes
 * through two screens in a fixed order: the data take-in first, and the execution menu only once
 * the take-in has been accepted. The mode flags both may depend on are set in the shared run
 * variables beforehand.
 */
#include "ui/bonus/menus/frmMenuSSyouyo.h"

#include "ui/bonus/annual/frmSNenkan.h"
#include "ui/bonus/menus/frmMenuSJikkou.h"
#include "ui/bonus/run/frmSDatatorikomi.h"
#include "ui/common/Controls.h"
#include "ui/common/Help.h"
#include "ui/common/InputAids.h"
#include "ui/common/Opener.h"
#include "ui/common/Placement.h"
#include "ui/common/ScreenSetup.h"
#include "ui/common/Variables.h"

#include <QPushButton>

namespace bonus {

frmMenuSSyouyo::frmMenuSSyouyo(QWidget* parent, db::CompanyConnection& connection) : QDialog(parent), cn_(connection) {
    QPushButton* run = ui::addButton(this, QStringLiteral("Command2"), QStringLiteral("配分実行(&G)"), 360, 840, 2175, 1095);
    QPushButton* annual =
        ui::addButton(this, QStringLiteral("Command4"), QStringLiteral("年間支給額(&N)"), 2760, 840, 2175, 1095);
    QPushButton* design =
        ui::addButton(this, QStringLiteral("Command1"), QStringLiteral("配分設計(&S)"), 5160, 840, 2175, 1095);
    QPushButton* back =
        ui::addButton(this, QStringLiteral("Command5"), QStringLiteral("メニューへ戻る(&B)"), 5160, 3420, 2175, 555);

    connect(run, &QPushButton::clicked, this, [this] { startRun(); });
    connect(annual, &QPushButton::clicked, this, [this] { ui::openScreen<frmSNenkan>(this, cn_); });
    // No screen of the system designs the allocation.
    design->setEnabled(false);
    connect(back, &QPushButton::clicked, this, &QDialog::accept);

    ui::setUpScreen(this, {QStringLiteral("frmMenuSSyouyo"), QStringLiteral("賞与配分メニュー"), ui::Placement::Menu,
                           QString::fromUtf8(ui::kHelpMenu), kHelpContext},
                    {back});
}

void frmMenuSSyouyo::startRun() {
    ui::RunVariables& vars = ui::runVars();
    // Set anew at each start, so that modes left by an earlier screen do not carry over into the
    // run.
    vars.DesignMode = false;
    vars.OperationMode = true;
    // openScreen() returns the dialog's result, so the second screen waits for the first to close.
    // Any result other than Accepted leads back to this menu without opening the execution menu.
    if (ui::openScreen<frmSDatatorikomi>(this, cn_) == QDialog::Accepted)
        ui::openScreen<frmMenuSJikkou>(this, cn_);
}

}  // namespace bonus
