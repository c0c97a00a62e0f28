#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <utility>

namespace db {
class CompanyConnection;
}

namespace db {

// Column names with their values, in the order they are written.
using ColumnValues = QList<std::pair<QString, QVariant>>;

// The rows an editor works on, read once by its query and kept in the query's order with a current
// row, as a static cursor keeps them: a saved row stays in its place, an added row is appended at
// the end, until the screen reads them again. A grid shows them as a table model.
class RecordSet : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit RecordSet(QObject* parent = nullptr);

    // Decides whether a row read by load() is kept.
    using RowFilter = std::function<bool(const QVariantList& row)>;

    // Reads the rows of a query (values bound), those the filter keeps when there is one, and
    // stands before the first row.
    void load(db::CompanyConnection& connection, const QString& sql, const QVariantList& values = {},
              const RowFilter& keep = {});

    const QStringList& columns() const { return columns_; }
    // The position of a column in the query, -1 when it has none.
    int columnIndex(const QString& name) const;
    int count() const { return static_cast<int>(rows_.size()); }
    bool isEmpty() const { return rows_.isEmpty(); }

    // The current row, 0-based; -1 before the first row (always so while empty).
    int position() const { return position_; }
    bool hasCurrent() const { return position_ >= 0 && position_ < count(); }
    // Moves to a row, -1 standing before the first; positions outside are brought inside.
    void setPosition(int row);

    // A value of the current row or of a given row; a column the query lacks is a DbError.
    QVariant value(const QString& column) const;
    QVariant value(int row, const QString& column) const;
    const QVariantList& row(int row) const { return rows_.at(row); }
    // A row of this set's columns with every value null.
    QVariantList emptyRow() const;

    void replaceRow(int row, const QVariantList& values);
    void appendRow(const QVariantList& values);
    void eraseRow(int row);
    // Moves a row so that it stands at `to` (both 0-based); the position is left to the caller.
    void moveRow(int from, int to);

    // A column of ISO dates, which the grid shows as "yyyy/m/d".
    void setDateColumn(const QString& name);
    // The grid's heading of a column; its name unless set.
    void setHeading(const QString& column, const QString& heading);

    // The model of a grid: every column, read-only.
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    void positionChanged(int position);

private:
    int requireColumn(const QString& name) const;

    QStringList columns_;
    QVector<QVariantList> rows_;
    QVector<int> dateColumns_;
    QHash<int, QString> headings_;
    int position_ = -1;
};

// The writes of an editor's row, every value bound. Table and column names come from the program.
void insertRecord(db::CompanyConnection& connection, const QString& table, const ColumnValues& values);
// Writes `values` into the row whose key columns hold `key`.
void updateRecord(db::CompanyConnection& connection, const QString& table, const ColumnValues& values,
                  const ColumnValues& key);
void deleteRecord(db::CompanyConnection& connection, const QString& table, const ColumnValues& key);

}  // namespace db
