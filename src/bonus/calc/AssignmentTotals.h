#pragma once

#include "bonus/run/AllocationRun.h"
#include "bonus/settings/AllocationSettings.h"

namespace db {
class CompanyConnection;
}

namespace bonus {

// In every assignment row of the run (S配分基準対応社員): the amount of each method whose flag is
// False := 0, then 合計 := 個人別計算 + 総額配分 + 金一封 + 特別加算金 (Null when one of them is).
// One UPDATE, inside the caller's transaction; the same flags zero the same methods for everyone.
void refreshAssignmentTotals(db::CompanyConnection& connection, const AllocationRun& run, const MethodFlags& flags);

}  // namespace bonus
