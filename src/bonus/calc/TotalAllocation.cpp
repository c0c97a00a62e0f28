#include "bonus/calc/TotalAllocation.h"

#include "bonus/calc/CalculationError.h"
#include "bonus/calc/DecidedValues.h"
#include "bonus/calc/RunAmounts.h"
#include "bonus/calc/RunResults.h"
#include "core/ConversionError.h"
#include "db/CompanyConnection.h"

#include <cmath>

namespace bonus {

namespace {

const QString kAssignment = QStringLiteral("S配分基準対応社員");

struct Points {
    double a = 0, b = 0, total = 0;
};

}  // namespace

int calculateTotalBudget(db::CompanyConnection& cn, const AllocationRun& run, core::Currency budget,
                         const RoundingSetting& rounding) {
    const CalculationMethod method = CalculationMethod::TotalBudget;
    const MethodTables& t = methodTables(method);

    // keisan1_sougaku: the decided values; keisan2_sougaku: the points.
    const DecidedRule rule = readDecidedRule(cn, run, method);
    const std::vector<DecidedRow> rows = readDecidedValues(cn, run, method, rule);
    std::vector<Points> points;
    points.reserve(rows.size());
    double sum = 0;
    for (const DecidedRow& row : rows) {
        Points p;
        p.a = product(row.baseA, row.coefficientsA);
        p.b = product(row.baseB, row.coefficientsB);
        p.total = p.a + p.b;
        requireFinite(cn, row.employeeCode, {p.a, p.b, p.total});
        sum += p.total;
        points.push_back(p);
    }

    // keisan3_sougaku: the unit price and the amounts.
    double unitPrice = 0;
    if (!rows.empty()) {
        core::Currency sumOfPoints;
        try {
            sumOfPoints = core::Currency::fromDouble(sum);  // four decimals, as a currency value
        } catch (const core::ConversionError&) {
            throw CalculationError(QStringLiteral("支給対象額の合計が扱える範囲を越えています。"));
        }
        if (sumOfPoints == core::Currency())
            throw CalculationError(QStringLiteral("支給対象額の合計が 0 のため、総額配分予算を配分できません。"));
        unitPrice = budget.toDouble() / sumOfPoints.toDouble();
        if (!std::isfinite(unitPrice))
            throw CalculationError(QStringLiteral("単価が扱える範囲を越えています。"));
    }
    RunResults results(cn, {QStringLiteral("賞与係数 REAL"), QStringLiteral("点数Ａ REAL"), QStringLiteral("点数Ｂ REAL"),
                            QStringLiteral("支給対象額計 REAL"), QStringLiteral("合計 NUMERIC")});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Points& p = points[i];
        const core::Currency amount = roundedAmount(cn, rows[i].employeeCode, p.total * unitPrice, rounding);
        results.add(rows[i].employeeCode, {unitPrice, p.a, p.b, p.total, amount.toVariant()});
    }
    const auto same = [](const char* column) {
        return std::pair<QString, QString>{QString::fromUtf8(column), QString::fromUtf8(column)};
    };
    const std::vector<std::pair<QString, QString>> written = {same("賞与係数"), same("点数Ａ"), same("点数Ｂ"),
                                                             same("支給対象額計"), same("合計")};
    writeDecidedRows(cn, run, method, rule, RunResults::table(), written);
    const int n = static_cast<int>(rows.size());
    if (n > 0)
        results.writeTo(t.runTable, written, run);
    const int paired =
        n > 0 ? results.writeTo(kAssignment, {{QStringLiteral("総額配分"), QStringLiteral("合計")}}, run) : 0;
    requirePartnerRows(cn, run, t.runTable, kAssignment, n, paired);
    return n;
}

}  // namespace bonus
