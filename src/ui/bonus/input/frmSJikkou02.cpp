/*
 * Turns the run's method and input item into the setup of a base amount screen, then leaves
 * loading, checking and saving to PerPersonScreen. Both codes are read once, during construction.
 */
#include "ui/bonus/input/frmSJikkou02.h"

#include "ui/common/Variables.h"

namespace bonus {

namespace {

PerPersonSetup baseAmountSetup() {
    const ui::RunVariables& v = ui::runVars();
    PerPersonSetup s;
    s.objectName = QStringLiteral("frmSJikkou02");
    s.helpContext = frmSJikkou02::kHelpContext;
    s.kind = baseAmountEntry();
    s.rosterSource = runTableOfMethod(v.CalcMethodCode);
    s.column = baseAmountColumn(v.CalcMethodCode, v.InputItemCode);
    // Without a column the caption stays empty, load() reads no rows and 更新 remains disabled.
    if (s.column)
        s.caption = methodCaption(s.column->table, s.column->name);
    return s;
}

}  // namespace

frmSJikkou02::frmSJikkou02(QWidget* parent, db::CompanyConnection& connection)
    : PerPersonScreen(parent, connection, baseAmountSetup()) {
    load();
}

}  // namespace bonus
