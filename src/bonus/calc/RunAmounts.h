#pragma once

#include "bonus/settings/RoundingSetting.h"
#include "core/Numbers.h"

#include <QString>

namespace db {
class CompanyConnection;
}

// What both calculation methods do with an employee's amount.
namespace bonus {

// Throws CalculationError when the run's unit or mode is outside its code set.
void requireRoundingCase(const RoundingSetting& rounding);

// RoundByUnit of x as a currency amount; throws CalculationError naming the employee when x or the
// result is not finite or beyond the range of an amount.
core::Currency roundedAmount(db::CompanyConnection& connection, const QString& employeeCode, double x,
                             const RoundingSetting& rounding);

// Throws CalculationError naming the employee: the amount is beyond what can be handled.
[[noreturn]] void amountOutOfRange(db::CompanyConnection& connection, const QString& employeeCode);

// Throws CalculationError naming the employee unless every value is finite.
void requireFinite(db::CompanyConnection& connection, const QString& employeeCode, std::initializer_list<double> values);

}  // namespace bonus
