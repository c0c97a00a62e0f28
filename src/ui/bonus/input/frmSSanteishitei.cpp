/*
 * Asks for category, basis and calculation method through an embedded picker and branches on the
 * method. Lump sum and special addition go straight to their input page; the per-person and
 * total-budget methods go through a further choice of item. The screens opened take the choice
 * from the shared run variables, so these are set before each opening.
 */
#include "ui/bonus/input/frmSSanteishitei.h"

#include "ui/bonus/picker/AllocationPicker.h"
#include "ui/bonus/input/frmSJikkou01.h"
#include "ui/bonus/input/frmSSanteishitei2.h"
#include "ui/common/Opener.h"
#include "ui/common/Variables.h"

#include <QPushButton>

namespace bonus {

frmSSanteishitei::frmSSanteishitei(QWidget* parent, db::CompanyConnection& connection)
    : QDialog(parent), cn_(connection) {
    picker_ = new AllocationPicker(this, AllocationPicker::Kind::WithMethods, cn_);
    QPushButton* next =
        AllocationPicker::finishScreen(this, QStringLiteral("frmSSanteishitei"), QStringLiteral("算定方式指定"), kHelpContext);
    // The local button named next hides the method, so the call needs this->.
    connect(next, &QPushButton::clicked, this, [this] { this->next(); });
}

void frmSSanteishitei::next() {
    if (!picker_->acceptChoice())
        return;
    ui::RunVariables& run = ui::runVars();
    const int method = picker_->selectedMethod();
    switch (method) {
    case LumpSum:
    case SpecialAddition:
        // The method's name is kept for 個人別計算 and 総額配分 only.
        run.CalcMethodCode = calcMethodCode(method);
        ui::openScreen<frmSJikkou01>(this, cn_);
        break;
    case PerPerson:
    case TotalBudget:
        // frmSSanteishitei2 reads the method's code and name in its constructor, so the method is
        // announced before it opens.
        picker_->announceMethod(method);
        ui::openScreen<frmSSanteishitei2>(this, cn_);
        break;
    default:
        break;  // no method chosen
    }
}

}  // namespace bonus
