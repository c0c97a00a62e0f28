#pragma once

#include "core/Message.h"

#include <QDate>
#include <QString>
#include <optional>

namespace db {
class CompanyConnection;
}

// The database work and the checks of the qualification editor, without its widgets.
namespace personnel {

// The employee's qualification rows (the code bound), in the order of the qualification code's
// number and then its text.
QString qualificationRowsSql();
// The grid's list of the same rows in the same order: 0 社員Code, 1 the qualification's name, 2 the
// necessity's name, 3 取得年月日, and the key's qualification code as 資格・免許Code at 4. A code
// without a master row keeps its row with an empty name.
QString qualificationListSql();

// Whether the employee holds that qualification code.
bool qualificationTaken(db::CompanyConnection& connection, const QString& employeeCode, const QString& qualification);

// The employee's stored 生年月日, a null date when it is empty or there is no such employee.
QDate storedBirthDate(db::CompanyConnection& connection, const QString& employeeCode);

// The acquisition date (title "入力エラー"): required, a date, not before the birth date given as
// the screen shows it; a birth date that is no date is not compared.
std::optional<core::Message> acquisitionDateRefusal(const QString& text, const QString& birthDateText);

}  // namespace personnel
