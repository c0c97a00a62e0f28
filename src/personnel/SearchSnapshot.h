#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace db {
class CompanyConnection;
}

// The personnel search's builds of the snapshot tables and its hand-off of the chosen employees.
// The base date is the search's; age and length of service are computed at it.
namespace personnel {

// The whole snapshot of the current employees (an employee without a birth or hire date has a
// Null age and length of service).
void SelectIntoX(db::CompanyConnection& connection, const QDate& baseDate);
// IdoChuusyutsuNen alone, as SelectIntoX fills it.
void SelectIntoY(db::CompanyConnection& connection, const QDate& baseDate);
// The transfers in force of the employees of 社員絞込, named on every row; no ages.
void SelectIntoZ(db::CompanyConnection& connection, const QDate& baseDate);
// The transfers in force of every employee, named on the selected employee's row alone; no ages.
void SelectIntoZZ(db::CompanyConnection& connection, const QDate& baseDate, const QString& selectedCode);

// What a follow-up reads of the snapshot: nothing, the listed employees' names (SelectIntoZ) or
// the selected employee's (SelectIntoZZ).
enum class SelectionSnapshot { None, Listed, Selected };

// The hand-off of a search's selection, in one transaction: 社員絞込 holds the listed employees in
// list order, then the snapshot the follow-up reads is built as of the base date.
void handOverSelection(db::CompanyConnection& connection, const QStringList& listedCodes, SelectionSnapshot snapshot,
                       const QDate& baseDate, const QString& selectedCode);

}  // namespace personnel
