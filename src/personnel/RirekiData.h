#pragma once

#include "core/Message.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <optional>

namespace db {
class CompanyConnection;
}

// The database work of the employee record editor, without its widgets.
namespace personnel {

enum class RirekiLoadMode { AllEmployees, Narrowed, OneEmployee };

// The query of the editor's rows and its bound values: the 23 columns of the record (the three
// option-group codes at 3, 4 and 5), ordered by the code's number; the narrowed mode adds
// 社員絞込.ID at 23. Retirees are left out of the all-employees and narrowed modes.
struct RirekiQuery {
    QString sql;
    QVariantList values;
};
RirekiQuery rirekiQuery(RirekiLoadMode mode, const QString& employeeCode = {});

// The columns of the record as the editor lists them.
const QStringList& rirekiColumns();

// The masters of the nine combos, in combo order, each with its name column.
struct MasterList {
    const char* table;
    const char* nameColumn;
};
const std::array<MasterList, 9>& rirekiMasters();

// 性別, 婚姻区分 and 世帯主区分 of the employee whose code is exactly `code`; nullopt when there is
// none, and without asking the database for a text that is no employee code (digits only).
std::optional<std::array<QString, 3>> optionCodesOf(db::CompanyConnection& connection, const QString& code);

// The employee code as it is saved: the number of the text (digits only, full-width digits read as
// digits) from 1 to 999999, six digits with leading zeros, and unused by other employees when the
// row is new or its code differs from oldCode, the code the row had when editing began. `code` is
// the text completed to six digits whenever it holds only digits (refused or not), the text itself
// otherwise; `refusal` holds the message when the code cannot be saved.
struct EmployeeCodeCheck {
    QString code;
    QString refusal;
};
EmployeeCodeCheck checkEmployeeCode(db::CompanyConnection& connection, const QString& text, bool adding,
                                    const QString& oldCode);

// The checks of the two date boxes (title "入力エラー"): nullopt when the text passes. A birth date
// lies from 1900/1/1 to today, a hire date from 1900/1/1 to 2099/12/31 and not before the birth
// date; a birth box that holds no date is left to its own check.
std::optional<core::Message> birthDateRefusal(const QString& text, const QDate& today);
std::optional<core::Message> hireDateRefusal(const QString& text, const QString& birthText);

}  // namespace personnel
