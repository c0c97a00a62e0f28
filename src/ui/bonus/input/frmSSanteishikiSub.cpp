/*
 * Asks for the allocation category and basis through an embedded picker, confirms the choice by
 * name and opens the evaluation take-in for it. The choice travels in the shared run variables,
 * which the take-in reads when it is constructed, so the picker has to accept it first.
 */
#include "ui/bonus/input/frmSSanteishikiSub.h"

#include "ui/bonus/input/frmSJikkou04Sub.h"
#include "ui/bonus/picker/AllocationPicker.h"
#include "ui/common/Opener.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Variables.h"

#include <QPushButton>

namespace bonus {

frmSSanteishikiSub::frmSSanteishikiSub(QWidget* parent, db::CompanyConnection& connection)
    : QDialog(parent), cn_(connection) {
    picker_ = new AllocationPicker(this, AllocationPicker::Kind::BasisOnly, cn_);
    QPushButton* next =
        AllocationPicker::finishScreen(this, QStringLiteral("frmSSanteishikiSub"), QStringLiteral("配分基準指定"), kHelpContext);
    connect(next, &QPushButton::clicked, this, [this] { this->next(); });
}

void frmSSanteishikiSub::next() {
    // Without an accepted choice the dialog stays open and nothing follows.
    if (!picker_->acceptChoice())
        return;
    const ui::RunVariables& run = ui::runVars();
    ui::MessageBox::plain(QStringLiteral("『%1／%2』を指定します。").arg(run.AllocCategoryName, run.AllocBasisName),
                              QStringLiteral("配分基準指定の確認"), this);
    ui::openScreen<frmSJikkou04Sub>(this, cn_);
}

}  // namespace bonus
