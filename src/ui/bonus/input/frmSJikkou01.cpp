/*
 * Lets the calculation method of the run choose which special amount is entered, and extends the
 * base screen's save with the stored total. The setup is built from the run variables before the
 * base class exists, so these must be set before the screen is opened.
 */
#include "ui/bonus/input/frmSJikkou01.h"

#include "ui/common/Variables.h"

namespace bonus {

namespace {

PerPersonSetup specialAmountSetup() {
    PerPersonSetup s;
    s.objectName = QStringLiteral("frmSJikkou01");
    s.helpContext = frmSJikkou01::kHelpContext;
    s.kind = specialAmountEntry();
    s.gridHeightTwips = PerPersonInputPage::kSpecialGridHeightTwips;
    // Both amounts belong to the assignment rows, so both build the same roster.
    s.rosterSource = RunTable::Assignment;
    s.column = specialAmountColumn(ui::runVars().CalcMethodCode);
    if (s.column)
        s.caption = s.column->name;
    return s;
}

}  // namespace

frmSJikkou01::frmSJikkou01(QWidget* parent, db::CompanyConnection& connection)
    : PerPersonScreen(parent, connection, specialAmountSetup()) {
    load();
}

void frmSJikkou01::write(db::CompanyConnection& cn, const std::vector<RunValue>& values) {
    PerPersonScreen::write(cn, values);
    // Runs after the amounts are written, in the same transaction, as it is not handed the values
    // itself. The column is certain to be set here, because the base write() throws without one.
    StoreSpecialAmountTotal(cn, *setup().column, run());
}

}  // namespace bonus
