#pragma once

#include "db/CompanyFiles.h"

#include <QString>

namespace db {

// Makes a new company folder DATA_DIR/NAME with every database file and table, empty but for the
// one-row tables. Throws DbError when the folder exists or cannot be made.
CompanyFiles createCompany(const QString& dataDir, const QString& name);

// Fills a freshly created company with the demonstration data: every master, `employees`
// fictitious employees with their history, wage and evaluation rows, allocation settings and two
// earlier base dates with run rows. The same seed gives the same company.
void fillDemoCompany(const CompanyFiles& files, int employees = 60, unsigned seed = 1);

}  // namespace db
