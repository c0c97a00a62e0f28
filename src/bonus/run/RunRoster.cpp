/*
 * Prepares and reads the per-person pages of a run. BuildRunRoster fills IdoChuusyutsuMax3 from
 * the run's rows and the personnel snapshot; ReadRunPage then joins that roster to one column of a
 * run table. The roster holds a single run at a time and the join goes by employee code alone, so
 * it has to be built for the same run before a page is read.
 */
#include "bonus/run/RunRoster.h"

#include "core/Dates.h"
#include "db/CompanyConnection.h"
#include "db/Schema.h"

#include <QSqlQuery>

namespace bonus {

QVariantList AllocationRun::bound() const { return {core::sqlDate(baseDate), categoryCode, basisCode}; }

QString runTableName(RunTable table) {
    switch (table) {
    case RunTable::PerPerson: return QStringLiteral("S実行個人別計算");
    case RunTable::TotalAllocation: return QStringLiteral("S実行総額配分");
    case RunTable::Assignment: return QStringLiteral("S配分基準対応社員");
    }
    return {};
}

std::optional<RunTable> runTableOfMethod(const QString& calcMethodCode) {
    if (calcMethodCode == QLatin1String("1"))
        return RunTable::PerPerson;
    if (calcMethodCode == QLatin1String("2"))
        return RunTable::TotalAllocation;
    return std::nullopt;
}

// A column name cannot be bound as a value and goes into the SQL text itself, so callers take it
// from here, where a name that is empty or not in the table's definition throws.
QString checkedColumn(const RunColumn& column) {
    const QString table = runTableName(column.table);
    if (column.name.isEmpty() || db::tableDef(table).position(column.name) < 0)
        throw db::DbError(QStringLiteral("%1 に項目 %2 はありません。").arg(table, column.name));
    return column.name;
}

// The run rows of each employee are numbered by rowid and only number 1 is used: with rows 4 and 9
// for one employee, row 4 supplies the category and basis. The inner join to the snapshot leaves
// out employees who have no row there.
void BuildRunRoster(db::CompanyConnection& cn, RunTable source, const AllocationRun& run) {
    // Converted before the transaction begins, so a base date that is not a date throws while the
    // old roster is still untouched.
    const QVariantList key = run.bound();
    db::Transaction tx(cn);
    cn.exec(QStringLiteral("DELETE FROM IdoChuusyutsuMax3"));
    // The first run row of each employee and the employee's first snapshot row; the names are looked
    // up by code, the first master row of a code deciding.
    cn.exec(QStringLiteral(
                "INSERT INTO IdoChuusyutsuMax3 (社員Code, MAXIdoubi, 社員区分, 所属大, 所属小, 役職, 職種, コース, "
                "年齢, 勤続年数, 等級, 号俸, 評語, 社員区分名, 所属大名, 所属小名, 役職名, 職種名, コース名, "
                "配分区分Code, 配分基準Code, 氏名) "
                "SELECT s.社員Code, s.MAXIdoubi, s.社員区分, s.所属大, s.所属小, s.役職, s.職種, s.コース, "
                "s.年齢, s.勤続年数, s.等級, s.号俸, s.評語, s.社員区分名, "
                "COALESCE((SELECT m.所属大 FROM 所属大マスタ m WHERE m.Code = s.所属大 ORDER BY m.rowid LIMIT 1), ''), "
                "s.所属小名, "
                "COALESCE((SELECT m.役職 FROM 役職マスタ m WHERE m.Code = s.役職 ORDER BY m.rowid LIMIT 1), ''), "
                "s.職種名, s.コース名, r.配分区分, r.配分基準, "
                "COALESCE((SELECT p.氏名 FROM 履歴書テーブル p WHERE p.社員Code = s.社員Code), '') "
                "FROM (SELECT 社員Code, 配分区分, 配分基準, "
                "      ROW_NUMBER() OVER (PARTITION BY 社員Code ORDER BY rowid) AS n "
                "      FROM %1 WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ? AND 社員Code IS NOT NULL) r "
                "JOIN IdoChuusyutsuMax2 s "
                "  ON s.rowid = (SELECT MIN(f.rowid) FROM IdoChuusyutsuMax2 f WHERE f.社員Code = r.社員Code) "
                "WHERE r.n = 1 "
                "ORDER BY CAST(r.社員Code AS INTEGER), r.社員Code")
                .arg(runTableName(source)),
            key);
    tx.commit();
}

std::vector<PageRow> ReadRunPage(db::CompanyConnection& cn, const RunColumn& column, const AllocationRun& run) {
    const QString table = runTableName(column.table);
    // The run is tested on the run table, and the roster supplies the names and limits the page to
    // its employees. The value comes from the run table at the time of reading, so values changed
    // after the roster was built are seen.
    QSqlQuery q = cn.exec(QStringLiteral("SELECT r.%2, x.氏名, x.所属大名, x.役職名, x.社員Code "
                                         "FROM IdoChuusyutsuMax3 x INNER JOIN %1 r ON x.社員Code = r.社員Code "
                                         "WHERE r.基準日 = ? AND r.配分区分 = ? AND r.配分基準 = ? "
                                         "ORDER BY CAST(r.社員Code AS INTEGER), r.社員Code")
                              .arg(table, checkedColumn(column)),
                          run.bound());
    std::vector<PageRow> rows;
    while (q.next()) {
        PageRow row;
        // Kept as a variant, unlike the text fields below, so that a null value stays distinct
        // from zero or empty text.
        row.value = q.value(0);
        row.name = db::fieldText(q, 1);
        row.department = db::fieldText(q, 2);
        row.post = db::fieldText(q, 3);
        row.employeeCode = db::fieldText(q, 4);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace bonus
