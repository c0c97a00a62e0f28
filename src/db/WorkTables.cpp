/*
 * Creates and drops a command's TEMP tables. The name list given at construction is the gate for
 * creation and the list for dropping, and dropped_ tells the destructor whether tables may still
 * exist.
 */
#include "db/WorkTables.h"

#include "db/CompanyConnection.h"

namespace db {

WorkTables::WorkTables(CompanyConnection& connection, QStringList names)
    : connection_(connection), names_(std::move(names)) {
    dropAll();
}

WorkTables::~WorkTables() {
    if (dropped_)
        return;
    try {
        dropAll();
    } catch (...) {
        // A table left behind is dropped by the next run before it is made again.
    }
}

QString WorkTables::qualified(const QString& name) { return QStringLiteral("temp.") + name; }

void WorkTables::create(const QString& name, const QString& columns) {
    if (!names_.contains(name))
        throw DbError(QStringLiteral("作業テーブル %1 は作成できません。").arg(name));
    // Cleared before the statement runs, so that the destructor drops again even when a table is
    // made after an explicit drop().
    dropped_ = false;
    connection_.exec(QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(name, columns));
}

void WorkTables::createAs(const QString& name, const QString& select, const QVariantList& values) {
    if (!names_.contains(name))
        throw DbError(QStringLiteral("作業テーブル %1 は作成できません。").arg(name));
    dropped_ = false;
    connection_.exec(QStringLiteral("CREATE TEMP TABLE %1 AS %2").arg(name, select), values);
}

void WorkTables::drop() {
    dropAll();
    dropped_ = true;
}

// Without the temp. prefix, SQLite would fall through to a stored table of the same name once no
// TEMP table has it.
void WorkTables::dropAll() {
    for (const QString& name : names_)
        connection_.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(qualified(name)));
}

}  // namespace db
