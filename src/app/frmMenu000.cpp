/*
 * Builds the main menu and ties each button to the screen or list it opens. The screens are opened
 * through common::openScreen with the menu as argument, while the list of take-in dates is given
 * the shared connection directly. Closing the menu counts as accepting the dialog.
 */
#include "app/frmMenu000.h"

#include "app/frmKaisyaJouhou.h"
#include "bonus/input/frmMenuSSyouyo.h"
#include "common/Controls.h"
#include "common/Help.h"
#include "common/InputAids.h"
#include "common/Opener.h"
#include "common/Placement.h"
#include "common/Variables.h"
#include "db/CompanyConnection.h"
#include "personnel/frmRireki.h"
#include "reports/TakeInDateList.h"

#include <QPushButton>

namespace app {

frmMenu000::frmMenu000(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMenu000"));
    setWindowTitle(QStringLiteral("メインメニュー"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The positions are in twips. The four large buttons stand in one row with equal gaps: 240 +
    // 1455 = 1695, and the next one starts at 1920, which leaves 225. A button added to the row
    // has to keep that step of 1680.
    QPushButton* company = common::addButton(this, QStringLiteral("Command1"), QStringLiteral("会社情報(&K)"), 240, 840, 1455, 1095);
    QPushButton* masters = common::addButton(this, QStringLiteral("Command2"), QStringLiteral("マスタ管理(&M)"), 1920, 840, 1455, 1095);
    QPushButton* personnel = common::addButton(this, QStringLiteral("Command3"), QStringLiteral("人事情報(&J)"), 3600, 840, 1455, 1095);
    QPushButton* bonus = common::addButton(this, QStringLiteral("Command4"), QStringLiteral("賞与配分(&S)"), 5280, 840, 1455, 1095);
    QPushButton* takeInDates =
        common::addButton(this, QStringLiteral("Command6"), QStringLiteral("取込年月日一覧(&L)"), 240, 2280, 2175, 555);
    QPushButton* close = common::addButton(this, QStringLiteral("Command5"), QStringLiteral("閉じる(&C)"), 6120, 3420, 1455, 555);
    QPushButton* help = common::makeHelpButton(this, QString::fromUtf8(common::kHelpMenu), kHelpContext);
    help->move(common::twipsToPixels(6900), common::twipsToPixels(60));

    connect(company, &QPushButton::clicked, this, [this] { common::openScreen<frmKaisyaJouhou>(this); });
    // Until the personnel menu exists, its button opens the record editor on all current employees.
    connect(personnel, &QPushButton::clicked, this, [this] {
        // Set before the screen is opened, because the choice reaches the record editor through
        // these shared variables and not as an argument.
        common::personnelVars().ShowAllEmployees = true;
        common::openScreen<personnel::frmRireki>(this);
    });
    connect(bonus, &QPushButton::clicked, this, [this] { common::openScreen<bonus::frmMenuSSyouyo>(this); });
    // The master menu comes with its screens.
    masters->setEnabled(false);
    // The shared connection is looked up at the click and not when the menu is built.
    connect(takeInDates, &QPushButton::clicked, this,
            [this] { reports::showTakeInDateList(db::sharedConnection(), this); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    common::InputAids::setExempt(close);

    common::installPlacement(this, common::Placement::Menu);
}

}  // namespace app
