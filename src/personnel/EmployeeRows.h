#pragma once

#include <QString>
#include <QVariant>

namespace db {
class CompanyConnection;
}

namespace personnel {

// Whether one of the employee's rows of a personnel sub-table (transfers, family, qualifications)
// holds the value in the column of its key: the duplicate test of the sub-editors. Table and column
// come from the program.
bool employeeHasRow(db::CompanyConnection& connection, const QString& table, const QString& column,
                    const QString& employeeCode, const QVariant& value);

}  // namespace personnel
