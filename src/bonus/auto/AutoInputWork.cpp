#include "bonus/auto/AutoInputWork.h"

#include "bonus/settings/CoefficientKinds.h"
#include "db/CompanyConnection.h"
#include "db/Schema.h"

#include <QHash>
#include <QSqlQuery>
#include <cmath>

namespace bonus {

namespace {

const QString kJudgementTable = QStringLiteral("S実行自動入力判定");

QString judgementColumn(const QString& name) {
    if (db::tableDef(kJudgementTable).position(name) < 0)
        throw db::DbError(QStringLiteral("%1 に項目 %2 はありません。").arg(kJudgementTable, name));
    return name;
}

}  // namespace

QString foundMark() { return QString(QChar(0x25CB)); }
QString notFoundMark() { return QString(QChar(0x00D7)); }

AutoInputWork::AutoInputWork(db::CompanyConnection& connection, const AllocationRun& run, const QString& methodCode)
    : cn_(connection), run_(run), methodCode_(methodCode) {
    const std::optional<RunTable> table = runTableOfMethod(methodCode);
    if (!table)
        throw core::Error(QStringLiteral("算定方式 %1 に自動入力はありません。").arg(methodCode));
    table_ = *table;
    QSqlQuery q = cn_.exec(QStringLiteral("SELECT ID, 社員Code, 評価 FROM %1 "
                                          "WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ? "
                                          "ORDER BY CAST(社員Code AS INTEGER), 社員Code, ID")
                               .arg(runTableName(table_)),
                           runKey());
    while (q.next())
        rows_.push_back({q.value(0).toLongLong(), db::fieldText(q, 1), q.value(2)});
}

QString AutoInputWork::runEmployeesSql() const {
    return QStringLiteral("SELECT 社員Code FROM %1 WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ?")
        .arg(runTableName(table_));
}

std::vector<QVariant>& AutoInputWork::writes(const QString& runColumn) {
    std::vector<QVariant>& column = writes_[checkedColumn({table_, runColumn})];
    column.resize(rows_.size());
    return column;
}

std::vector<QVariant>& AutoInputWork::marks(const QString& column) {
    std::vector<QVariant>& marks = marks_[judgementColumn(column)];
    marks.resize(rows_.size());
    return marks;
}

QVariant AutoInputWork::mark(bool found) { return found ? foundMark() : notFoundMark(); }

void AutoInputWork::readByEmployee(const QString& sql, const QVariantList& values, const QStringList& columns,
                                   ColumnValues& into) const {
    QHash<QString, QVariantList> byCode;
    QSqlQuery q = cn_.exec(sql.arg(columns.join(QStringLiteral(", "))), values);
    while (q.next()) {
        const QString code = db::fieldText(q, 0);
        if (byCode.contains(code))
            continue;
        QVariantList row;
        for (int c = 0; c < columns.size(); ++c)
            row << q.value(c + 1);
        byCode.insert(code, row);
    }
    for (const QString& name : columns)
        into[name].resize(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const auto it = byCode.constFind(rows_[i].employeeCode);
        if (it == byCode.constEnd())
            continue;
        for (int c = 0; c < columns.size(); ++c)
            into[columns[c]][i] = it->at(c);
    }
}

const std::vector<std::optional<QVariant>>& AutoInputWork::sourceValues(const CoefficientKind& kind) {
    const bool record = kind.source == KindSource::FreeItem;
    ColumnValues& values = record ? records_ : roster_;
    if (values.empty()) {
        QStringList columns;
        for (const CoefficientKind& k : coefficientKinds())
            if (k.source == kind.source)
                columns << QString::fromUtf8(k.keyColumn);
        if (record)
            readByEmployee(QStringLiteral("SELECT 社員Code, %1 FROM 履歴書テーブル WHERE 社員Code IN (%2)")
                               .arg(QStringLiteral("%1"), runEmployeesSql()),
                           runKey(), columns, values);
        else
            readByEmployee(QStringLiteral("SELECT 社員Code, %1 FROM IdoChuusyutsuMax3 ORDER BY rowid"), {}, columns,
                           values);
    }
    const auto it = values.find(QString::fromUtf8(kind.keyColumn));
    if (it == values.end())
        throw db::DbError(QStringLiteral("係数の種類 %1 の値は読まれていません。").arg(kind.code()));
    return it->second;
}

void AutoInputWork::store() {
    if (!writes_.empty()) {
        QStringList sets;
        for (const auto& [column, values] : writes_)
            sets << QStringLiteral("%1 = COALESCE(?, %1)").arg(column);
        QSqlQuery update = cn_.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE ID = ?")
                                           .arg(runTableName(table_), sets.join(QStringLiteral(", "))));
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            QVariantList bound;
            bool any = false;
            for (const auto& [column, values] : writes_) {
                bound << values[i];
                any = any || !values[i].isNull();
            }
            if (!any)
                continue;
            bound << rows_[i].id;
            db::CompanyConnection::run(update, bound);
            if (update.numRowsAffected() != 1)
                throw db::DbError(QStringLiteral("社員Code %1 の %2 の行がありません。")
                                      .arg(rows_[i].employeeCode, runTableName(table_)));
        }
    }

    cn_.exec(QStringLiteral("DELETE FROM %1").arg(kJudgementTable));
    QStringList columns{QStringLiteral("社員Code")};
    QStringList placeholders{QStringLiteral("?")};
    for (const auto& [column, marks] : marks_) {
        columns << column;
        placeholders << QStringLiteral("?");
    }
    QSqlQuery insert = cn_.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(kJudgementTable, columns.join(QStringLiteral(", ")),
                                            placeholders.join(QStringLiteral(", "))));
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        QVariantList bound{rows_[i].employeeCode};
        for (const auto& [column, marks] : marks_)
            bound << marks[i];
        db::CompanyConnection::run(insert, bound);
    }
}

std::optional<QVariant> onlyRowValue(db::CompanyConnection& cn, const QString& sql, const QVariantList& values) {
    QSqlQuery q = cn.exec(sql, values);
    if (!q.next())
        return std::nullopt;
    const QVariant value = q.value(0);
    if (q.next())
        return std::nullopt;
    return value;
}

std::optional<qint64> wholeNumber(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return value.toLongLong();
    case QMetaType::Double: {
        const double d = value.toDouble();
        if (!std::isfinite(d) || std::abs(d) > 9.0e15 || d != std::trunc(d))
            return std::nullopt;
        return static_cast<qint64>(d);
    }
    default: break;
    }
    const QString text = value.toString().trimmed();
    int start = text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.size() <= start || text.size() - start > 18)
        return std::nullopt;
    for (int i = start; i < text.size(); ++i)
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return std::nullopt;
    return text.toLongLong();
}

}  // namespace bonus
