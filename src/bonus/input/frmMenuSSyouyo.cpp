/*
 * Builds the bonus allocation menu and starts an operational run from it. The run button leads to
 * startRun, which sets the shared run variables, opens the take-in screen and then, if that was
 * accepted, the run menu. The back button closes the dialog as accepted; the buttons for the
 * annual amounts and the design stay disabled.
 */
#include "bonus/input/frmMenuSSyouyo.h"

#include "bonus/input/frmMenuSJikkou.h"
#include "bonus/input/frmSDatatorikomi.h"
#include "common/Controls.h"
#include "common/Help.h"
#include "common/InputAids.h"
#include "common/Opener.h"
#include "common/Placement.h"
#include "common/Variables.h"

#include <QPushButton>

namespace bonus {

frmMenuSSyouyo::frmMenuSSyouyo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMenuSSyouyo"));
    setWindowTitle(QStringLiteral("賞与配分メニュー"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    QPushButton* run = common::addButton(this, QStringLiteral("Command2"), QStringLiteral("配分実行(&G)"), 360, 840, 2175, 1095);
    QPushButton* annual =
        common::addButton(this, QStringLiteral("Command4"), QStringLiteral("年間支給額(&N)"), 2760, 840, 2175, 1095);
    QPushButton* design =
        common::addButton(this, QStringLiteral("Command1"), QStringLiteral("配分設計(&S)"), 5160, 840, 2175, 1095);
    QPushButton* back =
        common::addButton(this, QStringLiteral("Command5"), QStringLiteral("メニューへ戻る(&B)"), 5160, 3420, 2175, 555);
    QPushButton* help = common::makeHelpButton(this, QString::fromUtf8(common::kHelpMenu), kHelpContext);
    help->move(common::twipsToPixels(6900), common::twipsToPixels(60));

    connect(run, &QPushButton::clicked, this, [this] { startRun(); });
    // The annual table comes with its screen; no screen of the system designs the allocation.
    annual->setEnabled(false);
    design->setEnabled(false);
    connect(back, &QPushButton::clicked, this, &QDialog::accept);
    common::InputAids::setExempt(back);

    common::installPlacement(this, common::Placement::Menu);
}

void frmMenuSSyouyo::startRun() {
    common::RunVariables& vars = common::runVars();
    // Both flags live in the shared run variables, so they are set before either screen opens, and
    // they keep these values after the screens close.
    vars.DesignMode = false;
    vars.OperationMode = true;
    // The run menu follows only an accepted take-in screen; with any other result nothing more
    // opens and the user stays on this menu.
    if (common::openScreen<frmSDatatorikomi>(this) == QDialog::Accepted)
        common::openScreen<frmMenuSJikkou>(this);
}

}  // namespace bonus
