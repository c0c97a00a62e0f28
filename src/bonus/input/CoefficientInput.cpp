/*
 * Decides, without widgets, what a coefficient page offers and where its values belong. The
 * setting's category, basis and method select the kinds on offer; the method, input item and kind
 * code then lead to one run table column. From that column the counterpart in the other method's
 * table follows, and a settings query tells whether that method enters the kind too. The ratio
 * calculator stands apart and works on texts alone. The queries here read settings and write
 * nothing.
 */
#include "bonus/input/CoefficientInput.h"

#include "bonus/settings/CoefficientKinds.h"
#include "core/Numbers.h"
#include "db/CompanyConnection.h"

#include <algorithm>
#include <cmath>

namespace bonus {

namespace {

const QString kPayCoefficient = QStringLiteral("支給係数");

// The other calculation method: "2" for "1", "1" for "2", empty for anything else.
QString otherMethod(const QString& calcMethodCode) {
    if (calcMethodCode == QLatin1String("1"))
        return QStringLiteral("2");
    if (calcMethodCode == QLatin1String("2"))
        return QStringLiteral("1");
    return {};
}

// A ratio box read as a whole number; 0 for a text that is no number or out of range.
double wholeNumber(const QString& text) {
    const auto value = core::parseNumber(text);
    // The bound keeps the rounded result within a 32-bit integer: 2147483647.4 still rounds to
    // 2147483647, while 2147483647.5 would round up to 2147483648 and so counts as 0.
    if (!value || !std::isfinite(*value) || std::fabs(*value) >= 2147483647.5)
        return 0;
    return std::nearbyint(*value);  // the default rounding mode: halves to even
}

}  // namespace

std::vector<db::CodeName> coefficientChoices(db::CompanyConnection& cn, const SettingKey& setting,
                                             bool correctionMode) {
    const QString inputKind = correctionMode ? QStringLiteral("入力区分Code <> '1'") : QStringLiteral("入力区分Code = '1'");
    // The placeholder %1 receives one of the two fixed conditions above, while the setting's keys
    // are bound. The cast orders codes by number, and ID settles the order of rows with the same
    // code.
    return db::readCodeList(cn,
                            QStringLiteral("SELECT 設定名称, 係数 FROM S係数設定 "
                                           "WHERE 配分区分Code = ? AND 配分基準Code = ? AND %1 AND 算定方式 = ? "
                                           "ORDER BY CAST(設定名称 AS INTEGER), ID")
                                .arg(inputKind),
                            {setting.categoryCode, setting.basisCode, setting.methodCode});
}

std::optional<RunColumn> coefficientColumn(const QString& calcMethodCode, const QString& inputItemCode,
                                           const QString& coefficientCode) {
    const CoefficientKind* kind = coefficientKindOfCode(coefficientCode);
    const bool perPerson = calcMethodCode == QLatin1String("1");
    if (perPerson && inputItemCode == QLatin1String("3") && kind)
        return RunColumn{RunTable::PerPerson, kind->run()};
    // The pay coefficient belongs to no kind, so the coefficient code is not looked at here and
    // may be empty.
    if (perPerson && inputItemCode == QLatin1String("4"))
        return RunColumn{RunTable::PerPerson, kPayCoefficient};
    // Method "2" ignores the input item: any item with a known kind leads to that kind's column.
    if (calcMethodCode == QLatin1String("2") && kind)
        return RunColumn{RunTable::TotalAllocation, kind->run()};
    return std::nullopt;
}

std::optional<RunColumn> otherMethodColumn(const RunColumn& column) {
    // The column is recognised by its name alone, and the same name is then used for the other
    // table.
    const bool isKind = std::any_of(coefficientKinds().begin(), coefficientKinds().end(),
                                    [&](const CoefficientKind& k) { return k.run() == column.name; });
    if (!isKind)
        return std::nullopt;
    if (column.table == RunTable::PerPerson)
        return RunColumn{RunTable::TotalAllocation, column.name};
    if (column.table == RunTable::TotalAllocation)
        return RunColumn{RunTable::PerPerson, column.name};
    return std::nullopt;
}

bool otherMethodEntersKind(db::CompanyConnection& cn, const SettingKey& setting, const QString& coefficientCode) {
    // A method without a counterpart, such as "3", ends here without a query.
    const QString other = otherMethod(setting.methodCode);
    if (other.isEmpty())
        return false;
    return db::isTrue(cn.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM S係数設定 "
                                               "WHERE 配分区分Code = ? AND 配分基準Code = ? AND 設定名称 = ? "
                                               "AND 算定方式 = ? AND 入力区分Code = '1')"),
                                {setting.categoryCode, setting.basisCode, coefficientCode, other}));
}

QString copyQuestion(const QString& calcMethodCode) {
    return calcMethodCode == QLatin1String("2") ? QStringLiteral("個人別計算の係数にも同じ値をコピーしますか？")
                                                : QStringLiteral("総額配分の係数にも同じ値をコピーしますか？");
}

QString keisan(const QString& dividend, const QString& divisor) {
    const double a = wholeNumber(dividend);
    const double b = wholeNumber(divisor);
    // The zero test comes after rounding, so a divisor of "0.4" also gives 0.000 instead of a
    // division by zero. "1,000" and "3" give 333.333.
    return core::formatNumber(a == 0 || b == 0 ? 0.0 : a / b, 3);
}

}  // namespace bonus
