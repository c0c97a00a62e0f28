/*
 * Builds one UPDATE whose SET list zeroes the unflagged methods and recomputes the total from the
 * same CASE terms.
 */
#include "bonus/calc/AssignmentTotals.h"

#include "db/CompanyConnection.h"

namespace bonus {

void refreshAssignmentTotals(db::CompanyConnection& cn, const AllocationRun& run, const MethodFlags& flags) {
    // The amounts of the four methods in flag order; each kept where its flag is set.
    static const char* const amounts[kCalcMethodCount] = {"個人別計算", "総額配分", "金一封", "特別加算金"};
    QStringList kept;
    QVariantList bound;
    for (int m = 0; m < kCalcMethodCount; ++m)
        kept << QStringLiteral("CASE WHEN ? THEN %1 ELSE 0 END").arg(QString::fromUtf8(amounts[m]));
    QStringList sets = kept;
    for (int m = 0; m < kCalcMethodCount; ++m)
        sets[m] = QStringLiteral("%1 = %2").arg(QString::fromUtf8(amounts[m]), kept[m]);
    // SQL reads a row's old values throughout a SET list, so the sum repeats the CASE terms
    // instead of naming the columns just assigned. That makes eight flag placeholders, hence the
    // two passes below, with the keys of the WHERE bound last.
    sets << QStringLiteral("合計 = ") + kept.join(QStringLiteral(" + "));
    for (int pass = 0; pass < 2; ++pass)
        for (bool flag : flags)
            bound << flag;
    cn.exec(QStringLiteral("UPDATE S配分基準対応社員 SET %1 WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ?")
                .arg(sets.join(QStringLiteral(", "))),
            bound + run.bound());
}

}  // namespace bonus
