#pragma once

#include "bonus/run/RunRoster.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace db {
class CompanyConnection;
}

// The writes of the per-person pages, with no widgets: each value goes into the run row of its own
// employee. They run inside the caller's transaction; errors reach the caller.
namespace bonus {

// The value column of the base-amount page: 基礎額Ａ (item "1") or 基礎額Ｂ (item "2") of the run
// table of method "1" or "2"; nullopt for any other pair.
std::optional<RunColumn> baseAmountColumn(const QString& calcMethodCode, const QString& inputItemCode);
// The value column of the special-amount page: 金一封 (method "3") or 特別加算金 (method "4") of
// S配分基準対応社員; nullopt for any other method.
std::optional<RunColumn> specialAmountColumn(const QString& calcMethodCode);

struct RunValue {
    QString employeeCode;
    QVariant value;
};

// What WriteRunValues does with a value whose employee has no run row of the run.
enum class MissingRunRow {
    Error,  // DbError: the page and its run table disagree
    Skip,   // the value is not written: a copy into the other method's table, which may lack the employee
};

// Writes each value into the column of its employee's run row (an employee given twice: the last
// value); run rows without a value keep theirs. Throws at the first employee without a run row.
void WriteRunValues(db::CompanyConnection& connection, const RunColumn& column, const AllocationRun& run,
                    const std::vector<RunValue>& values, MissingRunRow missing = MissingRunRow::Error);

// Stores the sum of a special-amount column over all the run's rows in the run's budget row of
// S実行予算 (金一封合計 or 特別加算金合計; its first row where there are several), adding the row with
// the run's category, basis and base date when it is missing.
void StoreSpecialAmountTotal(db::CompanyConnection& connection, const RunColumn& column, const AllocationRun& run);

}  // namespace bonus
