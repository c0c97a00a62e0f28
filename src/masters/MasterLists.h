#pragma once

#include "db/CodeList.h"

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

}  // namespace masters
