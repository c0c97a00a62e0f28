#pragma once

#include "bonus/run/AllocationRun.h"
#include "core/Numbers.h"

#include <QString>
#include <optional>

namespace db {
class CompanyConnection;
}

// The budget row of a run in S実行予算: its two budgets and the four totals of the run's amounts.
// A run has one row; where there are several, the first (by ID) is the run's.
namespace bonus {

struct Budget {
    core::Currency total;            // 予算総額
    core::Currency allocation;       // 総額配分予算
    core::Currency perPersonTotal;   // 個人別計算合計
    core::Currency allocationTotal;  // 総額配分合計
    core::Currency lumpSumTotal;     // 金一封合計
    core::Currency specialTotal;     // 特別加算金合計
};

// Adds the run's row with its keys alone (budgets and totals at their defaults) when it has none.
void ensureBudgetRow(db::CompanyConnection& connection, const AllocationRun& run);

// The run's row; an empty value reads as 0. nullopt when the run has no row.
std::optional<Budget> readBudget(db::CompanyConnection& connection, const AllocationRun& run);

// Stores the budgets entered (a nullopt leaves the stored one) in the run's row.
void storeBudgets(db::CompanyConnection& connection, const AllocationRun& run, std::optional<core::Currency> total,
                  std::optional<core::Currency> allocation);

// The total columns of the budget row and the amount each sums over the run's assignment rows.
enum class BudgetTotal { PerPerson, Allocation, LumpSum, Special };
// The total of an amount column of S配分基準対応社員 ("金一封" → LumpSum); nullopt for a column
// that has none.
std::optional<BudgetTotal> budgetTotalOf(const QString& amountColumn);
// Stores the sum of the amount over the run's assignment rows (0 when every amount is Null) in the
// total column of the run's row.
void storeBudgetTotal(db::CompanyConnection& connection, const AllocationRun& run, BudgetTotal total);

// The budget row as choosing a basis leaves it, in one transaction: a run without a row gets one
// with its keys alone (its totals as they start); otherwise its totals are summed again, each only
// where the run has rows to sum (個人別計算合計 with per-person rows, 総額配分合計 with total-budget
// rows, 金一封合計 and 特別加算金合計 with assignment rows). Returns the row.
Budget refreshBudgetRow(db::CompanyConnection& connection, const AllocationRun& run);

}  // namespace bonus
