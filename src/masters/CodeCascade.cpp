/*
 * Turns cascade entries into SQL, one statement per entry, and runs them on the caller's
 * connection. The three public functions take their entries from reachable, which filters and
 * sorts them, and build the text from the same helpers, so that a code is matched alike when it is
 * changed, deleted or looked up. The two writing functions insist on an open transaction; findCode
 * only reads and needs none.
 */
#include "masters/CodeCascade.h"

#include "db/CompanyConnection.h"

#include <algorithm>
#include <vector>

namespace masters {

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// The entries the connection can reach, in the given order (0 = left out).
std::vector<const CascadeEntry*> reachable(const db::CompanyConnection& connection,
                                           std::span<const CascadeEntry> entries, int CascadeEntry::*order) {
    // The list points into the caller's span, so the entries must outlive it; a temporary vector
    // passed as the argument lasts until the call returns.
    std::vector<const CascadeEntry*> list;
    for (const CascadeEntry& e : entries)
        if (e.*order > 0 && connection.hasFile(e.file))
            list.push_back(&e);
    // The sort is stable, so entries with equal order numbers stay in the order of the span. This
    // matters when a map covers several files whose numbering starts at 1 in each.
    std::stable_sort(list.begin(), list.end(),
                     [order](const CascadeEntry* a, const CascadeEntry* b) { return a->*order < b->*order; });
    return list;
}

QString qualified(const CascadeEntry& e) {
    return db::CompanyConnection::schemaOf(e.file) + QLatin1Char('.') + u(e.table);
}

// The condition on the entry's column, and the value bound for a code in it.
QString condition(const CascadeEntry& e) {
    // The cast makes "04" and "4" both match the code "04", which bound turns into 4.
    return e.form == CodeForm::Number ? QStringLiteral("CAST(%1 AS INTEGER) = ?").arg(u(e.codeColumn))
                                      : QStringLiteral("%1 = ?").arg(u(e.codeColumn));
}

QVariant bound(const CascadeEntry& e, const QString& code) {
    // toLongLong gives 0 for text that is not a number, so a Number entry expects a numeric code.
    return e.form == CodeForm::Number ? QVariant(code.toLongLong()) : QVariant(code);
}

// The new value of the entry's column: a number key keeps the width it was stored in, so that
// "04" becomes "05" and "4" becomes "5".
QString assignment(const CascadeEntry& e) {
    const QString column = u(e.codeColumn);
    // The width is the length of the value being replaced, and it is a minimum: "4" changed to 12
    // becomes "12", not a cut number.
    if (e.form == CodeForm::Number)
        return column + QStringLiteral(" = printf('%0*d', length(") + column + QStringLiteral("), ?)");
    return column + QStringLiteral(" = ?");
}

bool tableExists(db::CompanyConnection& connection, const CascadeEntry& e) {
    // Each attached file has its own sqlite_master, so a table of the same name in another file
    // does not count.
    return connection
               .scalar(QStringLiteral("SELECT count(*) FROM %1.sqlite_master WHERE type = 'table' AND name = ?")
                           .arg(db::CompanyConnection::schemaOf(e.file)),
                       {u(e.table)})
               .toInt() > 0;
}

void requireTransaction(const db::CompanyConnection& connection) {
    if (!connection.inTransaction())
        throw db::DbError(QStringLiteral("コードの変更はトランザクションの中で行います。"));
}

}  // namespace

void carryCode(db::CompanyConnection& connection, std::span<const CascadeEntry> entries, const QString& oldCode,
               const QString& newCode, const QString& name) {
    requireTransaction(connection);
    for (const CascadeEntry* e : reachable(connection, entries, &CascadeEntry::changeOrder)) {
        QString set = assignment(*e);
        QVariantList values{bound(*e, newCode)};
        if (e->nameColumn) {
            set += QStringLiteral(", %1 = ?").arg(u(e->nameColumn));
            values << name;
        }
        // The placeholders are positional: new code, then the name if there is one, then the old
        // code for the WHERE.
        values << bound(*e, oldCode);
        // This form of arg fills all markers in one pass, so the %0 of the printf text inside set
        // is not taken for a marker.
        connection.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(qualified(*e), set, condition(*e)), values);
    }
}

void deleteCode(db::CompanyConnection& connection, std::span<const CascadeEntry> entries, const QString& code) {
    requireTransaction(connection);
    for (const CascadeEntry* e : reachable(connection, entries, &CascadeEntry::deletionOrder))
        connection.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(qualified(*e), condition(*e)), {bound(*e, code)});
}

std::optional<CascadeEntry> findCode(db::CompanyConnection& connection, std::span<const CascadeEntry> entries,
                                     const QString& code) {
    for (const CascadeEntry* e : reachable(connection, entries, &CascadeEntry::changeOrder)) {
        // A table missing from its file holds no code; the cascade itself reports it.
        if (!tableExists(connection, *e))
            continue;
        // Selecting the literal 1 instead of the column means that a row found is never null,
        // whatever the column holds.
        const QVariant hit = connection.scalar(
            QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(qualified(*e), condition(*e)), {bound(*e, code)});
        if (!hit.isNull())
            return *e;
    }
    return std::nullopt;
}

}  // namespace masters
