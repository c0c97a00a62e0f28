/*
 * Collects a query's rows in the query's order; a row with fewer than two columns makes fieldText
 * throw.
 */
#include "db/CodeList.h"

#include "db/CompanyConnection.h"

namespace db {

std::vector<CodeName> readCodeList(CompanyConnection& connection, const QString& sql, const QVariantList& values) {
    std::vector<CodeName> rows;
    QSqlQuery q = connection.exec(sql, values);
    while (q.next())
        rows.push_back({fieldText(q, 0), fieldText(q, 1)});
    return rows;
}

}  // namespace db
