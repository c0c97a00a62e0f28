/*
 * Runs the grade entry as a per-person page: gradeSetup() fixes the caption and kind of entry,
 * prepare() decides from the evaluation settings which run table feeds the page, and write() saves
 * the grades to one or two tables. The three needs read in prepare() are kept in needs_ for
 * write() and copied to the shared run variables.
 */
#include "ui/bonus/input/frmSJikkou04.h"

#include "ui/common/Variables.h"

#include <QPushButton>

namespace bonus {

namespace {

const QString kGrade = QStringLiteral("評価");

PerPersonSetup gradeSetup() {
    PerPersonSetup s;
    s.objectName = QStringLiteral("frmSJikkou04");
    s.caption = QStringLiteral("評価結果の入力");
    s.helpContext = frmSJikkou04::kHelpContext;
    s.kind = gradeEntry();
    return s;
}

}  // namespace

frmSJikkou04::frmSJikkou04(QWidget* parent, db::CompanyConnection& connection)
    : PerPersonScreen(parent, connection, gradeSetup()) {
    // Any link to reject is removed first, so a click ends the page with 2 and not with 0, which
    // the caller takes for a plain close.
    disconnect(cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
    connect(cancelButton(), &QPushButton::clicked, this, [this] { done(kCancelled); });
    // Called here because a virtual call made in the base constructor would not reach this class's
    // overrides.
    load();
}

void frmSJikkou04::prepare() {
    ui::RunVariables& v = ui::runVars();
    // Cleared before the read, so that a read that throws leaves no need set from an earlier
    // basis.
    v.NeedEvalPayCoefficient = v.NeedEvalCoefficientPerPerson = v.NeedEvalCoefficientTotal = false;
    const EvaluationInput input = evaluationInputSetting(connection(), v.AllocCategoryCode, v.AllocBasisCode);
    needs_ = input.needs;
    v.NeedEvalPayCoefficient = needs_.payCoefficient;
    v.NeedEvalCoefficientPerPerson = needs_.coefficientPerPerson;
    v.NeedEvalCoefficientTotal = needs_.coefficientTotal;
    page()->setChoices(gradeWords(connection(), input.gradeScale));
    // With pay coefficient and total both needed the page works on PerPerson; with the total alone
    // it works on TotalAllocation. With no need the setup stays as it was.
    if (needs_.perPersonGrades() || needs_.coefficientTotal) {
        const RunTable table = needs_.perPersonGrades() ? RunTable::PerPerson : RunTable::TotalAllocation;
        setup().rosterSource = table;
        setup().column = RunColumn{table, kGrade};
    }
}

void frmSJikkou04::write(db::CompanyConnection& cn, const std::vector<RunValue>& values) {
    // The page's own table has a row for every box; the other may lack some employees.
    PerPersonScreen::write(cn, values);
    // Needed only when both tables want grades; if the total stands alone, the page's own table is
    // already TotalAllocation.
    if (needs_.perPersonGrades() && needs_.coefficientTotal)
        WriteRunValues(cn, {RunTable::TotalAllocation, kGrade}, run(), values, MissingRunRow::Skip);
}

}  // namespace bonus
