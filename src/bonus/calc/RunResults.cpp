/*
 * Carries a calculation's results from one SELECT into the run's tables through a temporary table
 * keyed by employee. The constructor creates the table and the column list, fill loads it,
 * firstStop looks for a row that blocks the calculation, and writeTo copies chosen columns.
 * writeTo does not look at stop, so callers must ask firstStop first. requirePartnerRows works on
 * the stored tables alone and belongs after the writing, whose row count it needs.
 */
#include "bonus/calc/RunResults.h"

#include "bonus/calc/CalculationError.h"
#include "bonus/calc/DecidedValues.h"
#include "db/CompanyConnection.h"

namespace bonus {

namespace {

const QString kName = QStringLiteral("calc_results");

}  // namespace

// The table names are fixed, so two of these objects alive on one connection would claim the same
// tables. The decided products and calc_grades are only named here; the steps that need them
// create them through work().
RunResults::RunResults(db::CompanyConnection& cn, const QStringList& columns)
    : cn_(cn), work_(cn, {kName, kDecidedProducts, QStringLiteral("calc_grades")}) {
    work_.create(kName, QStringLiteral("社員Code TEXT PRIMARY KEY, %1, stop INTEGER").arg(columns.join(QStringLiteral(", "))));
    names_ << QStringLiteral("社員Code");
    // Takes the text before the first space, "支給係数 REAL" giving "支給係数", so a column name must not
    // contain a space.
    for (const QString& column : columns)
        names_ << column.section(QLatin1Char(' '), 0, 0);
    names_ << QStringLiteral("stop");
}

QString RunResults::table() { return db::WorkTables::qualified(kName); }

void RunResults::fill(const QString& select, const QVariantList& values) {
    // The primary key on 社員Code makes the insert fail if the select yields an employee twice, for
    // instance through a join that multiplies rows.
    cn_.exec(QStringLiteral("INSERT INTO %1 (%2) %3").arg(table(), names_.join(QStringLiteral(", ")), select), values);
}

std::optional<std::pair<QString, int>> RunResults::firstStop() {
    QSqlQuery q = cn_.exec(QStringLiteral("SELECT 社員Code, stop FROM %1 WHERE stop <> 0 ORDER BY %2 LIMIT 1")
                               .arg(table(), codeOrder(QStringLiteral("社員Code"))));
    if (!q.next())
        return std::nullopt;
    return std::pair<QString, int>{q.value(0).toString(), q.value(1).toInt()};
}

int RunResults::writeTo(const QString& table, const std::vector<std::pair<QString, QString>>& assignments,
                        const AllocationRun& run) {
    QStringList sets;
    for (const auto& [column, result] : assignments)
        sets << QStringLiteral("%1 = r.%2").arg(column, result);
    QSqlQuery q = cn_.exec(QStringLiteral("UPDATE %1 SET %2 FROM %3 r "
                                          "WHERE r.社員Code = %1.社員Code AND %1.基準日 = ? AND %1.配分区分 = ? "
                                          "AND %1.配分基準 = ?")
                               .arg(table, sets.join(QStringLiteral(", ")), RunResults::table()),
                           run.bound());
    // SQLite counts each row the WHERE matches, even when its values stay the same, so the number
    // can be compared with the number of employees.
    return q.numRowsAffected();
}

void requirePartnerRows(db::CompanyConnection& cn, const AllocationRun& run, const QString& runTable,
                        const QString& assignmentTable, int runRows, int paired) {
    const int assignments = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 "
                                                     "WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ?")
                                          .arg(assignmentTable),
                                      run.bound())
                                .toInt();
    // Both counts are needed. With 10 run rows, 10 paired and 11 assignments, the UPDATE found
    // each partner, yet one assigned employee has no run row.
    if (paired == runRows && assignments == runRows)
        return;
    // The rows of %1 without a partner in %2; `missing` says which table lacks the row.
    const QString unpaired = QStringLiteral(
        "SELECT x.社員Code AS code, %3 AS missing FROM %1 x WHERE x.基準日 = ? AND x.配分区分 = ? AND x.配分基準 = ? "
        "AND NOT EXISTS (SELECT 1 FROM %2 y WHERE y.社員Code = x.社員Code AND y.基準日 = x.基準日 "
        "                AND y.配分区分 = x.配分区分 AND y.配分基準 = x.配分基準)");
    // The two halves search in opposite directions, and each has its own three placeholders, hence
    // the run's key bound twice.
    QSqlQuery q = cn.exec(QStringLiteral("SELECT * FROM (%1 UNION ALL %2) ORDER BY CAST(code AS INTEGER), code LIMIT 1")
                              .arg(unpaired.arg(runTable, assignmentTable, QStringLiteral("1")),
                                   unpaired.arg(assignmentTable, runTable, QStringLiteral("0"))),
                          run.bound() + run.bound());
    if (q.next()) {
        // Rows left in two bases by an earlier build: said in the user's terms, with the way out.
        const QString method = runTable == QStringLiteral("S実行個人別計算") ? QStringLiteral("個人別計算")
                                                                           : QStringLiteral("総額配分");
        const QString who = employeeLabel(cn, q.value(0).toString());
        const QString fault = q.value(1).toInt() == 1
                                  ? QStringLiteral("%1は、この配分基準に対応していませんが、%2の基礎額・係数がこの配分基準にあります。")
                                  : QStringLiteral("%1は、この配分基準に対応していますが、%2の基礎額・係数がありません。");
        throw CalculationError(fault.arg(who, method) +
                               QStringLiteral("\n「対象者　⇔　配分基準の対応」でこの社員を配分基準に対応させ直してください。"));
    }
    // Reached when the counts differ although no row lacks a partner, as two assignment rows for
    // one employee would cause.
    throw db::DbError(QStringLiteral("%1 と %2 の行が対応していません。").arg(runTable, assignmentTable));
}

}  // namespace bonus
