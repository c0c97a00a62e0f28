/*
 * Shows the coefficient kinds available to the current run and passes the chosen one on to the
 * per-person input screen. The run variables are the channel between the two: the constructor
 * reads category, basis and method from them, and next() stores the chosen code and name there
 * before frmSJikkou03 opens.
 */
#include "ui/bonus/input/frmSJikkou03Sub.h"

#include "bonus/input/CoefficientInput.h"
#include "ui/bonus/input/PerPersonScreen.h"
#include "ui/bonus/input/frmSJikkou03.h"
#include "ui/bonus/picker/AllocationPicker.h"
#include "ui/common/Controls.h"
#include "ui/common/Handler.h"
#include "ui/common/Help.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Opener.h"
#include "ui/common/Placement.h"
#include "ui/common/ScreenSetup.h"
#include "ui/common/Variables.h"

#include <QLabel>
#include <QPushButton>

namespace bonus {

frmSJikkou03Sub::frmSJikkou03Sub(QWidget* parent, db::CompanyConnection& connection)
    : QDialog(parent), cn_(connection) {
    const ui::RunVariables& run = ui::runVars();
    heading_ = ui::addLabel(this, QStringLiteral("Label1"), QStringLiteral("%1／%2").arg(run.AllocCategoryName, run.AllocBasisName),
                            120, 60, 5955, 195);
    ui::addLabel(this, QStringLiteral("Label2"), QStringLiteral("係数を指定してください。"), 2700, 780, 2175, 195);
    list_ = PickerList::create(this, QStringLiteral("DataList1"), 2640, 1020, 2295, 2400);
    QPushButton* next = ui::addButton(this, QStringLiteral("Command1"), QStringLiteral("次へ(&F)"), 6360, 3120, 1215, 555);
    QPushButton* back = ui::addButton(this, QStringLiteral("Command2"), QStringLiteral("戻る(&B)"), 6360, 3720, 1215, 555);
    // The local button next hides the method of the same name, hence the explicit this-> in the
    // lambda.
    connect(next, &QPushButton::clicked, this, [this] { this->next(); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    // The fallback affects just the caption: a method code without a run table is titled as
    // 総額配分／係数, while the list below is still asked for with the code itself.
    const RunTable table = runTableOfMethod(run.CalcMethodCode).value_or(RunTable::TotalAllocation);
    ui::ScreenSetup setup{QStringLiteral("frmSJikkou03Sub"),
                          methodCaption(table, QStringLiteral("係数")),
                          ui::Placement::Menu,
                          QString::fromUtf8(ui::kHelpBonus),
                          kHelpContext,
                          {6900, 120},
                          QStringLiteral("Command3")};
    QPushButton* help = ui::setUpScreen(this, setup, {back});
    // With click focus the buttons are left out of the Tab order.
    for (QPushButton* button : {next, back, help})
        button->setFocusPolicy(Qt::ClickFocus);

    ui::runHandler(this, [this, &run] {
        list_->fill(coefficientChoices(cn_, {run.AllocCategoryCode, run.AllocBasisCode, run.CalcMethodCode},
                                       run.CorrectionMode));
    });
}

void frmSJikkou03Sub::next() {
    ui::RunVariables& run = ui::runVars();
    // Stored before the check, so pressing 次へ with nothing selected also clears the code of an
    // earlier choice.
    run.CoefficientCode = list_->boundCode();
    run.CoefficientName = list_->selectedText();
    if (run.CoefficientCode.isEmpty()) {
        ui::MessageBox::critical(QStringLiteral("係数を指定してください。"), QStringLiteral("係数指定の確認"), this);
        return;
    }
    ui::MessageBox::plain(QStringLiteral("『%1』を指定します。").arg(run.CoefficientName), QStringLiteral("係数指定の確認"),
                          this);
    // frmSJikkou03 picks its column and caption from the run variables while it is being
    // constructed, so the code and name have to be in place by now.
    ui::openScreen<frmSJikkou03>(this, cn_);
}

}  // namespace bonus
