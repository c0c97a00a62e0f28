#pragma once

#include "db/CompanyFiles.h"

#include <QList>
#include <QString>

namespace db {

class CompanyConnection;

// What each company file is. The personnel, wage, evaluation and bonus files carry their kind's
// PRAGMA application_id and the format's user_version from the moment they are made, so that
// company selection can refuse a file of another kind before anything writes into it. Files of
// older builds carry neither; they are recognised by their kind's tables.
int applicationId(CompanyFile kind);  // 0 for the kinds without identity (Hydcdb, Compdb)
inline constexpr int kFileFormat = 1;

// The kind as messages name it: the stem of its file name ("賞与db").
QString kindName(CompanyFile kind);

// Writes the identity of its kind into the file of one schema of the connection.
void writeFileIdentity(CompanyConnection& connection, CompanyFile kind, const QString& schema);

// True when the file of a schema carries its kind's identity; false when it carries none (a file
// of an older build). Throws DbError naming the file when it carries another identity.
bool hasFileIdentity(CompanyConnection& connection, CompanyFile kind, const QString& schema);

// True when the file of a schema holds one of its kind's tables, beyond those that company
// selection itself adds.
bool holdsTablesOf(CompanyConnection& connection, CompanyFile kind, const QString& schema);

// The checks of company selection before anything opens the company's files: the folder and every
// file there is must be writable, each of the bonus, personnel, wage and evaluation files (the
// first two required) must be a whole database file of its kind. Reads bytes only. Throws DbError
// naming the file (or the folder) and saying why; returns the files that carry no identity.
QList<CompanyFile> checkCompanyFiles(const CompanyFiles& files);

}  // namespace db
