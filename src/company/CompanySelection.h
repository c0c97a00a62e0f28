#pragma once

#include "db/CompanyFiles.h"

#include <QString>
#include <QStringList>

namespace db {
class CompanyConnection;
}

namespace company {

// The companies of a Data folder: its subfolders whose names can be used as company names, sorted.
QStringList listCompanies(const QString& dataDir);

// The company folder dataDir/name; refuses names that could leave the Data folder (DbError).
db::CompanyFiles companyFolder(const QString& dataDir, const QString& name);

// Opens a company on the shared connection. The folder and its files are checked first (writable,
// each file a whole database of its kind, by its identity or, for files of older builds, its
// tables), before anything writes into them; then the company is opened on a spare connection with
// its personnel, wage and evaluation files attached (which rolls back what a crash left in their
// journals) and the missing bonus tables created, a left-over super-journal removed, and only then
// takes the place of the previous company, which closes. A company that cannot be opened
// leaves the previous one open. Throws DbError naming the file and the reason.
db::CompanyFiles selectCompany(db::CompanyConnection& shared, const QString& dataDir, const QString& name);

// Closes the open company (before a backup, at exit).
void closeCompany(db::CompanyConnection& shared);

// The company's display name: the company name of 会社テーブル, or the folder name when there is none.
QString companyDisplayName(db::CompanyConnection& connection, const QString& folderName);

}  // namespace company
