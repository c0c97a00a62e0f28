#pragma once

#include "bonus/run/AllocationRun.h"
#include "bonus/settings/RoundingSetting.h"
#include "core/Numbers.h"

namespace db {
class CompanyConnection;
}

namespace bonus {

// The division of a total budget (算定方式 "2") of a run, inside the caller's transaction:
// keisan1_sougaku rebuilds the decided rows (S実行総額配分決定) by the coefficient settings;
// keisan2_sougaku gives each employee 点数Ａ = 基礎額Ａ × the eighteen coefficients for A, 点数Ｂ
// likewise (no pay coefficient, unrounded) and 支給対象額計 = 点数Ａ + 点数Ｂ; keisan3_sougaku divides
// the budget by the sum of the points taken to four decimals into the unit price 賞与係数
// (unrounded, the same in every row) and gives each employee 合計 = 支給対象額計 × 賞与係数 rounded
// once by the run's unit and mode. Run row and decided row get all of these, the assignment row
// 総額配分 := 合計; nothing balances the amounts toward the budget. Rows are paired by 社員Code.
// Returns the number of employees calculated. Throws CalculationError for a sum of points of 0, a
// missing value, an employee without a partner row, codes of unit or mode outside their sets, a
// value beyond range.
int calculateTotalBudget(db::CompanyConnection& connection, const AllocationRun& run, core::Currency budget,
                         const RoundingSetting& rounding);

}  // namespace bonus
