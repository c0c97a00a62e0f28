#pragma once

#include "db/CompanyFiles.h"

#include <QString>
#include <optional>
#include <span>

namespace db {
class CompanyConnection;
}

// Carrying a changed or deleted code into every table of the company's files that holds it. A
// cascade is a table of entries; each entry is one set-based statement. The statements run on the
// one connection, inside the caller's transaction, over the files the connection has attached, so
// that the cascade and the caller's own write are undone together on any failure.
namespace masters {

// How a column holds the code: as the code's text, or as its number (a coefficient key "1" for
// the code "01"), compared as a number and written as the new code's number in the width the key
// was stored in ("04" becomes "05", "4" becomes "5").
enum class CodeForm { Text, Number };

// One column that holds the code. Table and column names are the program's own.
struct CascadeEntry {
    db::CompanyFile file;
    const char* table;
    const char* codeColumn;
    const char* nameColumn;  // also takes the name on a change; nullptr for none
    int changeOrder;         // the order of the change statements
    int deletionOrder;       // the order of the deletions; 0: a deletion leaves the table
    CodeForm form = CodeForm::Text;
};

// Rewrites oldCode as newCode in every entry of an attached file, one UPDATE per entry in change
// order; the name columns take `name`. Entries of a wage or evaluation file that is not attached
// are passed over; a table missing from an attached file is an error. Begins and commits nothing:
// throws db::DbError when no transaction is open.
void carryCode(db::CompanyConnection& connection, std::span<const CascadeEntry> entries, const QString& oldCode,
               const QString& newCode, const QString& name = {});

// Deletes the rows that hold the code, one DELETE per entry with a deletion order, in that order;
// otherwise as carryCode.
void deleteCode(db::CompanyConnection& connection, std::span<const CascadeEntry> entries, const QString& code);

// The first entry of an attached file whose column holds the code, in change order; nullopt when
// the code stands nowhere. A table missing from its file is passed over (it holds nothing).
std::optional<CascadeEntry> findCode(db::CompanyConnection& connection, std::span<const CascadeEntry> entries,
                                     const QString& code);

}  // namespace masters
