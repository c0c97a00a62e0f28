#include "bonus/calc/RunAmounts.h"

#include "bonus/calc/CalculationError.h"
#include "bonus/calc/RoundByUnit.h"
#include "core/ConversionError.h"

#include <cmath>

namespace bonus {

void amountOutOfRange(db::CompanyConnection& cn, const QString& employeeCode) {
    throw CalculationError(QStringLiteral("%1の計算額が扱える範囲を越えています。").arg(employeeLabel(cn, employeeCode)));
}

void requireRoundingCase(const RoundingSetting& rounding) {
    if (!isRoundingCase(rounding.unit, rounding.mode))
        throw CalculationError(QStringLiteral("単価と端数処理の設定が正しくありません（単価「%1」、端数処理「%2」）。")
                                   .arg(rounding.unit, rounding.mode));
}

core::Currency roundedAmount(db::CompanyConnection& cn, const QString& employeeCode, double x,
                             const RoundingSetting& rounding) {
    requireRoundingCase(rounding);
    const std::optional<double> rounded = RoundByUnit(x, rounding.unit, rounding.mode);
    if (!std::isfinite(x) || !std::isfinite(*rounded))
        amountOutOfRange(cn, employeeCode);
    try {
        return core::Currency::fromDouble(*rounded);
    } catch (const core::ConversionError&) {
        amountOutOfRange(cn, employeeCode);
    }
}

void requireFinite(db::CompanyConnection& cn, const QString& employeeCode, std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v))
            amountOutOfRange(cn, employeeCode);
}

}  // namespace bonus
