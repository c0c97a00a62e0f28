#pragma once

#include "bonus/run/RunRoster.h"

#include <QDate>
#include <QString>

namespace db {
class CompanyConnection;
}

namespace bonus {

// The head of every statement that adds run rows: "INSERT INTO <table> (社員Code, 配分区分, 配分基準,
// 基準日) ", followed by the rows' SELECT. The other columns take their defaults, which are the
// starting values of a new run row (base amounts 10000, coefficients 1, 評価 empty, amounts 0).
QString newRunRowsInsert(RunTable table);

// Creates the run rows of a new base date for the employees of the snapshot, with the starting
// amounts and coefficients: an employee with an earlier row of S配分基準対応社員 gets a row with the
// category and basis of the latest one, and in S実行個人別計算 and S実行総額配分 a row of that basis
// where he had one of the same date and basis, or where the basis uses the table's method. Rows of
// the date that exist already stay. Runs inside the caller's transaction; errors reach the caller.
void datasakusei(db::CompanyConnection& connection, const QDate& runBaseDate);

// Deletes everything of one base date from the nine run tables (not Tanka_hasuu, not the snapshot).
void sakusyuukei(db::CompanyConnection& connection, const QDate& runBaseDate);

}  // namespace bonus
