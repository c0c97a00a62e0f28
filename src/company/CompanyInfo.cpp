/*
 * Reads and writes the single company row of 会社テーブル. Both directions mean the row with the lowest
 * rowid, so a read after a write returns what was written even if the table holds further rows.
 * kColumns, values() and the read loop share one column order and must be changed together.
 */
#include "company/CompanyInfo.h"

#include "db/CompanyConnection.h"

namespace company {

namespace {

const QString kColumns = QStringLiteral("会社名,自由マスタ1,自由マスタ2,自由マスタ3,自由マスタ4,自由マスタ5");

QVariantList values(const CompanyInfo& info) {
    QVariantList v{info.name};
    for (const QString& name : info.freeMasterNames)
        v << name;
    return v;
}

}  // namespace

CompanyInfo readCompanyInfo(db::CompanyConnection& connection) {
    QSqlQuery q = connection.exec(QStringLiteral("SELECT %1 FROM 会社テーブル ORDER BY rowid LIMIT 1").arg(kColumns));
    if (!q.next())
        throw db::DbError(QStringLiteral("会社テーブルに会社情報がありません。"));
    CompanyInfo info;
    info.name = db::fieldText(q, 0);
    for (int i = 0; i < 5; ++i)
        info.freeMasterNames[i] = db::fieldText(q, i + 1);
    return info;
}

void writeCompanyInfo(db::CompanyConnection& connection, const CompanyInfo& info) {
    db::Transaction tx(connection);
    // min() over an empty table gives NULL, which is how a missing row is told from an existing
    // one.
    const QVariant first = connection.scalar(QStringLiteral("SELECT min(rowid) FROM 会社テーブル"));
    if (first.isNull()) {
        connection.exec(QStringLiteral("INSERT INTO 会社テーブル (%1) VALUES (?,?,?,?,?,?)").arg(kColumns), values(info));
    } else {
        QVariantList v = values(info);
        // The rowid goes last because its placeholder follows the six column values.
        v << first;
        connection.exec(QStringLiteral("UPDATE 会社テーブル SET 会社名=?,自由マスタ1=?,自由マスタ2=?,自由マスタ3=?,"
                                       "自由マスタ4=?,自由マスタ5=? WHERE rowid=?"),
                        v);
    }
    tx.commit();
}

}  // namespace company
