/*
 * Carries a per-person input dialog from loading its rows to saving them. The constructor builds
 * and connects the controls; load() then prepares, rebuilds the roster and fills the page, and
 * updateClicked() checks the boxes, collects their values and hands them to write() inside one
 * transaction. setup_ ties both halves together: the column load() reads is the one write() fills
 * by default.
 */
#include "ui/bonus/input/PerPersonScreen.h"

#include "ui/common/BusyCursor.h"
#include "ui/common/Controls.h"
#include "ui/common/Handler.h"
#include "ui/common/Help.h"
#include "ui/common/InputAids.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Placement.h"
#include "ui/common/ScreenSetup.h"
#include "ui/common/Variables.h"
#include "db/CompanyConnection.h"

#include <QPushButton>

namespace bonus {

// Any table other than PerPerson gets the second prefix, so PerPerson with 係数 gives 個人別計算／係数 and
// TotalAllocation gives 総額配分／係数.
QString methodCaption(RunTable table, const QString& item) {
    return (table == RunTable::PerPerson ? QStringLiteral("個人別計算／") : QStringLiteral("総額配分／")) + item;
}

PerPersonScreen::PerPersonScreen(QWidget* parent, db::CompanyConnection& connection, PerPersonSetup setup)
    : QDialog(parent), cn_(connection), setup_(std::move(setup)) {
    page_ = new PerPersonInputPage(this, setup_.kind, setup_.gridHeightTwips);
    update_ = ui::addButton(this, QStringLiteral("Command1"), QStringLiteral("更新(&U)"), 5100, 3720, 1215, 555);
    cancel_ = ui::addButton(this, QStringLiteral("Command2"), QStringLiteral("キャンセル(&C)"), 6360, 3720, 1215, 555);
    // Tab and Enter go from box to box only. Help and キャンセル leave the focus where it is, so that
    // the box they skipped the check of is still checked when it is left.
    update_->setFocusPolicy(Qt::ClickFocus);
    cancel_->setFocusPolicy(Qt::NoFocus);

    connect(update_, &QPushButton::clicked, this, &PerPersonScreen::updateClicked);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    ui::ScreenSetup screen{setup_.objectName, setup_.caption, ui::Placement::Menu, QString::fromUtf8(ui::kHelpBonus),
                           setup_.helpContext, {120, 3600}, QStringLiteral("Command3")};
    help_ = ui::setUpScreen(this, screen, {cancel_});
    help_->setFocusPolicy(Qt::NoFocus);
}

void PerPersonScreen::SelectIntoX() {
    if (!setup_.rosterSource)
        return;
    BuildRunRoster(cn_, *setup_.rosterSource, run());
}

// Subclasses call this from their own constructors, because a virtual call made while this base is
// being constructed would not reach their prepare().
void PerPersonScreen::load() {
    pageLoaded_ = false;
    setWindowTitle(setup_.caption);
    update_->setEnabled(false);
    {
        ui::BusyCursor busy;
        ui::runHandler(this, [this] {
            // Comes first because it may still change the roster source and column that the next
            // steps take from setup_.
            prepare();
            SelectIntoX();
            if (setup_.column) {
                const ui::RunVariables& v = ui::runVars();
                page_->setRows(ReadRunPage(cn_, *setup_.column, run()), v.AllocCategoryName, v.AllocBasisName);
                pageLoaded_ = true;
            }
        });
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
    // Must follow checkAllBoxes(): values() throws on unreadable text, and here it runs outside
    // runInTransaction.
    const std::vector<RunValue> values = page_->values();
    ui::BusyCursor busy;
    if (ui::runInTransaction(this, cn_, [this, &values](db::CompanyConnection& cn) { write(cn, values); }))
        accept();
}

}  // namespace bonus
