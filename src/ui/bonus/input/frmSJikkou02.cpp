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
    if (s.column) {
        s.caption = (s.column->table == RunTable::PerPerson ? QStringLiteral("個人別計算／") : QStringLiteral("総額配分／")) +
                    s.column->name;
    }
    return s;
}

}  // namespace

frmSJikkou02::frmSJikkou02(QWidget* parent, db::CompanyConnection& connection)
    : PerPersonScreen(parent, connection, baseAmountSetup()) {
    load();
}

}  // namespace bonus
