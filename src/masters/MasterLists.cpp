#include "masters/MasterLists.h"

namespace masters {

std::vector<db::CodeName> readMaster(db::CompanyConnection& connection, const QString& table, const QString& nameColumn) {
    return db::readCodeList(connection,
                            QStringLiteral("SELECT Code, %1 FROM %2 ORDER BY CAST(Code AS INTEGER)").arg(nameColumn, table));
}

}  // namespace masters
