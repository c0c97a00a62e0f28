#include "ui/bonus/check/frmSJCheck.h"

#include "bonus/check/InputStatusCheck.h"
#include "ui/bonus/picker/AllocationPicker.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/Controls.h"
#include "ui/common/Handler.h"
#include "ui/common/Placement.h"
#include "ui/common/Variables.h"

#include <QPushButton>

namespace bonus {

frmSJCheck::frmSJCheck(QWidget* parent, db::CompanyConnection& connection) : QDialog(parent), cn_(connection) {
    picker_ = new AllocationPicker(this, AllocationPicker::Kind::TwoMethods, cn_);
    QPushButton* send =
        AllocationPicker::finishScreen(this, QStringLiteral("frmSJCheck"), QStringLiteral("算定方式指定"), kHelpContext);
    // Wider than the picker's "次へ(&F)", to the left, so that its caption fits on one line.
    ui::setCaption(send, QStringLiteral("Excelにデータを送る"));
    send->setGeometry(ui::twipsRect(5160, 3240, 2295, 495));
    QPalette palette = send->palette();
    palette.setColor(QPalette::Button, QColor(192, 255, 192));
    send->setPalette(palette);
    connect(send, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void frmSJCheck::Command1_Click() {
    if (!picker_->acceptChoice())
        return;
    const int method = picker_->selectedMethod();
    if (method != PerPerson && method != TotalBudget)
        return;  // a basis of lump sums only offers neither option
    picker_->announceMethod(method);
    const ui::RunVariables& run = ui::runVars();
    // The run as it stands at the press, for every query of the check.
    const AllocationRun chosen = run.run();
    const QString categoryName = run.AllocCategoryName;
    const QString basisName = run.AllocBasisName;
    ui::runHandler(this, [&] {
        ui::BusyCursor busy;
        if (method == PerPerson)
            kojinbetsu(cn_, chosen, categoryName, basisName);
        else
            sougaku(cn_, chosen, categoryName, basisName);
    });
}

}  // namespace bonus
