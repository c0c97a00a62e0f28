#include "db/Schema.h"

#include "db/CompanyConnection.h"

namespace db {

QString TableDef::createSql(const QString& schema) const {
    QStringList parts;
    for (const ColumnDef& c : columns)
        parts << c.name + QLatin1Char(' ') + c.type;
    parts << constraints;
    const QString qualified = schema.isEmpty() ? name : schema + QLatin1Char('.') + name;
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(qualified, parts.join(QStringLiteral(", ")));
}

QStringList TableDef::columnNames() const {
    QStringList names;
    for (const ColumnDef& c : columns)
        names << c.name;
    return names;
}

const std::vector<TableDef>& allTables() {
    static const std::vector<TableDef> tables;
    return tables;
}

const TableDef& tableDef(const QString& name) {
    for (const TableDef& t : allTables())
        if (t.name == name)
            return t;
    throw DbError(QStringLiteral("テーブル %1 の定義がありません。").arg(name));
}

void createTables(CompanyConnection& connection, CompanyFile file) {
    Transaction tx(connection);
    for (const TableDef& t : allTables()) {
        if (t.file != file)
            continue;
        connection.exec(t.createSql());
        for (const QString& index : t.indexes)
            connection.exec(index);
    }
    tx.commit();
}

void EnsureBonusTables(CompanyConnection&) {}

}  // namespace db
