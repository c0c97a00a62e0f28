#include "ui/bonus/input/PerPersonScreen.h"

#include "ui/common/BusyCursor.h"
#include "ui/common/Controls.h"
#include "ui/common/Help.h"
#include "ui/common/InputAids.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Placement.h"
#include "ui/common/Variables.h"
#include "db/CompanyConnection.h"

#include <QPushButton>

namespace bonus {

PerPersonScreen::PerPersonScreen(QWidget* parent, PerPersonSetup setup) : QDialog(parent), setup_(std::move(setup)) {
    setObjectName(setup_.objectName);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui::InputAids::install(this);

    page_ = new PerPersonInputPage(this, setup_.kind, setup_.gridHeightTwips);
    help_ = ui::makeHelpButton(this, QString::fromUtf8(ui::kHelpBonus), setup_.helpContext,
                                   QStringLiteral("Command3"));
    help_->move(ui::twipsToPixels(120), ui::twipsToPixels(3600));
    update_ = ui::addButton(this, QStringLiteral("Command1"), QStringLiteral("更新(&U)"), 5100, 3720, 1215, 555);
    cancel_ = ui::addButton(this, QStringLiteral("Command2"), QStringLiteral("キャンセル(&C)"), 6360, 3720, 1215, 555);
    // Tab and Enter go from box to box only. Help and キャンセル leave the focus where it is, so that
    // the box they skipped the check of is still checked when it is left.
    update_->setFocusPolicy(Qt::ClickFocus);
    help_->setFocusPolicy(Qt::NoFocus);
    cancel_->setFocusPolicy(Qt::NoFocus);
    ui::InputAids::setExempt(cancel_);

    connect(update_, &QPushButton::clicked, this, &PerPersonScreen::updateClicked);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    ui::installPlacement(this, ui::Placement::Menu);
}

void PerPersonScreen::SelectIntoX() {
    if (!setup_.rosterSource)
        return;
    BuildRunRoster(db::sharedConnection(), *setup_.rosterSource, run());
}

void PerPersonScreen::load() {
    pageLoaded_ = false;
    setWindowTitle(setup_.caption);
    update_->setEnabled(false);
    {
        ui::BusyCursor busy;
        try {
            SelectIntoX();
            if (setup_.column) {
                const ui::RunVariables& v = ui::runVars();
                page_->setRows(ReadRunPage(db::sharedConnection(), *setup_.column, run()), v.AllocCategoryName,
                               v.AllocBasisName);
                pageLoaded_ = true;
            }
        } catch (const std::exception& e) {
            ui::MessageBox::failure(e, false, this);
        }
    }
    update_->setEnabled(page_->rowCount() > 0);
}

void PerPersonScreen::write(db::CompanyConnection& cn, const std::vector<RunValue>& values) {
    if (!setup_.column)
        throw db::DbError(QStringLiteral("書き込む項目がありません。"));
    WriteRunValues(cn, *setup_.column, run(), values);
}

void PerPersonScreen::updateClicked() {
    if (!page_->checkAllBoxes())
        return;
    db::CompanyConnection& cn = db::sharedConnection();
    try {
        ui::BusyCursor busy;
        const std::vector<RunValue> values = page_->values();
        inTransaction_ = false;
        cn.BeginTrans();
        inTransaction_ = true;
        write(cn, values);
        cn.CommitTrans();
        inTransaction_ = false;
    } catch (const std::exception& e) {
        ui::MessageBox::failure(e, inTransaction_, this);
        if (inTransaction_) {
            try {
                cn.RollbackTrans();
            } catch (const std::exception&) {
                // The connection is gone; nothing of the update was stored.
            }
            inTransaction_ = false;
        }
        return;
    }
    accept();
}

}  // namespace bonus
