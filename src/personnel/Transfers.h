#pragma once

#include "core/Message.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class CompanyConnection;
}

// The database work and the checks of the transfer history editor, without its widgets.
namespace personnel {

// The columns of 異動テーブル as the editor reads them.
const QStringList& transferColumns();
// The employee's rows, newest first; the code is bound.
QString transferRowsSql();

// Whether the employee has a row dated `date`.
bool transferDateTaken(db::CompanyConnection& connection, const QString& employeeCode, const QDate& date);

// The check of the transfer date box (title "入力エラー"): required, a date, not before the hire
// date (a hire date that is no date is not compared). `date` is the date when the text is one.
std::optional<core::Message> transferDateRefusal(const QString& text, const QString& hireDateText, QDate& date);

// The check of the grade box: required, a number, 1 to 20. `text` is the grade as it is written
// back when accepted ("##,##0": 07 becomes 7), the text itself otherwise.
struct GradeCheck {
    QString text;
    std::optional<core::Message> refusal;
};
GradeCheck checkGrade(const QString& text);

}  // namespace personnel
