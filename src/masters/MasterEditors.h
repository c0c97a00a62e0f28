#pragma once

#include "core/Message.h"
#include "masters/CodeCascade.h"

#include <QString>
#include <optional>
#include <span>

namespace db {
class CompanyConnection;
}

// The procedures of the master editors: the employee classes (社員区分マスタ) and the five free
// masters (自由マスタ1–5), whose codes are two digits "01" to "99" ordered as numbers.
namespace masters {

struct EditedMaster {
    const char* table;       // 社員区分マスタ, 自由マスタN
    const char* nameColumn;  // 社員区分, 自由N
    bool dated;              // with 設定年月日
    int freeItem;            // 1 to 5; 0 for the employee classes
};
const EditedMaster& employeeClassMaster();
const EditedMaster& freeMaster(int n);  // n from 1 to 5

// The master's rows in the order of the code's number (then its text).
QString masterRowsSql(const EditedMaster& master);

// The code box: digits only, required, one digit completed to two ("1" becomes "01"), "00" refused,
// unused by another row of the master (compared as numbers) while adding or when the number differs
// from oldCode's. `code` is the completed text; `refusal` the message (title "入力エラー").
struct MasterCodeCheck {
    QString code;
    std::optional<core::Message> refusal;
};
MasterCodeCheck checkMasterCode(db::CompanyConnection& connection, const EditedMaster& master, const QString& text,
                                bool adding, const QString& oldCode);

// Where the master's code stands in the other tables: a changed code is written into each; a
// deletion removes the coefficient rows of the code (the work tables are rebuilt by their readers,
// and a code still in use is never deleted). Coefficient keys hold the code's number.
std::span<const CascadeEntry> masterCodeMap(const EditedMaster& master);

// Whether a code is still in use, which refuses its deletion: a class by any transfer, a free code
// by any employee record, retirees included.
bool masterCodeInUse(db::CompanyConnection& connection, const EditedMaster& master, const QString& code);

}  // namespace masters
