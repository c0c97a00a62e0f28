#pragma once

#include "db/CompanyFiles.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db {

class CompanyConnection;

// The definition of one stored table: its file, name and columns in stored order.
struct ColumnDef {
    QString name;
    QString type;  // SQLite declaration, e.g. "TEXT", "INTEGER", "REAL", "NUMERIC", "INTEGER PRIMARY KEY AUTOINCREMENT"
};

struct TableDef {
    CompanyFile file;
    QString name;
    std::vector<ColumnDef> columns;
    QStringList constraints;  // table constraints (PRIMARY KEY (...), UNIQUE (...))
    QStringList indexes;      // CREATE INDEX statements

    QString createSql(const QString& schema = {}) const;
    QStringList columnNames() const;
};

// Every stored table of the four company files.
const std::vector<TableDef>& allTables();
const TableDef& tableDef(const QString& name);

// Creates every table of one file on a connection opened on that file alone.
void createTables(CompanyConnection& connection, CompanyFile file);

// Creates the tables that older bonus files lack (on company selection).
void EnsureBonusTables(CompanyConnection& connection);

}  // namespace db
