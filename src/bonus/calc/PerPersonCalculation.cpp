#include "bonus/calc/PerPersonCalculation.h"

#include "bonus/calc/CalculationError.h"
#include "bonus/calc/DecidedValues.h"
#include "bonus/calc/RunAmounts.h"
#include "bonus/calc/RunResults.h"
#include "db/CompanyConnection.h"

namespace bonus {

namespace {

const QString kAssignment = QStringLiteral("S配分基準対応社員");

}  // namespace

int calculatePerPerson(db::CompanyConnection& cn, const AllocationRun& run, const PayCoefficientPanel& panel,
                       const RoundingSetting& rounding) {
    const CalculationMethod method = CalculationMethod::PerPerson;
    const MethodTables& t = methodTables(method);
    // keisan1_kojinbetsu: the decided values; keisan2_kojinbetsu: the amounts.
    const DecidedRule rule = readDecidedRule(cn, run, method);
    const std::vector<DecidedRow> rows = readDecidedValues(cn, run, method, rule);
    RunResults results(cn, {QStringLiteral("支給係数 REAL"), QStringLiteral("計算額Ａ REAL"),
                            QStringLiteral("計算額Ｂ REAL"), QStringLiteral("合計 NUMERIC")});
    for (const DecidedRow& row : rows) {
        const std::optional<double> pay = decidedPayCoefficient(panel, row.grade, row.pay);
        if (!pay) {
            const QString who = employeeLabel(cn, row.employeeCode);
            throw CalculationError(row.grade.isEmpty()
                                       ? QStringLiteral("%1の評価が入力されていません。").arg(who)
                                       : QStringLiteral("%1の評価「%2」の支給係数がありません。").arg(who, row.grade));
        }
        const double amountA = product(row.baseA, row.coefficientsA) * *pay;
        const double amountB = product(row.baseB, row.coefficientsB) * *pay;
        requireFinite(cn, row.employeeCode, {amountA, amountB});
        // The rounding applies once, to the sum of the two unrounded amounts.
        const core::Currency total = roundedAmount(cn, row.employeeCode, amountA + amountB, rounding);
        results.add(row.employeeCode, {*pay, amountA, amountB, total.toVariant()});
    }
    const auto same = [](const char* column) {
        return std::pair<QString, QString>{QString::fromUtf8(column), QString::fromUtf8(column)};
    };
    writeDecidedRows(cn, run, method, rule, RunResults::table(),
                     {same("支給係数"), same("計算額Ａ"), same("計算額Ｂ"), same("合計")});
    const int n = static_cast<int>(rows.size());
    if (n > 0)
        results.writeTo(t.runTable, {same("計算額Ａ"), same("計算額Ｂ"), same("合計")}, run);
    const int paired =
        n > 0 ? results.writeTo(kAssignment, {{QStringLiteral("個人別計算"), QStringLiteral("合計")}}, run) : 0;
    requirePartnerRows(cn, run, t.runTable, kAssignment, n, paired);
    return n;
}

}  // namespace bonus
