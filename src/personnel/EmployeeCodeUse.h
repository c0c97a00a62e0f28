#pragma once

#include <QString>

namespace db {
class CompanyConnection;
}

namespace personnel {

// Whether an employee code stands in a table of the wage, evaluation or bonus file that holds
// employee codes (as the employee or as an evaluator). A file that is not attached is passed over.
// The record editor refuses to change or delete such an employee's code while nothing carries a
// code into those files.
bool employeeCodeInOtherFiles(db::CompanyConnection& connection, const QString& code);

}  // namespace personnel
