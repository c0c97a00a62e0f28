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

// Opens a company on the shared connection: the folder's files are tried first, so that a company
// that cannot be opened leaves the previous one open; then the previous company is closed, the new
// one opened with its personnel, wage and evaluation files attached, the missing bonus tables
// created. Throws DbError with the reason.
db::CompanyFiles selectCompany(db::CompanyConnection& shared, const QString& dataDir, const QString& name);

// Closes the open company (before a backup, at exit).
void closeCompany(db::CompanyConnection& shared);

// The company's display name: the company name of 会社テーブル, or the folder name when there is none.
QString companyDisplayName(db::CompanyConnection& connection, const QString& folderName);

}  // namespace company
