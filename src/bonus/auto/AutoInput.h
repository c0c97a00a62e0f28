#pragma once

#include "bonus/auto/AutoInputWork.h"
#include "bonus/settings/AllocationSettings.h"

namespace db {
class CompanyConnection;
}

// The automatic input of a run: base amounts and coefficients of the run rows of one category and
// basis filled from the wage tables, the roster and the coefficient tables, with the judgement of
// every employee in S実行自動入力判定.
namespace bonus {

// KA and KB: every kind that S係数設定 sets for base amount A and for base amount B under the
// setting's category, basis and method, whatever its input kind, in ascending numeric order of the
// kind code.
KindLists keisuuhojo(db::CompanyConnection& connection, const SettingKey& setting);

// What a completed run leaves for its list.
struct AutoInputOutcome {
    KindLists kinds;
    ItemProducedFlags flags;  // entries 1, 2 and 17 as the run's procedures set them
};

// The automatic input of a run for calculation method "1" or "2", all or nothing in one transaction
// (nested in the caller's): the roster rebuilt from the method's run table (BuildRunRoster), KA and
// KB listed, the base amounts and coefficients filled in their fixed order, and
// S実行自動入力判定 emptied and refilled with one row per run row, keyed by its employee. Throws
// after rolling back on any failure.
AutoInputOutcome runAutoInput(db::CompanyConnection& connection, const AllocationRun& run, const QString& methodCode);

}  // namespace bonus
