#pragma once

#include <QString>

namespace db {

class CompanyConnection;

// The journals SQLite keeps beside a company's files. A transaction over several files writes a
// super-journal (the main file's name, "-mj" and nine hex digits) that lists the files' journals;
// SQLite reads it only through a journal that names it, and removes it when it plays back the last
// such journal.

// True for a name SQLite gives a super-journal.
bool isSuperJournalName(const QString& fileName);

// The file name of the super-journal a journal names in its last bytes; empty when it names none
// or when SQLite would not play it back (its first byte zero: a header never completed).
QString superJournalNamedBy(const QString& journalPath);

// Removes the super-journals of the connection's files that no journal of the company folder
// names any more: those a crash left before a journal SQLite plays back came to name them, which
// SQLite never removes. Runs on a company just opened (every hot journal of its files rolled back) and outside
// any transaction; under a write lock on every file, so that no other connection's commit is
// under way. Does nothing when the lock is not had; removing is no failure of the opening.
void removeStaleSuperJournals(CompanyConnection& connection);

}  // namespace db
