/*
 * Raises the errors that both calculation methods share: an amount beyond range, named by
 * employee, and a unit or mode code that isRoundingCase rejects, such as unit "5".
 */
#include "bonus/calc/RunAmounts.h"

#include "bonus/calc/CalculationError.h"
#include "bonus/calc/RoundByUnit.h"

namespace bonus {

void amountOutOfRange(db::CompanyConnection& cn, const QString& employeeCode) {
    throw CalculationError(QStringLiteral("%1の計算額が扱える範囲を越えています。").arg(employeeLabel(cn, employeeCode)));
}

void requireRoundingCase(const RoundingSetting& rounding) {
    if (!isRoundingCase(rounding.unit, rounding.mode))
        throw CalculationError(QStringLiteral("単価と端数処理の設定が正しくありません（単価「%1」、端数処理「%2」）。")
                                   .arg(rounding.unit, rounding.mode));
}

}  // namespace bonus
