/*
 * Keeps the result of one query in memory as a table model with a current row, and builds the
 * parameterised INSERT, UPDATE and DELETE statements for single records. Loading fills the columns
 * and rows together; after that, edits change only the rows in memory, and the record functions
 * write to the database separately, so a caller does both. Columns are found by name through one
 * lookup that throws when the name is unknown. Date columns and headings are stored by column
 * index, so they hold only for the loaded query and are set after each load.
 */
#include "db/RecordSet.h"

#include "core/Dates.h"
#include "db/CompanyConnection.h"

#include <QSqlRecord>
#include <algorithm>

namespace db {

RecordSet::RecordSet(QObject* parent) : QAbstractTableModel(parent) {}

void RecordSet::load(db::CompanyConnection& connection, const QString& sql, const QVariantList& values,
                     const RowFilter& keep) {
    QSqlQuery query = connection.exec(sql, values);
    QStringList columns;
    // The column names come from the query's record, not from a row, so an empty result still has
    // its columns.
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i);
    QVector<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            row << query.value(i);
        if (!keep || keep(row))
            rows << row;
    }
    // Everything is read before the reset begins: if the query or the filter throws, the old rows
    // and columns stay whole.
    beginResetModel();
    columns_ = columns;
    rows_ = std::move(rows);
    dateColumns_.clear();
    headings_.clear();
    endResetModel();
    setPosition(-1);
}

int RecordSet::columnIndex(const QString& name) const {
    return static_cast<int>(columns_.indexOf(name));
}

int RecordSet::requireColumn(const QString& name) const {
    const int i = columnIndex(name);
    if (i < 0)
        throw db::DbError(QStringLiteral("項目 %1 は存在しません。").arg(name));
    return i;
}

void RecordSet::setPosition(int row) {
    // With three rows, 7 becomes 2 and -5 becomes -1. The signal goes out even when the position
    // is unchanged.
    position_ = rows_.isEmpty() ? -1 : std::clamp(row, -1, count() - 1);
    Q_EMIT positionChanged(position_);
}

QVariant RecordSet::value(const QString& column) const {
    return hasCurrent() ? value(position_, column) : QVariant();
}

QVariant RecordSet::value(int row, const QString& column) const { return rows_.at(row).at(requireColumn(column)); }

QVariantList RecordSet::emptyRow() const {
    QVariantList row;
    for (int i = 0; i < columns_.size(); ++i)
        row << QVariant();
    return row;
}

void RecordSet::replaceRow(int row, const QVariantList& values) {
    // The list needs one value per column in query order, because cells are read by index.
    rows_[row] = values;
    Q_EMIT dataChanged(index(row, 0), index(row, static_cast<int>(columns_.size()) - 1));
}

void RecordSet::appendRow(const QVariantList& values) {
    beginInsertRows({}, count(), count());
    rows_ << values;
    endInsertRows();
}

void RecordSet::eraseRow(int row) {
    beginRemoveRows({}, row, row);
    rows_.removeAt(row);
    endRemoveRows();
    // Only a position past the end is pulled back: erasing the last of three rows while on it
    // gives 1, and erasing the only row gives -1. No positionChanged is emitted here.
    if (position_ >= count())
        position_ = count() - 1;
}

void RecordSet::moveRow(int from, int to) {
    if (from == to)
        return;
    // Qt wants the destination as the row to insert before, counted before the move: from 1 to 3
    // passes 4, from 3 to 1 passes 1.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    rows_.move(from, to);
    endMoveRows();
}

void RecordSet::setDateColumn(const QString& name) { dateColumns_ << requireColumn(name); }

void RecordSet::setHeading(const QString& column, const QString& heading) {
    headings_.insert(requireColumn(column), heading);
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, static_cast<int>(columns_.size()) - 1);
}

int RecordSet::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

int RecordSet::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant RecordSet::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const QVariant v = rows_.at(index.row()).at(index.column());
    // Only the displayed text is converted; value() and row() still give the stored date.
    if (dateColumns_.contains(index.column()))
        return core::slashDate(core::dateFromSql(v));
    return v;
}

QVariant RecordSet::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < columns_.size() ? QVariant(headings_.value(section, columns_.at(section))) : QVariant();
    return {};
}

namespace {

QVariantList valuesOf(const ColumnValues& columns) {
    QVariantList values;
    for (const auto& [name, value] : columns)
        values << value;
    return values;
}

// A null key value matches no row, since SQL's "= NULL" is never true.
QString keyCondition(const ColumnValues& key) {
    QStringList parts;
    for (const auto& [name, value] : key)
        parts << name + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(" AND "));
}

}  // namespace

void insertRecord(db::CompanyConnection& connection, const QString& table, const ColumnValues& values) {
    QStringList names, marks;
    for (const auto& [name, value] : values) {
        names << name;
        marks << QStringLiteral("?");
    }
    connection.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                    valuesOf(values));
}

void updateRecord(db::CompanyConnection& connection, const QString& table, const ColumnValues& values,
                  const ColumnValues& key) {
    QStringList sets;
    for (const auto& [name, value] : values)
        sets << name + QStringLiteral(" = ?");
    // Values are bound by position, so those of SET must precede those of WHERE: columns a, b and
    // key k give "SET a = ?,b = ? WHERE k = ?", bound as a, b, k.
    const QSqlQuery q = connection.exec(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QLatin1Char(',')), keyCondition(key)),
        valuesOf(values) + valuesOf(key));
    // The row was read when the screen opened; if it has gone since, saving it must not look done.
    if (q.numRowsAffected() == 0)
        throw db::DbError(QStringLiteral("更新する行が見つかりません。"));
}

void deleteRecord(db::CompanyConnection& connection, const QString& table, const ColumnValues& key) {
    // Unlike an update, deleting a row that is already gone passes silently.
    connection.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, keyCondition(key)), valuesOf(key));
}

}  // namespace db
