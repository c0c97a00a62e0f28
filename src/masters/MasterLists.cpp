/*
 * Reads code masters as lists of code and name through db::readCodeList, and tests whether a
 * master has rows. Table and column names are put into the SQL text, while dates and the
 * department are bound as values.
 */
#include "masters/MasterLists.h"

#include "core/Dates.h"
#include "db/CompanyConnection.h"

namespace masters {

std::vector<db::CodeName> readMaster(db::CompanyConnection& connection, const QString& table, const QString& nameColumn) {
    return db::readCodeList(connection,
                            QStringLiteral("SELECT Code, %1 FROM %2 ORDER BY CAST(Code AS INTEGER)").arg(nameColumn, table));
}

std::vector<db::CodeName> readMasterAsOf(db::CompanyConnection& connection, const QString& table,
                                         const QString& nameColumn, const QDate& date) {
    // ISO dates sort as text in calendar order, so <= works on the stored strings: "2024-03-31" is
    // included for 2024-04-01. A Null date makes the comparison Null, which drops the row.
    return db::readCodeList(connection,
                            QStringLiteral("SELECT Code, %1 FROM %2 WHERE 設定年月日 <= ? ORDER BY CAST(Code AS INTEGER)")
                                .arg(nameColumn, table),
                            {core::isoDate(date)});
}

std::vector<db::CodeName> readSectionsAsOf(db::CompanyConnection& connection, const QString& department,
                                           const QDate& date) {
    return db::readCodeList(connection,
                            QStringLiteral("SELECT Code, 所属小 FROM 所属小マスタ WHERE 所属大 = ? AND 設定年月日 <= ? "
                                           "ORDER BY CAST(Code AS INTEGER)"),
                            {department, core::isoDate(date)});
}

bool masterIsEmpty(db::CompanyConnection& connection, const QString& table) {
    // The inner LIMIT stops at the first row, so the count is 0 or 1 however large the table is.
    return connection.scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 LIMIT 1)").arg(table)).toInt() == 0;
}

}  // namespace masters
