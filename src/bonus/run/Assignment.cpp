/*
 * Shows which employees of a base date belong to which allocation basis, and assigns them to a
 * basis or removes them. The list is read from the personnel snapshot, so RebuildRunSnapshot has
 * to run for the same date before loadRunAssignments. Both changing functions put the chosen codes
 * into a work table, so that each run table is handled by whole-set statements, and do all their
 * work in one transaction.
 */
#include "bonus/run/Assignment.h"

#include "bonus/run/PersonnelSnapshot.h"
#include "bonus/run/RunRows.h"
#include "bonus/run/TakeIn.h"
#include "bonus/settings/AllocationSettings.h"
#include "core/Dates.h"
#include "db/CompanyConnection.h"
#include "db/RecordSet.h"
#include "db/WorkTables.h"

namespace bonus {

namespace {

const QString kChosen = QStringLiteral("ChosenEmployees");
// Both changing functions walk this list. A table added here is cleared by them, but assignToBasis
// fills it only if its test for used tables admits it as well.
constexpr RunTable kRunTables[] = {RunTable::Assignment, RunTable::PerPerson, RunTable::TotalAllocation};

// The chosen employees as a work table of their codes, for set-based statements.
void fillChosen(db::CompanyConnection& cn, db::WorkTables& tables, const QStringList& codes) {
    tables.create(kChosen, QStringLiteral("社員Code TEXT PRIMARY KEY"));
    // A code given twice meets the primary key and is ignored, so each employee stands here once
    // and later gets at most one new row per table.
    QSqlQuery insert =
        cn.prepare(QStringLiteral("INSERT OR IGNORE INTO %1 (社員Code) VALUES (?)").arg(db::WorkTables::qualified(kChosen)));
    for (const QString& code : codes)
        db::CompanyConnection::run(insert, {code});
}

}  // namespace

void RebuildRunSnapshot(db::CompanyConnection& cn, const QDate& runBaseDate) {
    for (const TakeInDate& date : listTakeInDates(cn)) {
        if (date.baseDate == runBaseDate) {
            BuildPersonnelSnapshot(cn, date.baseDate, date.ageCalcDate, date.serviceCalcDate);
            return;
        }
    }
    throw db::DbError(QStringLiteral("基準日 %1 の取込データがありません。").arg(core::slashDate(runBaseDate)));
}

void loadRunAssignments(db::CompanyConnection& cn, db::RecordSet& rows, const QDate& runBaseDate, bool unassignedOnly) {
    // The base date belongs in the join condition: an employee without an assignment on the date
    // then stays in the result with nulls, which is what the unassigned filter looks for. In the
    // WHERE clause it would drop those employees. The cast sorts "9" before "10", and the code
    // itself settles equal numbers such as "07" and "7".
    rows.load(cn,
              QStringLiteral(
                  "SELECT s.社員Code AS 社員Code, "
                  "COALESCE((SELECT p.氏名 FROM 履歴書テーブル p WHERE p.社員Code = s.社員Code), '') AS 氏名, "
                  "COALESCE((SELECT m.所属大 FROM 所属大マスタ m WHERE m.Code = s.所属大 ORDER BY m.rowid LIMIT 1), '') AS 所属大, "
                  "COALESCE((SELECT m.役職 FROM 役職マスタ m WHERE m.Code = s.役職 ORDER BY m.rowid LIMIT 1), '') AS 役職, "
                  "COALESCE((SELECT k.配分区分 FROM S配分区分 k WHERE k.Code = a.配分区分 ORDER BY k.rowid LIMIT 1), "
                  "         a.配分区分, '') AS 配分区分, "
                  "COALESCE((SELECT b.配分基準 FROM S配分基準 b WHERE b.配分区分 = a.配分区分 AND b.Code = a.配分基準 "
                  "          ORDER BY b.ID LIMIT 1), a.配分基準, '') AS 配分基準 "
                  "FROM IdoChuusyutsuMax2 s "
                  "LEFT JOIN S配分基準対応社員 a ON a.社員Code = s.社員Code AND a.基準日 = ? "
                  "WHERE s.rowid = (SELECT MIN(f.rowid) FROM IdoChuusyutsuMax2 f WHERE f.社員Code = s.社員Code) %1"
                  "ORDER BY CAST(s.社員Code AS INTEGER), s.社員Code")
                  .arg(unassignedOnly ? QStringLiteral("AND a.社員Code IS NULL ") : QString()),
              {core::isoDate(runBaseDate)});
}

void assignToBasis(db::CompanyConnection& cn, const QDate& runBaseDate, const QString& categoryCode,
                   const QString& basisCode, const QStringList& employeeCodes) {
    // Read before the transaction opens, so a basis that is not offered ends the call before
    // anything is written.
    const MethodFlags methods = basisMethodFlags(cn, categoryCode, basisCode);
    const QString date = core::isoDate(runBaseDate);
    db::Transaction tx(cn);
    {
        db::WorkTables tables(cn, {kChosen});
        fillChosen(cn, tables, employeeCodes);
        const QString chosen = db::WorkTables::qualified(kChosen);
        // A move starts the employee afresh: his rows of the date in another basis go, with what
        // was entered and decided there, and the new basis gets the rows a new assignment gets.
        QStringList moved = {QStringLiteral("S実行個人別計算決定"), QStringLiteral("S実行総額配分決定")};
        for (RunTable table : kRunTables)
            moved << runTableName(table);
        // IS NOT also holds for a null category or basis, where <> would give null and leave the
        // row in place. When moving to category "1", basis "3", a row of "1"/"2" goes because its
        // basis differs, while a row of "1"/"3" fails both tests and stays.
        for (const QString& name : moved)
            cn.exec(QStringLiteral("DELETE FROM %1 WHERE 基準日 = ? AND 社員Code IN (SELECT 社員Code FROM %2) "
                                   "AND (配分区分 IS NOT ? OR 配分基準 IS NOT ?)")
                        .arg(name, chosen),
                    {date, categoryCode, basisCode});
        for (RunTable table : kRunTables) {
            const bool used = table == RunTable::Assignment || (table == RunTable::PerPerson && methods[PerPerson]) ||
                              (table == RunTable::TotalAllocation && methods[TotalBudget]);
            if (!used)
                continue;
            // The deletes have already run, so a row still found for the date is in the target
            // basis and is kept. The selected values follow the order code, category, basis, date,
            // which has to match the columns named by newRunRowsInsert; the date is bound a second
            // time for the NOT EXISTS test.
            cn.exec(newRunRowsInsert(table) +
                        QStringLiteral("SELECT c.社員Code, ?, ?, ? FROM %1 c "
                                       "WHERE NOT EXISTS (SELECT 1 FROM %2 x WHERE x.社員Code = c.社員Code AND x.基準日 = ?)")
                            .arg(chosen, runTableName(table)),
                    {categoryCode, basisCode, date, date});
        }
        tables.drop();
    }
    tx.commit();
}

void removeFromRun(db::CompanyConnection& cn, const QDate& runBaseDate, const QStringList& employeeCodes) {
    db::Transaction tx(cn);
    {
        db::WorkTables tables(cn, {kChosen});
        fillChosen(cn, tables, employeeCodes);
        // Category and basis are not tested, so the employee's rows of the date go whatever basis
        // they are in. An empty list of employees leaves the work table empty and deletes nothing.
        for (RunTable table : kRunTables)
            cn.exec(QStringLiteral("DELETE FROM %1 WHERE 基準日 = ? AND 社員Code IN (SELECT 社員Code FROM %2)")
                        .arg(runTableName(table), db::WorkTables::qualified(kChosen)),
                    {core::isoDate(runBaseDate)});
        tables.drop();
    }
    tx.commit();
}

}  // namespace bonus
