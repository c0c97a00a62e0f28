/*
 * Answers whether an employee already has a sub-table row with a given value, selecting the
 * constant 1 and reading a null scalar as no match.
 */
#include "personnel/EmployeeRows.h"

#include "db/CompanyConnection.h"

namespace personnel {

bool employeeHasRow(db::CompanyConnection& connection, const QString& table, const QString& column,
                    const QString& employeeCode, const QVariant& value) {
    return !connection
                .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE 社員Code = ? AND %2 = ? LIMIT 1").arg(table, column),
                        {employeeCode, value})
                .isNull();
}

}  // namespace personnel
