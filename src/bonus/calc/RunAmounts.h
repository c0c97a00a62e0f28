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

// Throws CalculationError naming the employee: the amount is beyond what can be handled.
[[noreturn]] void amountOutOfRange(db::CompanyConnection& connection, const QString& employeeCode);

}  // namespace bonus
