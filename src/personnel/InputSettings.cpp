/*
 * Loads and stores the one settings row through a fixed list of column names. The position of a
 * name in that list is also its index in the value array and its field number in the SELECT, so
 * the list and kItems must change together. Access by name goes through positionOf, where an
 * unknown name throws.
 */
#include "personnel/InputSettings.h"

#include "db/CompanyConnection.h"

#include <stdexcept>

namespace personnel {

namespace {

int positionOf(const QString& column) {
    const int i = static_cast<int>(InputSettings::columns().indexOf(column));
    if (i < 0)
        throw std::logic_error("not an input setting: " + column.toStdString());
    return i;
}

// Readers and the writer agree on the first row.
const char* const kFirstRow = "rowid = (SELECT min(rowid) FROM 入力可・不可テーブル)";

}  // namespace

const QStringList& InputSettings::columns() {
    static const QStringList columns = QStringLiteral(
        "婚姻区分,世帯主区分,郵便番号,住所1,住所2,tel,fax,出身地,住宅区分,採用区分,自由1,自由2,自由3,自由4,自由5,"
        "等級,所属小,コース,コメント,フリガナ,氏名,性別,生年月日,同居,障害,取得年月日").split(QLatin1Char(','));
    return columns;
}

std::optional<bool> InputSettings::value(const QString& column) const { return at(positionOf(column)); }

void InputSettings::set(const QString& column, std::optional<bool> value) { setAt(positionOf(column), value); }

InputSettings readInputSettings(db::CompanyConnection& connection) {
    QSqlQuery q = connection.exec(QStringLiteral("SELECT %1 FROM 入力可・不可テーブル WHERE %2")
                                      .arg(InputSettings::columns().join(QLatin1Char(',')), QString::fromUtf8(kFirstRow)));
    // With an empty table min(rowid) is Null and the condition matches nothing, so the missing row
    // shows here.
    if (!q.next())
        throw db::DbError(QStringLiteral("入力可・不可テーブルに設定がありません。"));
    InputSettings settings;
    for (int i = 0; i < InputSettings::kItems; ++i) {
        const QVariant v = q.value(i);
        // Null is tested first to keep it apart from False, as the bool that follows has no third
        // state.
        settings.setAt(i, v.isNull() ? std::nullopt : std::optional<bool>(db::isTrue(v)));
    }
    return settings;
}

void writeInputSettings(db::CompanyConnection& connection, const InputSettings& settings, const QStringList& columns) {
    const QStringList& written = columns.isEmpty() ? InputSettings::columns() : columns;
    QStringList assignments;
    QVariantList values;
    for (const QString& column : written) {
        assignments << column + QStringLiteral(" = ?");
        // Throws for a name outside columns(), before the assignment spliced from it reaches the
        // database.
        const std::optional<bool> v = settings.value(column);
        values << (v ? QVariant(*v) : QVariant());
    }
    db::Transaction tx(connection);
    connection.exec(QStringLiteral("UPDATE 入力可・不可テーブル SET %1 WHERE %2")
                        .arg(assignments.join(QStringLiteral(", ")), QString::fromUtf8(kFirstRow)),
                    values);
    // changes() counts the rows of the UPDATE just run, so no other writing statement may come
    // between; zero leaves before the commit.
    if (connection.scalar(QStringLiteral("SELECT changes()")).toInt() == 0)
        throw db::DbError(QStringLiteral("入力可・不可テーブルに設定がありません。"));
    tx.commit();
}

}  // namespace personnel
