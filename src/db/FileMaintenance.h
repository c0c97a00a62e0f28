#pragma once

#include <QString>

// Work on whole database files: compaction, copying and checking. Each opens its own connection on
// the file and throws DbError with the database's description, naming the file once.
namespace db {

// Compacts one file (VACUUM).
void CompactDbFile(const QString& path);
// Writes a consistent copy of a file that may be open elsewhere (VACUUM INTO); the copy must not exist.
void copyDbFile(const QString& path, const QString& copyPath);
// PRAGMA integrity_check of a file; throws with the first problem it reports.
void checkDbFile(const QString& path);

}  // namespace db
