#include "bonus/run/RunRows.h"

#include "db/CompanyConnection.h"

namespace bonus {

namespace {

// Inserts into `table` a row for each employee of the snapshot that has an earlier row of the
// table and no row of the run date yet, copying category and basis from the latest earlier row
// (the unique key (社員Code, 基準日) makes that row one). The run date is the one bound value.
void carryOver(db::CompanyConnection& cn, RunTable runTable, const QDate& runBaseDate) {
    const QString table = runTableName(runTable);
    cn.exec(QStringLiteral("WITH run AS (SELECT ? AS d) ") + newRunRowsInsert(runTable) +
                QStringLiteral(
                "SELECT s.社員Code, s.配分区分, s.配分基準, run.d "
                "FROM run, (SELECT DISTINCT 社員Code FROM IdoChuusyutsuMax2) e "
                "JOIN (SELECT 社員Code, MAX(基準日) AS 前回 FROM %1 "
                "      WHERE 基準日 < (SELECT d FROM run) GROUP BY 社員Code) p ON p.社員Code = e.社員Code "
                "JOIN %1 s ON s.社員Code = p.社員Code AND s.基準日 = p.前回 "
                "WHERE NOT EXISTS (SELECT 1 FROM %1 x WHERE x.社員Code = e.社員Code AND x.基準日 = run.d)")
                .arg(table),
            {runBaseDate});
}

}  // namespace

QString newRunRowsInsert(RunTable table) {
    return QStringLiteral("INSERT INTO %1 (社員Code, 配分区分, 配分基準, 基準日) ").arg(runTableName(table));
}

void datasakusei(db::CompanyConnection& cn, const QDate& runBaseDate) {
    for (RunTable table : {RunTable::Assignment, RunTable::PerPerson, RunTable::TotalAllocation})
        carryOver(cn, table, runBaseDate);
}

void sakusyuukei(db::CompanyConnection& cn, const QDate& runBaseDate) {
    static const char* const tables[] = {"S実行個人別計算", "S実行個人別計算決定", "S実行総額配分",
                                         "S実行総額配分決定", "S実行予算", "S配分基準グループＹＮ",
                                         "S配分基準対応社員", "Sshikyuukeisuu", "SshikyuukeisuuHA"};
    for (const char* table : tables)
        cn.exec(QStringLiteral("DELETE FROM %1 WHERE 基準日 = ?").arg(QString::fromUtf8(table)), {runBaseDate});
}

}  // namespace bonus
