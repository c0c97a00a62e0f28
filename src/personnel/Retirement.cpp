/*
 * Moves employees between current and retired by setting 退職日 and 退職フラグ together in one UPDATE, and
 * reads the rows needed for either direction. Storing fetches the hire date through
 * readRetirementRecord and applies retirementDateRefusal again, even if a caller has already asked
 * it. There a refusal becomes a DbError, while the check on its own returns it as a message.
 */
#include "personnel/Retirement.h"

#include "core/Dates.h"
#include "db/CompanyConnection.h"
#include "db/RecordSet.h"

namespace personnel {

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

db::DbError noEmployee(const QString& code) {
    return db::DbError(u("社員Code %1 の社員データがありません。").arg(code));
}

}  // namespace

RetirementRecord readRetirementRecord(db::CompanyConnection& cn, const QString& code) {
    QSqlQuery q =
        cn.exec(u("SELECT 社員Code, 氏名, 退職日, 退職フラグ, 入社日 FROM 履歴書テーブル WHERE 社員Code = ?"), {code});
    if (!q.next())
        throw noEmployee(code);
    // Filled by position: the order of the SELECT must follow the members of RetirementRecord.
    return {db::fieldText(q, 0), db::fieldText(q, 1), core::dateFromSql(q.value(2)), db::isTrue(q.value(3)),
            core::dateFromSql(q.value(4))};
}

std::optional<core::Message> retirementDateRefusal(const QDate& retiredOn, const QDate& hiredOn) {
    if (hiredOn.isValid() && retiredOn < hiredOn)
        return core::Message{u("入社日より古い日付はありえません。･･･退職日"), u("入力エラー"), core::MsgIcon::Critical};
    return std::nullopt;
}

void storeRetirement(db::CompanyConnection& cn, const QString& code, const QDate& retiredOn) {
    // Tested first, since a null QDate sorts before real dates: it would be refused as earlier
    // than the hire date, or pass when none is stored.
    if (!retiredOn.isValid())
        throw db::DbError(u("日付の入力が正しくありません。"));
    if (const auto refusal = retirementDateRefusal(retiredOn, readRetirementRecord(cn, code).hiredOn))
        throw db::DbError(refusal->text);
    QSqlQuery q = cn.exec(u("UPDATE 履歴書テーブル SET 退職日 = ?, 退職フラグ = 1 WHERE 社員Code = ?"), {retiredOn, code});
    if (q.numRowsAffected() != 1)
        throw noEmployee(code);
}

void searchRetirees(db::CompanyConnection& cn, const QDate& from, const QDate& to, db::RecordSet& list) {
    if (!to.isValid())
        throw db::DbError(u("日付の入力が正しくありません。"));
    // 退職日 <= ? also leaves out a retiree without a date, as a comparison with Null is not true; a
    // Null 退職フラグ drops out the same way.
    QString sql = u("SELECT 社員Code, 氏名, 退職フラグ FROM 履歴書テーブル WHERE 退職フラグ <> 0 AND 退職日 <= ?");
    QVariantList values{to};
    if (from.isValid()) {
        sql += u(" AND 退職日 >= ?");
        values << from;
    }
    list.load(cn, sql + u(" ORDER BY CAST(社員Code AS INTEGER)"), values);
}

std::optional<QString> retiredName(db::CompanyConnection& cn, const QString& code) {
    QSqlQuery q = cn.exec(u("SELECT 氏名 FROM 履歴書テーブル WHERE 社員Code = ? AND 退職フラグ <> 0"), {code});
    if (!q.next())
        return std::nullopt;
    return db::fieldText(q, 0);
}

void restoreEmployee(db::CompanyConnection& cn, const QString& code) {
    cn.exec(u("UPDATE 履歴書テーブル SET 退職日 = NULL, 退職フラグ = 0 WHERE 社員Code = ?"), {code});
}

}  // namespace personnel
