#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace db {
class CompanyConnection;
}

namespace bonus {

// Who a build takes into IdoChuusyutsuNen.
enum class SnapshotEmployees {
    EmployedOnBaseDate,  // the take-in: not retired, or retired on or after the base date
    Current,             // the personnel search: not retired
};

// The variants of one build.
struct SnapshotOptions {
    SnapshotEmployees employees = SnapshotEmployees::EmployedOnBaseDate;
    // IdoChuusyutsuNen alone; the two transfer tables keep what they hold.
    bool agesOnly = false;
    // An employee without a birth or hire date stops the build (the take-in) or is taken in with
    // a Null age and length of service (the search, which must not fail for one record).
    bool missingDateStops = true;
};

// Rebuilds the personnel snapshot (IdoChuusyutsuNen, IdoChuusyutsuMax, IdoChuusyutsuMax2) of a base
// date: every employee the options take in, with age and length of service at the two calculation
// dates and the values of the transfer in force on the base date. Name columns (positions 13–18 of
// IdoChuusyutsuMax2) are left empty. Errors reach the caller; the build is all or nothing, in one
// transaction nested in the caller's (the take-in of a new date saves the date in the same one).
void BuildPersonnelSnapshot(db::CompanyConnection& connection, const QDate& baseDate, const QDate& ageCalcDate,
                            const QDate& serviceCalcDate, const SnapshotOptions& options = {});

// Which employees the transfer tables are rebuilt for.
enum class TransferEmployees {
    Listed,  // those of 社員絞込
    All,     // every employee, retirees included
};

// Rebuilds IdoChuusyutsuMax and IdoChuusyutsuMax2 alone for a base date: the transfer in force of
// each employee of `employees` who has one (positions 0–7 and 10–12; 年齢 and 勤続年数 empty), with
// the names of its six master codes (13–18) on every row, or on the row of `namedEmployee` alone
// when one is given. A section is named by its department and code together. IdoChuusyutsuNen is
// left as it is. All or nothing.
void BuildTransferSnapshot(db::CompanyConnection& connection, const QDate& baseDate, TransferEmployees employees,
                           const std::optional<QString>& namedEmployee = std::nullopt);

}  // namespace bonus
