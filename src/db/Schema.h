#pragma once

#include "db/CompanyFiles.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db {

class CompanyConnection;

// What a column holds, beyond its SQLite declaration: dates are ISO text, Yes/No is 0/1, currency
// is NUMERIC holding values rounded to four decimals.
enum class ColumnKind { Text, Integer, Real, Currency, Date, YesNo, Counter };

// The definition of one stored table: its file, name and columns in stored order.
struct ColumnDef {
    QString name;
    QString type;  // SQLite declaration, e.g. "TEXT", "INTEGER", "REAL", "NUMERIC", "INTEGER PRIMARY KEY AUTOINCREMENT"
    ColumnKind kind = ColumnKind::Text;
    QString defaultValue;  // SQL literal of the column's DEFAULT; empty for none (Null)
};

struct TableDef {
    CompanyFile file;
    QString name;
    std::vector<ColumnDef> columns;
    QStringList constraints;  // table constraints (PRIMARY KEY (...), UNIQUE (...))
    QStringList indexes;      // column lists of the table's indexes, e.g. "社員Code, 基準日"

    QString createSql(const QString& schema = {}) const;
    QStringList indexSql(const QString& schema = {}) const;
    QStringList columnNames() const;
    // The stored position of a column, or -1.
    int position(const QString& column) const;
};

// Every stored table of the four company files.
const std::vector<TableDef>& allTables();
const TableDef& tableDef(const QString& name);

// Creates every table of one file, with the file's identity, on a connection opened on that file
// alone.
void createTables(CompanyConnection& connection, CompanyFile file);

// The tables that company selection creates in the bonus file when they are missing.
const QStringList& bonusTablesCreatedWhenMissing();

// Creates the tables that older bonus files lack (on company selection); existing tables and their
// rows are left alone. Runs only on a bonus file (the main file of the connection): one of an older
// build, without identity but with the bonus tables, gets its identity too; any other file is
// refused. Throws DbError naming the file.
void EnsureBonusTables(CompanyConnection& connection);

}  // namespace db
