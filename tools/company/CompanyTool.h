#pragma once

#include "db/CompanyFiles.h"

#include <QString>
#include <functional>

namespace db {

// Makes a new company folder DATA_DIR/NAME with every database file (each with its identity) and
// table, empty but for the one-row tables, then runs `fill` on it when given. Throws DbError when
// the name cannot be a company's (a folder separator, "..", a leading ".", file names too long for
// the file system), when the folder exists or when anything fails; a failure leaves nothing of
// what was made.
CompanyFiles createCompany(const QString& dataDir, const QString& name,
                           const std::function<void(const CompanyFiles&)>& fill = {});

// Fills a freshly created company with the demonstration data: every master, `employees`
// fictitious employees with their history, wage and evaluation rows, allocation settings and two
// earlier base dates with run rows. The same seed gives the same company.
void fillDemoCompany(const CompanyFiles& files, int employees = 60, unsigned seed = 1);

}  // namespace db
