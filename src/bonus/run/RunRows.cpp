#include "bonus/run/RunRows.h"

#include "db/CompanyConnection.h"
#include "db/WorkTables.h"

namespace bonus {

namespace {

// Each employee of the snapshot without an assignment row of the run date, with the latest earlier
// assignment row (the unique key (社員Code, 基準日) makes that row one): the row that is carried over.
// The run date is the one bound value. Kept in a work table, read by the three inserts.
const QString kCarried = QStringLiteral("carried_rows");
const QString kCarriedRows = QStringLiteral(
    "SELECT s.社員Code AS 社員Code, s.配分区分 AS 配分区分, s.配分基準 AS 配分基準, s.基準日 AS 前回, run.d AS d "
    "FROM (SELECT ? AS d) run, (SELECT DISTINCT 社員Code FROM IdoChuusyutsuMax2) e "
    "JOIN S配分基準対応社員 s ON s.社員Code = e.社員Code AND s.基準日 = "
    "  (SELECT MAX(x.基準日) FROM S配分基準対応社員 x WHERE x.社員Code = e.社員Code AND x.基準日 < run.d) "
    "WHERE NOT EXISTS (SELECT 1 FROM S配分基準対応社員 n WHERE n.社員Code = e.社員Code AND n.基準日 = run.d)");

// The method flag of S配分基準 that a per-method run table belongs to.
QString methodFlagColumn(RunTable table) {
    return table == RunTable::PerPerson ? QStringLiteral("個人別計算") : QStringLiteral("総額配分");
}

}  // namespace

QString newRunRowsInsert(RunTable table) {
    return QStringLiteral("INSERT INTO %1 (社員Code, 配分区分, 配分基準, 基準日) ").arg(runTableName(table));
}

void datasakusei(db::CompanyConnection& cn, const QDate& runBaseDate) {
    db::WorkTables work(cn, {kCarried});
    work.createAs(kCarried, kCarriedRows, {runBaseDate});
    const QString carried = db::WorkTables::qualified(kCarried);
    // The per-method rows follow the carried assignment row, so that the new date puts an employee
    // in one basis: a row of the same earlier date and basis is carried, and a basis that uses the
    // method gives its starting row to an employee who had none there.
    for (RunTable table : {RunTable::PerPerson, RunTable::TotalAllocation}) {
        const QString name = runTableName(table);
        cn.exec(newRunRowsInsert(table) +
                QStringLiteral(
                    "SELECT c.社員Code, c.配分区分, c.配分基準, c.d FROM %3 c "
                    "WHERE NOT EXISTS (SELECT 1 FROM %1 x WHERE x.社員Code = c.社員Code AND x.基準日 = c.d) "
                    "AND (EXISTS (SELECT 1 FROM %1 p WHERE p.社員Code = c.社員Code AND p.基準日 = c.前回 "
                    "             AND p.配分区分 = c.配分区分 AND p.配分基準 = c.配分基準) "
                    "     OR EXISTS (SELECT 1 FROM S配分基準 b WHERE b.配分区分 = c.配分区分 AND b.Code = c.配分基準 "
                    "                AND b.%2 <> 0)) ORDER BY c.rowid")
                    .arg(name, methodFlagColumn(table), carried));
    }
    cn.exec(newRunRowsInsert(RunTable::Assignment) +
            QStringLiteral("SELECT 社員Code, 配分区分, 配分基準, d FROM %1 ORDER BY rowid").arg(carried));
    work.drop();
}

void sakusyuukei(db::CompanyConnection& cn, const QDate& runBaseDate) {
    static const char* const tables[] = {"S実行個人別計算", "S実行個人別計算決定", "S実行総額配分",
                                         "S実行総額配分決定", "S実行予算", "S配分基準グループＹＮ",
                                         "S配分基準対応社員", "Sshikyuukeisuu", "SshikyuukeisuuHA"};
    for (const char* table : tables)
        cn.exec(QStringLiteral("DELETE FROM %1 WHERE 基準日 = ?").arg(QString::fromUtf8(table)), {runBaseDate});
}

}  // namespace bonus
