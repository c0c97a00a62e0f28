#pragma once

#include "core/Message.h"

#include <QDate>
#include <QString>
#include <optional>

namespace db {
class CompanyConnection;
class RecordSet;
}  // namespace db

// Retirement and its undoing: the retirement of one employee, the search for retirees by their
// retirement date, and the restore of a retiree. Codes and dates are bound.
namespace personnel {

// The employee that retirement processing shows.
struct RetirementRecord {
    QString code;
    QString name;
    QDate retiredOn;  // null while none is stored
    bool retired = false;
    QDate hiredOn;  // null while none is stored
};
// The row of the employee of that code; throws DbError when there is none.
RetirementRecord readRetirementRecord(db::CompanyConnection& connection, const QString& code);
// A retirement date before the hire date is refused (critical, title "入力エラー"); the hire date
// itself passes, and so does any date while no hire date is stored.
std::optional<core::Message> retirementDateRefusal(const QDate& retiredOn, const QDate& hiredOn);
// Stores the retirement date and 退職フラグ True in one update of the employee's row; throws
// DbError when the employee is not there or the date is refused as above, and stores nothing then.
void storeRetirement(db::CompanyConnection& connection, const QString& code, const QDate& retiredOn);

// The retirees (退職フラグ True) whose 退職日 lies in the range, both ends included (no start for a
// null `from`), by the code as a number: 社員Code, 氏名, 退職フラグ. A retiree without a date is
// never listed.
void searchRetirees(db::CompanyConnection& connection, const QDate& from, const QDate& to, db::RecordSet& list);

// The name of the employee of that code while he is retired; nothing once he is not.
std::optional<QString> retiredName(db::CompanyConnection& connection, const QString& code);
// Back among the current employees: 退職日 Null and 退職フラグ False, in one update of his row.
void restoreEmployee(db::CompanyConnection& connection, const QString& code);

}  // namespace personnel
