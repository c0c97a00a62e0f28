#pragma once

#include "core/Message.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class CompanyConnection;
}

// The database work and the checks of the family editor, without its widgets.
namespace personnel {

// The employee's family rows (the code bound), 性別 at 4, 扶養 at 6, 同居 at 7 and 障害 at 8, in the
// order of the relationship code's number and then its text.
QString familyRowsSql();
// The grid's list of the same rows in the same order: 0 社員Code, 1 フリガナ, 2 氏名, 3 the
// relationship's name, 4 the sex's name, 5 生年月日, 6 the dependant's name, 7 the living-together
// name, 8 the disability's name, and the key's relationship code as 続柄Code at 9. A code without a
// master row keeps its row with an empty name.
QString familyListSql();

// Whether the employee has a family row of that relationship code.
bool relationTaken(db::CompanyConnection& connection, const QString& employeeCode, const QString& relation);

// The birth date of a family member (title "入力エラー"): required, a date, not after today.
std::optional<core::Message> familyBirthDateRefusal(const QString& text, const QDate& today);

}  // namespace personnel
