#pragma once

#include <QDate>

namespace db {
class CompanyConnection;
}

namespace bonus {

// Rebuilds the personnel snapshot (IdoChuusyutsuNen, IdoChuusyutsuMax, IdoChuusyutsuMax2) of a base
// date: every employee employed on it, with age and length of service at the two calculation dates
// and the values of the transfer in force on the base date. Name columns (positions 13–18 of
// IdoChuusyutsuMax2) are left empty. Errors reach the caller; the build is all or nothing, in one
// transaction nested in the caller's (the take-in of a new date saves the date in the same one).
void BuildPersonnelSnapshot(db::CompanyConnection& connection, const QDate& baseDate, const QDate& ageCalcDate,
                            const QDate& serviceCalcDate);

}  // namespace bonus
