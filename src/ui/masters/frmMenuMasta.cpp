/*
 * Builds the menu that leads to the master editors and the master list, all working on the
 * connection the menu was given. The captions and the enabled state of the free master buttons are
 * read once in the constructor, so a name changed later appears when the menu is built again.
 * showMasterList creates the report first and then passes it to the report window.
 */
#include "ui/masters/frmMenuMasta.h"

#include "company/CompanyInfo.h"
#include "reports/MasterList.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/Controls.h"
#include "ui/common/Handler.h"
#include "ui/common/Help.h"
#include "ui/common/Opener.h"
#include "ui/common/ScreenSetup.h"
#include "ui/common/Shell.h"
#include "ui/masters/frmMastaGiyuu.h"
#include "ui/masters/frmMastaSyain.h"
#include "ui/reports/ReportWindow.h"

#include <QPushButton>

namespace masters {

frmMenuMasta::frmMenuMasta(QWidget* parent, db::CompanyConnection& connection) : QDialog(parent), cn_(connection) {
    QPushButton* classes =
        ui::addWrappingButton(this, QStringLiteral("Command1"), QStringLiteral("社員区分(&S)"), 240, 360, 1455, 1095);
    connect(classes, &QPushButton::clicked, this, [this] { ui::openScreen<frmMastaSyain>(this, cn_); });

    // One button per free item, captioned with its name; an item that is not set up is not offered.
    company::CompanyInfo company;
    // If the read fails, the menu is still built: named is false, which disables all five free
    // buttons, while the other buttons stay usable.
    const bool named = ui::runHandler(this, [&] { company = company::readCompanyInfo(cn_); });
    const int lefts[5] = {1920, 3600, 5280, 240, 1920};
    const int tops[5] = {360, 360, 360, 1680, 1680};
    for (int item = 1; item <= 5; ++item) {
        const QString name = company.freeMasterNames[static_cast<size_t>(item - 1)];
        // Command1 is the class button, so item 1 becomes Command2 and item 5 Command6. Items 1 to
        // 3 share the first row with it; item 4 starts the second row at left 240, top 1680.
        QPushButton* free = ui::addWrappingButton(this, QStringLiteral("Command%1").arg(item + 1),
                                                  frmMastaGiyuu::itemName(name, item), lefts[item - 1],
                                                  tops[item - 1], 1455, 1095);
        free->setEnabled(named && name != QString::fromUtf8(company::kFreeMasterUnused));
        // item is captured by value, since the click comes after the loop variable is gone.
        connect(free, &QPushButton::clicked, this, [this, item] { ui::openScreen<frmMastaGiyuu>(this, cn_, item); });
    }

    QPushButton* list =
        ui::addWrappingButton(this, QStringLiteral("Command7"), QStringLiteral("マスタ一覧(&L)"), 3600, 1680, 1455, 1095);
    connect(list, &QPushButton::clicked, this, &frmMenuMasta::showMasterList);
    QPushButton* back = ui::addWrappingButton(this, QStringLiteral("Command8"), QStringLiteral("メニューへ戻る(&B)"),
                                              6120, 3420, 1455, 1095);
    connect(back, &QPushButton::clicked, this, &QDialog::accept);

    ui::setUpScreen(this, {QStringLiteral("frmMenuMasta"), QStringLiteral("マスタ管理メニュー"), ui::Placement::Menu,
                           QString::fromUtf8(ui::kHelpMenu), kHelpContext},
                    {back});
}

void frmMenuMasta::showMasterList() {
    ui::runHandler(this, [this] {
        // The inner lambda limits the life of the busy cursor to the building of the report: it
        // ends before the window opens, and also when the report throws.
        reports::ReportPreview report = [this] {
            const ui::BusyCursor busy;
            return reports::masterListReport(cn_, ui::statusPanel(ui::PanelCompanyName));
        }();
        ui::ReportWindow::show(report, this);
    });
}

}  // namespace masters
