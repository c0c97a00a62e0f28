#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace db {
class CompanyConnection;
class RecordSet;
}  // namespace db

// The assignment of the employees of a run's snapshot to allocation bases on the run's base date:
// the rows that the take-in cannot carry over from an earlier date (a company's first date, an
// employee hired since), made by hand.
namespace bonus {

// Rebuilds the personnel snapshot for a base date with the calculation dates stored with it in
// Sデータ取込年月日運用. Throws DbError when the date has no row there.
void RebuildRunSnapshot(db::CompanyConnection& connection, const QDate& runBaseDate);

// The employees of the snapshot (its first row of each), in the order of the code as a number,
// with the columns 社員Code, 氏名, 所属大, 役職 (names from their masters) and 配分区分, 配分基準 (the
// names of the employee's category and basis on the date, their codes when they have no name,
// empty without a row of S配分基準対応社員); only those without such a row when asked.
void loadRunAssignments(db::CompanyConnection& connection, db::RecordSet& rows, const QDate& runBaseDate,
                        bool unassignedOnly);

// Assigns employees to an offered basis on the date, in one transaction. An employee's rows of the
// date in the basis stay as they are; his rows of the date in another basis (S配分基準対応社員,
// S実行個人別計算, S実行総額配分 and the decided rows of the two methods) go. The rows he lacks are
// added with the starting values of the take-in: in S配分基準対応社員 always, in the other two where
// the basis uses per-person calculation or the division of a total budget. Throws DbError when the
// basis is not offered.
void assignToBasis(db::CompanyConnection& connection, const QDate& runBaseDate, const QString& categoryCode,
                   const QString& basisCode, const QStringList& employeeCodes);

// Takes employees out of the run of the date: their rows of the date in the three tables go, in
// one transaction.
void removeFromRun(db::CompanyConnection& connection, const QDate& runBaseDate, const QStringList& employeeCodes);

}  // namespace bonus
