/*
 * Calculates an amount for each employee of a run inside SQL and distributes the results to the
 * run's tables. writeDecidedProducts supplies the products, writePayRatios the panel's scaling,
 * and one SELECT multiplies, adds, rounds and marks each row with a stop code. A row that stops
 * raises its error before the results are copied to the decided, run and assignment rows. The
 * partner check comes after those writes and can still throw, so the caller's transaction is what
 * takes them back.
 */
#include "bonus/calc/PerPersonCalculation.h"

#include "bonus/calc/CalculationError.h"
#include "bonus/calc/DecidedValues.h"
#include "bonus/calc/RunAmounts.h"
#include "bonus/calc/RunResults.h"
#include "bonus/calc/RoundByUnit.h"
#include "db/CompanyConnection.h"

#include <exception>
#include <map>

namespace bonus {

namespace {

const QString kAssignment = QStringLiteral("S配分基準対応社員");

// What stops the calculation at an employee, in the order each employee is checked.
enum Stop { Goes = 0, NoPayRow = 1, PayRowFails = 2, OutOfRange = 3, NoRoundingCase = 4 };

// The ratio that scales the run rows' pay coefficients, as decidedPayCoefficient takes it, in
// temp.calc_grades: one row for everyone (the uniform row), or one per grade of the panel (a grade
// whose row fails has its error in `failures`). False when the panel offers no corrected values.
bool writePayRatios(db::CompanyConnection& cn, RunResults& results, const PayCoefficientPanel& panel,
                    std::map<QString, std::exception_ptr>& failures) {
    // No calc_grades table exists in this case, so the caller must leave the join out when the
    // result is false.
    if (panel.mode() == PayCoefficientPanel::Mode::RunValues)
        return false;
    results.work().create(QStringLiteral("calc_grades"), QStringLiteral("g TEXT PRIMARY KEY, ratio REAL, fails INTEGER"));
    // A grade listed twice keeps its first row, since the insert ignores the later one. The map's
    // emplace likewise keeps the first error of a grade.
    QSqlQuery insert = cn.prepare(QStringLiteral("INSERT OR IGNORE INTO temp.calc_grades (g, ratio, fails) VALUES (?, ?, ?)"));
    if (panel.mode() == PayCoefficientPanel::Mode::Uniform) {
        // The same for everyone: a failure stops the first employee, here.
        db::CompanyConnection::run(insert, {QString(), *decidedPayCoefficient(panel, {}, 1.0), 0});
        return true;
    }
    for (const PanelGradeRow& row : panel.grades) {
        // The error is kept instead of thrown because perhaps no employee of the run has this
        // grade. It is raised only when an employee who stops on this row is found. Passing 1.0
        // for the run row's coefficient yields the bare ratio, which the SQL multiplies by each
        // row's own pay.
        try {
            db::CompanyConnection::run(insert, {row.grade, *decidedPayCoefficient(panel, row.grade, 1.0), 0});
        } catch (const CalculationError&) {
            failures.emplace(row.grade, std::current_exception());
            db::CompanyConnection::run(insert, {row.grade, QVariant(), 1});
        }
    }
    return true;
}

}  // namespace

int calculatePerPerson(db::CompanyConnection& cn, const AllocationRun& run, const PayCoefficientPanel& panel,
                       const RoundingSetting& rounding) {
    const CalculationMethod method = CalculationMethod::PerPerson;
    const MethodTables& t = methodTables(method);
    // keisan1_kojinbetsu: the decided values; keisan2_kojinbetsu: the amounts.
    const DecidedRule rule = readDecidedRule(cn, run, method);
    // fill inserts by position, so these columns must stay in the order of the SELECT below: pay,
    // a, b, total.
    RunResults results(cn, {QStringLiteral("支給係数 REAL"), QStringLiteral("計算額Ａ REAL"),
                            QStringLiteral("計算額Ｂ REAL"), QStringLiteral("合計 NUMERIC")});
    const int n = writeDecidedProducts(cn, results.work(), run, method, rule);
    if (n > 0) {
        std::map<QString, std::exception_ptr> failures;
        const bool scaled = writePayRatios(cn, results, panel, failures);
        const bool byGrade = panel.mode() == PayCoefficientPanel::Mode::ByGrade;
        // The amounts as the C++ arithmetic takes them: each product × the pay coefficient (the
        // ratio × the run row's), then the rounding once of their sum.
        const QString pay = scaled ? QStringLiteral("(g.ratio * v.pay)") : QStringLiteral("v.pay");
        // The parentheses in pay make the ratio and the run row's coefficient multiply first: v.a
        // 300000, ratio 0.5 and v.pay 2 give 300000 × 1. Another grouping can change the last bits
        // of a double and so tip an amount at a rounding edge.
        const QString a = QStringLiteral("v.a * ") + pay;
        const QString b = QStringLiteral("v.b * ") + pay;
        // The LEFT JOIN keeps an employee whose grade has no panel row, so that the stop code can
        // report it; an inner join would drop the employee silently. The uniform table has a
        // single row, which joins to everyone.
        const QString join = !scaled   ? QString()
                             : byGrade ? QStringLiteral(" LEFT JOIN temp.calc_grades g ON g.g = v.評価")
                                       : QStringLiteral(" JOIN temp.calc_grades g");
        const QString amounts = QStringLiteral("SELECT v.社員Code AS code, %1 AS pay, %2 AS a, %3 AS b, "
                                               "haibun_rounded_amount(%2 + %3, ?, ?) AS total%4 FROM temp.calc_values v%5")
                                    .arg(pay, a, b, byGrade ? QStringLiteral(", g.g AS gradeRow, g.fails AS fails") : QString(), join);
        // The first true WHEN decides. The grade tests lead because a grade row that is absent or
        // failed leaves the ratio NULL, which could otherwise pass for an amount out of range. By
        // grade the text becomes: gradeRow IS NULL gives 1, fails 2, a or b not finite 3, bad
        // rounding codes 4, no total 3, else 0.
        const QString stop = QStringLiteral("CASE %1 WHEN NOT (%2 AND %3) THEN %4 WHEN ? THEN %5 WHEN total IS NULL THEN %4 ELSE %6 END")
                                 .arg(byGrade ? QStringLiteral("WHEN gradeRow IS NULL THEN %1 WHEN fails THEN %2").arg(NoPayRow).arg(PayRowFails)
                                              : QString(),
                                      isFinite(QStringLiteral("a")), isFinite(QStringLiteral("b")))
                                 .arg(OutOfRange)
                                 .arg(NoRoundingCase)
                                 .arg(Goes);
        // Values bind in the order of the placeholders in the text: the stop expression stands in
        // the outer SELECT, so its flag comes before the unit and mode of the inner one.
        results.fill(QStringLiteral("SELECT code, pay, a, b, total, %1 FROM (%2)").arg(stop, amounts),
                     {!isRoundingCase(rounding.unit, rounding.mode), rounding.unit, rounding.mode});
        if (const auto stopped = results.firstStop()) {
            const auto& [code, why] = *stopped;
            const QString grade = cn.scalar(QStringLiteral("SELECT 評価 FROM temp.calc_values WHERE 社員Code = ?"), {code}).toString();
            switch (why) {
            case NoPayRow:
                throw CalculationError(grade.isEmpty()
                                           ? QStringLiteral("%1の評価が入力されていません。").arg(employeeLabel(cn, code))
                                           : QStringLiteral("%1の評価「%2」の支給係数がありません。").arg(employeeLabel(cn, code), grade));
            // The entry exists because a row with fails = 1 is inserted only after its error was
            // offered to the map under the same grade.
            case PayRowFails: std::rethrow_exception(failures.at(grade));
            case NoRoundingCase: requireRoundingCase(rounding); break;
            default: amountOutOfRange(cn, code);
            }
            // Reached only if requireRoundingCase returns although the row was marked with
            // NoRoundingCase; the other cases throw.
            throw db::DbError(QStringLiteral("社員Code %1 の計算が止まりました。").arg(code));
        }
    }
    const auto same = [](const char* column) {
        return std::pair<QString, QString>{QString::fromUtf8(column), QString::fromUtf8(column)};
    };
    // Runs for n = 0 too, so that decided rows of an earlier calculation do not remain.
    writeDecidedRows(cn, run, method, rule, RunResults::table(),
                     {same("支給係数"), same("計算額Ａ"), same("計算額Ｂ"), same("合計")});
    if (n > 0)
        results.writeTo(t.runTable, {same("計算額Ａ"), same("計算額Ｂ"), same("合計")}, run);
    const int paired =
        n > 0 ? results.writeTo(kAssignment, {{QStringLiteral("個人別計算"), QStringLiteral("合計")}}, run) : 0;
    // With n = 0 the paired count is 0, and the check still throws when the run has assignment
    // rows.
    requirePartnerRows(cn, run, t.runTable, kAssignment, n, paired);
    return n;
}

}  // namespace bonus
