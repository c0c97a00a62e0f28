/*
 * Keeps one row of rounding codes per base date in reach of the caller. Loading takes the row with
 * the lowest ID of the date; when there is none it inserts the codes '0' and '0' and reads again,
 * so the result carries the new row's ID. Storing finds its row by that ID.
 */
#include "bonus/settings/RoundingSetting.h"

#include "db/CompanyConnection.h"

namespace bonus {

namespace {

bool readFirstRow(db::CompanyConnection& cn, const QDate& baseDate, RoundingSetting& setting) {
    QSqlQuery q = cn.exec(QStringLiteral("SELECT * FROM Tanka_hasuu WHERE 基準日 = ? ORDER BY ID LIMIT 1"), {baseDate});
    if (!q.next())
        return false;
    // SELECT * is read by position, so the table must keep the order ID, 単価, 端数処理.
    setting.id = db::field(q, 0).toLongLong();
    setting.unit = db::fieldText(q, 1);
    setting.mode = db::fieldText(q, 2);
    return true;
}

}  // namespace

RoundingSetting loadRoundingSetting(db::CompanyConnection& cn, const QDate& baseDate) {
    RoundingSetting setting;
    if (readFirstRow(cn, baseDate, setting))
        return setting;
    cn.exec(QStringLiteral("INSERT INTO Tanka_hasuu (単価, 端数処理, 基準日) VALUES ('0', '0', ?)"), {baseDate});
    if (!readFirstRow(cn, baseDate, setting))
        throw db::DbError(QStringLiteral("Tanka_hasuu の行を作成できませんでした。"));
    return setting;
}

void storeRoundingSetting(db::CompanyConnection& cn, const RoundingSetting& setting) {
    // NULLIF turns an empty code into NULL, and COALESCE then falls back to the column's present
    // value.
    QSqlQuery q = cn.exec(QStringLiteral("UPDATE Tanka_hasuu SET 単価 = COALESCE(NULLIF(?, ''), 単価), "
                                         "端数処理 = COALESCE(NULLIF(?, ''), 端数処理) WHERE ID = ?"),
                          {setting.unit, setting.mode, setting.id});
    if (q.numRowsAffected() != 1)
        throw db::DbError(QStringLiteral("単価と端数処理の行がありません。"));
}

}  // namespace bonus
