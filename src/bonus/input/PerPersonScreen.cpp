/*
 * Runs the dialog in which one column of a run is entered person by person. The setup passed at
 * construction fixes the entry kind, the column and the optional roster source. After
 * construction, load() builds the roster if there is one, reads the rows into the page and enables
 * 更新 when there are some. A click on 更新 checks the boxes, writes their values in one transaction
 * and closes the dialog; a failure is shown and leaves it open.
 */
#include "bonus/input/PerPersonScreen.h"

#include "common/BusyCursor.h"
#include "common/Controls.h"
#include "common/Help.h"
#include "common/InputAids.h"
#include "common/MessageBox.h"
#include "common/Placement.h"
#include "common/Variables.h"
#include "db/CompanyConnection.h"

#include <QPushButton>

namespace bonus {

// The parameter is moved into setup_ first, so the body must read setup_ and not setup. The rows
// come later, with load().
PerPersonScreen::PerPersonScreen(QWidget* parent, PerPersonSetup setup) : QDialog(parent), setup_(std::move(setup)) {
    setObjectName(setup_.objectName);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    common::InputAids::install(this);

    page_ = new PerPersonInputPage(this, setup_.kind, setup_.gridHeightTwips);
    help_ = common::makeHelpButton(this, QString::fromUtf8(common::kHelpBonus), setup_.helpContext,
                                   QStringLiteral("Command3"));
    help_->move(common::twipsToPixels(120), common::twipsToPixels(3600));
    update_ = common::addButton(this, QStringLiteral("Command1"), QStringLiteral("更新(&U)"), 5100, 3720, 1215, 555);
    cancel_ = common::addButton(this, QStringLiteral("Command2"), QStringLiteral("キャンセル(&C)"), 6360, 3720, 1215, 555);
    // Tab and Enter go from box to box only. Help and キャンセル leave the focus where it is, so that
    // the box they skipped the check of is still checked when it is left.
    update_->setFocusPolicy(Qt::ClickFocus);
    help_->setFocusPolicy(Qt::NoFocus);
    cancel_->setFocusPolicy(Qt::NoFocus);
    common::InputAids::setExempt(cancel_);

    connect(update_, &QPushButton::clicked, this, &PerPersonScreen::updateClicked);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    common::installPlacement(this, common::Placement::Menu);
}

// Does nothing without a roster source. load() calls it ahead of ReadRunPage and inside the same
// try, so a failure here is shown and the read is skipped.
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
        common::BusyCursor busy;
        try {
            SelectIntoX();
            if (setup_.column) {
                const common::RunVariables& v = common::runVars();
                page_->setRows(ReadRunPage(db::sharedConnection(), *setup_.column, run()), v.AllocCategoryName,
                               v.AllocBasisName);
                // Set only after the rows are in the page, so a failed read, or a setup without a
                // column, leaves it false.
                pageLoaded_ = true;
            }
        } catch (const std::exception& e) {
            common::MessageBox::failure(e, false, this);
        }
    }
    update_->setEnabled(page_->rowCount() > 0);
}

void PerPersonScreen::write(db::CompanyConnection& cn, const std::vector<RunValue>& values) {
    // This is thrown inside the transaction of updateClicked, which reports it and rolls back.
    if (!setup_.column)
        throw db::DbError(QStringLiteral("書き込む項目がありません。"));
    WriteRunValues(cn, *setup_.column, run(), values);
}

void PerPersonScreen::updateClicked() {
    if (!page_->checkAllBoxes())
        return;
    db::CompanyConnection& cn = db::sharedConnection();
    try {
        common::BusyCursor busy;
        // The texts are converted before the transaction begins, so a conversion error leaves
        // nothing to roll back.
        const std::vector<RunValue> values = page_->values();
        inTransaction_ = false;
        cn.BeginTrans();
        // The flag is raised after BeginTrans succeeds and lowered after CommitTrans succeeds. A
        // failed begin therefore causes no rollback, while a failed write or commit does.
        inTransaction_ = true;
        write(cn, values);
        cn.CommitTrans();
        inTransaction_ = false;
    } catch (const std::exception& e) {
        common::MessageBox::failure(e, inTransaction_, this);
        if (inTransaction_) {
            try {
                cn.RollbackTrans();
            } catch (const std::exception&) {
                // The connection is gone; nothing of the update was stored.
            }
            inTransaction_ = false;
        }
        // Returning without accept() keeps the dialog and its entries, so the user can try again
        // or cancel.
        return;
    }
    accept();
}

}  // namespace bonus
