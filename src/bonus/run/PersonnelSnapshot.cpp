#include "bonus/run/PersonnelSnapshot.h"

#include "core/Dates.h"
#include "db/CompanyConnection.h"

namespace bonus {

void BuildPersonnelSnapshot(db::CompanyConnection& cn, const QDate& baseDate, const QDate& ageCalcDate,
                            const QDate& serviceCalcDate) {
    if (!baseDate.isValid() || !ageCalcDate.isValid() || !serviceCalcDate.isValid())
        throw db::DbError(QStringLiteral("日付の形式が正しくありません。"));

    // One transaction: a failed build leaves the previous snapshot whole, and one commit is much
    // faster than one per statement.
    db::Transaction tx(cn);
    cn.exec(QStringLiteral("DELETE FROM IdoChuusyutsuNen"));
    cn.exec(QStringLiteral("DELETE FROM IdoChuusyutsuMax"));

    // Employees employed on the base date: not retired, or retired on or after it. Age and length
    // of service are whole years computed here, not in SQL.
    QSqlQuery employees = cn.exec(QStringLiteral(
        "SELECT 社員Code, 生年月日, 入社日 FROM 履歴書テーブル "
        "WHERE COALESCE(退職フラグ, 0) = 0 OR (退職フラグ <> 0 AND 退職日 >= ?)"),
        {baseDate});
    QSqlQuery insert = cn.prepare(QStringLiteral(
        "INSERT INTO IdoChuusyutsuNen (社員Code, 生年月日, 入社日, 年齢算出年月日, 勤続年数算出年月日, 年齢, 勤続年数) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    const QString ageIso = core::isoDate(ageCalcDate);
    const QString serviceIso = core::isoDate(serviceCalcDate);
    while (employees.next()) {
        const QString code = employees.value(0).toString();
        const QDate birth = core::dateFromSql(employees.value(1));
        const QDate hired = core::dateFromSql(employees.value(2));
        if (!birth.isValid() || !hired.isValid())
            throw db::DbError(QStringLiteral("社員コード %1 の生年月日または入社日がありません。").arg(code));
        db::CompanyConnection::run(insert, {code, core::isoDate(birth), core::isoDate(hired), ageIso,
                                            serviceIso, core::CalcAge(birth, ageCalcDate).toInt(),
                                            core::CalcServiceYears(hired, serviceCalcDate).toInt()});
    }

    // The transfer in force: the latest one dated on or before the base date.
    cn.exec(QStringLiteral("INSERT INTO IdoChuusyutsuMax (社員Code, MAXIdoubi) "
                           "SELECT 社員Code, MAX(異動日) FROM 異動テーブル WHERE 異動日 <= ? GROUP BY 社員Code"),
            {baseDate});

    cn.exec(QStringLiteral("DELETE FROM IdoChuusyutsuMax2"));
    cn.exec(QStringLiteral(
        "INSERT INTO IdoChuusyutsuMax2 (社員Code, MAXIdoubi, 社員区分, 所属大, 所属小, 役職, 職種, コース, "
        "年齢, 勤続年数, 等級, 号俸, 評語) "
        "SELECT m.社員Code, m.MAXIdoubi, i.社員区分, i.所属大, i.所属小, i.役職, i.職種, i.コース, "
        "n.年齢, n.勤続年数, i.等級, i.号俸, i.評語 "
        "FROM IdoChuusyutsuMax m "
        "JOIN 異動テーブル i ON i.社員Code = m.社員Code AND i.異動日 = m.MAXIdoubi "
        "JOIN IdoChuusyutsuNen n ON n.社員Code = i.社員Code"));
    tx.commit();
}

}  // namespace bonus
