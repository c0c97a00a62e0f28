/*
 * Offers the dates that have evaluation results before a run and copies the grades of one chosen
 * date into the run's rows. The copy is a single UPDATE that matches results to run rows by
 * employee code.
 */
#include "bonus/run/EvaluationTakeIn.h"

#include "core/Dates.h"
#include "db/CompanyConnection.h"

#include <QSqlQuery>

namespace bonus {

QList<QDate> evaluationResultDates(db::CompanyConnection& cn, const QDate& runBaseDate) {
    QSqlQuery q = cn.exec(QStringLiteral("SELECT DISTINCT 基準日 FROM Ｈ評価実績 "
                                         "WHERE 分類Code <> '03' AND 基準日 < ? ORDER BY 基準日"),
                          {core::isoDate(runBaseDate)});
    QList<QDate> dates;
    while (q.next())
        dates << core::dateFromSql(q.value(0));
    return dates;
}

int TakeInEvaluationResults(db::CompanyConnection& cn, RunTable table, const AllocationRun& run,
                            const QDate& resultDate) {
    if (table == RunTable::Assignment)
        throw db::DbError(QStringLiteral("%1 に評価はありません。").arg(runTableName(table)));
    const QVariant date = core::isoDate(resultDate);
    // Without the EXISTS test, an employee with no result on the date would have his grade
    // overwritten with null. Of two results with ID 7 and 9, the grade of 9 is taken. The result
    // date is bound first and last, around the three run values.
    QSqlQuery q = cn.exec(QStringLiteral("UPDATE %1 SET 評価 = "
                                         "  (SELECT h.評価 FROM Ｈ評価実績 h "
                                         "   WHERE h.基準日 = ? AND h.社員Code = %1.社員Code ORDER BY h.ID DESC LIMIT 1) "
                                         "WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ? "
                                         "AND EXISTS (SELECT 1 FROM Ｈ評価実績 h "
                                         "            WHERE h.基準日 = ? AND h.社員Code = %1.社員Code)")
                              .arg(runTableName(table)),
                          QVariantList{date} + run.bound() + QVariantList{date});
    return q.numRowsAffected();
}

}  // namespace bonus
