#pragma once

#include "db/CodeList.h"

#include <QDate>
#include <QString>
#include <vector>

namespace db {
class CompanyConnection;
}

// What the screens read of the code masters of the personnel file.
namespace masters {

// A master as Code and its name column, in the order of the code's number. Table and column come
// from the program, never from a user's text.
std::vector<db::CodeName> readMaster(db::CompanyConnection& connection, const QString& table, const QString& nameColumn);
// The codes of a dated master set on or before a date (設定年月日; a code without one is never
// offered), in the order of the code's number.
std::vector<db::CodeName> readMasterAsOf(db::CompanyConnection& connection, const QString& table,
                                         const QString& nameColumn, const QDate& date);
// The sections of a department (所属小マスタ) set on or before a date, in the order of the code's
// number; a section code means something only under its department.
std::vector<db::CodeName> readSectionsAsOf(db::CompanyConnection& connection, const QString& department,
                                           const QDate& date);
// True when the master holds no code at all.
bool masterIsEmpty(db::CompanyConnection& connection, const QString& table);

}  // namespace masters
