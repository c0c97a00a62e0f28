/*
 * Offers the main menu of an open company. Its buttons open the company information, master,
 * personnel and bonus screens over this dialog, passing on the same connection, and the list
 * button builds a report and previews it. The menu holds no state beyond that connection.
 */
#include "ui/app/frmMenu000.h"

#include "ui/app/frmKaisyaJouhou.h"
#include "ui/bonus/menus/frmMenuSSyouyo.h"
#include "ui/common/Controls.h"
#include "ui/common/Help.h"
#include "ui/common/InputAids.h"
#include "ui/common/Opener.h"
#include "ui/common/Placement.h"
#include "ui/common/ScreenSetup.h"
#include "db/CompanyConnection.h"
#include "ui/masters/frmMenuMasta.h"
#include "ui/personnel/frmMenuJinji.h"
#include "reports/TakeInDateList.h"
#include "ui/common/Handler.h"
#include "ui/reports/ReportWindow.h"

#include <QPushButton>

namespace app {

frmMenu000::frmMenu000(QWidget* parent, db::CompanyConnection& connection) : QDialog(parent), cn_(connection) {
    // The four large buttons stand 1680 twips apart (240, 1920, 3600, 5280); at 1455 wide this
    // leaves a gap of 225 between them.
    QPushButton* company = ui::addButton(this, QStringLiteral("Command1"), QStringLiteral("会社情報(&K)"), 240, 840, 1455, 1095);
    QPushButton* masters = ui::addButton(this, QStringLiteral("Command2"), QStringLiteral("マスタ管理(&M)"), 1920, 840, 1455, 1095);
    QPushButton* personnel = ui::addButton(this, QStringLiteral("Command3"), QStringLiteral("人事情報(&J)"), 3600, 840, 1455, 1095);
    QPushButton* bonus = ui::addButton(this, QStringLiteral("Command4"), QStringLiteral("賞与配分(&S)"), 5280, 840, 1455, 1095);
    QPushButton* takeInDates =
        ui::addButton(this, QStringLiteral("Command6"), QStringLiteral("取込年月日一覧(&L)"), 240, 2280, 2175, 555);
    QPushButton* close = ui::addButton(this, QStringLiteral("Command5"), QStringLiteral("閉じる(&C)"), 6120, 3420, 1455, 555);

    // The screens are created on the click, not with the menu, so each opening starts with a new
    // dialog.
    connect(company, &QPushButton::clicked, this, [this] { ui::openScreen<frmKaisyaJouhou>(this, cn_); });
    connect(personnel, &QPushButton::clicked, this, [this] { ui::openScreen<personnel::frmMenuJinji>(this, cn_); });
    connect(bonus, &QPushButton::clicked, this, [this] { ui::openScreen<bonus::frmMenuSSyouyo>(this, cn_); });
    connect(masters, &QPushButton::clicked, this, [this] { ui::openScreen<masters::frmMenuMasta>(this, cn_); });
    connect(takeInDates, &QPushButton::clicked, this,
            [this] { showTakeInDateList(); });
    // Closing accepts the dialog; frmMain::selectCompany() does not look at the result and simply
    // returns to the main window.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    ui::setUpScreen(this, {QStringLiteral("frmMenu000"), QStringLiteral("メインメニュー"), ui::Placement::Menu,
                           QString::fromUtf8(ui::kHelpMenu), kHelpContext},
                    {close});
}

void frmMenu000::showTakeInDateList() {
    // Reading the data and showing the preview share one handler, so an error in either is
    // reported and the menu stays open.
    ui::runHandler(this, [this] {
        reports::ReportPreview report = reports::takeInDateListReport(cn_);
        ui::ReportWindow::show(report, this);
    });
}

}  // namespace app
