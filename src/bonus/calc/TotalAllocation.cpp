/*
 * Divides a budget among the employees of a run in proportion to their points. The products are
 * checked and summed first, because the unit price depends on all of them; then one SELECT prices,
 * rounds and marks each row, and RunResults copies the rows to the decided, run and assignment
 * tables. Errors in the amounts are raised before that copying, while the partner check follows it
 * and relies on the caller's transaction to undo the writes.
 */
#include "bonus/calc/TotalAllocation.h"

#include "bonus/calc/CalculationError.h"
#include "bonus/calc/DecidedValues.h"
#include "bonus/calc/RunAmounts.h"
#include "bonus/calc/RunResults.h"
#include "bonus/calc/RoundByUnit.h"
#include "core/ConversionError.h"
#include "db/CompanyConnection.h"

#include <cmath>

namespace bonus {

namespace {

const QString kAssignment = QStringLiteral("S配分基準対応社員");

// What stops the division at an employee.
enum Stop { Goes = 0, OutOfRange = 3, NoRoundingCase = 4 };

}  // namespace

int calculateTotalBudget(db::CompanyConnection& cn, const AllocationRun& run, core::Currency budget,
                         const RoundingSetting& rounding) {
    const CalculationMethod method = CalculationMethod::TotalBudget;
    const MethodTables& t = methodTables(method);

    // keisan1_sougaku: the decided values; keisan2_sougaku: the points.
    const DecidedRule rule = readDecidedRule(cn, run, method);
    RunResults results(cn, {QStringLiteral("賞与係数 REAL"), QStringLiteral("点数Ａ REAL"), QStringLiteral("点数Ｂ REAL"),
                            QStringLiteral("支給対象額計 REAL"), QStringLiteral("合計 NUMERIC")});
    const int n = writeDecidedProducts(cn, results.work(), run, method, rule);
    const QString products = db::WorkTables::qualified(kDecidedProducts);
    if (n > 0) {
        // a + b is tested as well because two finite values can overflow when added. One value
        // that is not finite would spoil the sum and with it the unit price of everyone.
        const QVariant unfinished = cn.scalar(QStringLiteral("SELECT 社員Code FROM %1 WHERE NOT (%2 AND %3 AND %4) ORDER BY %5 LIMIT 1")
                                                  .arg(products, isFinite(QStringLiteral("a")), isFinite(QStringLiteral("b")),
                                                       isFinite(QStringLiteral("a + b")), codeOrder(QStringLiteral("社員Code"))));
        if (unfinished.isValid())
            amountOutOfRange(cn, unfinished.toString());

        // keisan3_sougaku: the unit price from the sum of the points, added in the order of the rows.
        double sum = 0;
        // Adding doubles in another order can give another last digit, so the fixed order keeps
        // the sum the same for the same points.
        QSqlQuery points = cn.exec(QStringLiteral("SELECT a + b FROM %1 ORDER BY %2").arg(products, codeOrder(QStringLiteral("社員Code"))));
        while (points.next())
            sum += points.value(0).toDouble();
        core::Currency sumOfPoints;
        try {
            sumOfPoints = core::Currency::fromDouble(sum);  // four decimals, as a currency value
        } catch (const core::ConversionError&) {
            throw CalculationError(QStringLiteral("支給対象額の合計が扱える範囲を越えています。"));
        }
        // The test follows the conversion to four decimals, so a sum such as 0.00001 counts as 0
        // and cannot become the divisor.
        if (sumOfPoints == core::Currency())
            throw CalculationError(QStringLiteral("支給対象額の合計が 0 のため、総額配分予算を配分できません。"));
        // A budget of 100000 over three employees with 1 point each gives 33333.33…; cut to whole
        // yen each receives 33333, together 99999, and the remaining yen is not handed out.
        const double unitPrice = budget.toDouble() / sumOfPoints.toDouble();
        if (!std::isfinite(unitPrice))
            throw CalculationError(QStringLiteral("単価が扱える範囲を越えています。"));

        const QString amount = QStringLiteral("haibun_rounded_amount(total * ?, ?, ?)");
        // The rounded amount appears twice, once as the result and once in the CASE, so its three
        // values are bound twice, around the rounding flag. That flag is tested before the NULL
        // amount, so bad codes are not reported as an amount out of range.
        results.fill(QStringLiteral("SELECT code, ?, a, b, total, %1, CASE WHEN ? THEN %2 WHEN %1 IS NULL THEN %3 ELSE %4 END "
                                    "FROM (SELECT 社員Code AS code, a, b, a + b AS total FROM %5)")
                         .arg(amount)
                         .arg(NoRoundingCase)
                         .arg(OutOfRange)
                         .arg(Goes)
                         .arg(products),
                     {unitPrice, unitPrice, rounding.unit, rounding.mode, !isRoundingCase(rounding.unit, rounding.mode),
                      unitPrice, rounding.unit, rounding.mode});
        if (const auto stopped = results.firstStop()) {
            // requireRoundingCase applies the same test that set the flag, so it throws here and
            // the range error below is left for the other stop.
            if (stopped->second == NoRoundingCase)
                requireRoundingCase(rounding);
            amountOutOfRange(cn, stopped->first);
        }
    }
    const auto same = [](const char* column) {
        return std::pair<QString, QString>{QString::fromUtf8(column), QString::fromUtf8(column)};
    };
    // One list serves both the decided and the run rows, so the two tables receive the same
    // values.
    const std::vector<std::pair<QString, QString>> written = {same("賞与係数"), same("点数Ａ"), same("点数Ｂ"),
                                                             same("支給対象額計"), same("合計")};
    writeDecidedRows(cn, run, method, rule, RunResults::table(), written);
    if (n > 0)
        results.writeTo(t.runTable, written, run);
    const int paired =
        n > 0 ? results.writeTo(kAssignment, {{QStringLiteral("総額配分"), QStringLiteral("合計")}}, run) : 0;
    // Also runs for n = 0, where assignment rows without run rows still raise the error.
    requirePartnerRows(cn, run, t.runTable, kAssignment, n, paired);
    return n;
}

}  // namespace bonus
