#pragma once

#include "bonus/calc/PayCoefficientPanel.h"
#include "bonus/run/AllocationRun.h"
#include "bonus/settings/RoundingSetting.h"

namespace db {
class CompanyConnection;
}

namespace bonus {

// The per-person calculation of a run (算定方式 "1"), inside the caller's transaction:
// keisan1_kojinbetsu rebuilds the decided rows (S実行個人別計算決定) by the coefficient settings and
// gives each its pay coefficient (the run row's, scaled by the panel while it applies);
// keisan2_kojinbetsu computes 計算額Ａ = 基礎額Ａ × the eighteen coefficients for A × 支給係数 and 計算額Ｂ
// likewise, left to right in double precision and unrounded, rounds their sum once by the run's unit
// and mode into 合計, and writes the three into the run row and the decided row and 合計 into
// 個人別計算 of the assignment row, each row paired with its employee by 社員Code. Returns the number
// of employees calculated (0: nothing was written but the emptied decided rows). Throws
// CalculationError for what stops the calculation: an employee of the run without an assignment row
// or the reverse, a missing value, no pay-coefficient row for the employee's grade, a registered
// pay coefficient of 0, codes of unit or mode outside their sets, an amount beyond range.
int calculatePerPerson(db::CompanyConnection& connection, const AllocationRun& run, const PayCoefficientPanel& panel,
                       const RoundingSetting& rounding);

}  // namespace bonus
