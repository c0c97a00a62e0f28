#pragma once

#include "bonus/run/RunRoster.h"

#include <QDate>
#include <QList>

namespace db {
class CompanyConnection;
}

// The take-in of evaluation results (Ｈ評価実績) into the grades (評価) of a run's rows.
namespace bonus {

// The dates of Ｈ評価実績 before the run's base date that hold a result other than a pay-rise
// evaluation (分類Code "03"), ascending.
QList<QDate> evaluationResultDates(db::CompanyConnection& connection, const QDate& runBaseDate);

// Writes into 評価 of the run's rows of S実行個人別計算 or S実行総額配分 the grade of each
// employee's result on the chosen date (every kind of result; of several, the last stored), in
// one statement; the other rows keep their grade. Returns the employees whose grade was written.
int TakeInEvaluationResults(db::CompanyConnection& connection, RunTable table, const AllocationRun& run,
                            const QDate& resultDate);

}  // namespace bonus
