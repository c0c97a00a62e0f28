/*
 * Carries out the automatic input of a run inside one transaction. runAutoInput rebuilds the
 * roster, lists the coefficient kinds in use, lets the procedures for base amounts and
 * coefficients work on a shared AutoInputWork, and finally has that object store the result. An
 * exception at any step skips the commit.
 */
#include "bonus/auto/AutoInput.h"

#include "bonus/auto/BaseAmounts.h"
#include "bonus/auto/Coefficients.h"
#include "bonus/settings/CoefficientKinds.h"
#include "db/CompanyConnection.h"

#include <QSqlQuery>

namespace bonus {

namespace {

// baseAmount is a column name and so goes into the SQL text, while the codes are bound. Rows where
// that column is 0 or Null drop out. Equal kind numbers are ordered by ID.
QStringList kindsOf(db::CompanyConnection& cn, const SettingKey& setting, const QString& baseAmount) {
    QSqlQuery q = cn.exec(QStringLiteral("SELECT 設定名称 FROM S係数設定 "
                                         "WHERE 配分区分Code = ? AND 配分基準Code = ? AND 算定方式 = ? AND %1 <> 0 "
                                         "ORDER BY CAST(設定名称 AS INTEGER), ID")
                              .arg(baseAmount),
                          {setting.categoryCode, setting.basisCode, setting.methodCode});
    QStringList codes;
    while (q.next())
        codes << db::fieldText(q, 0);
    return codes;
}

}  // namespace

KindLists keisuuhojo(db::CompanyConnection& cn, const SettingKey& setting) {
    return {kindsOf(cn, setting, QStringLiteral("基礎額Ａ")), kindsOf(cn, setting, QStringLiteral("基礎額Ｂ"))};
}

AutoInputOutcome runAutoInput(db::CompanyConnection& cn, const AllocationRun& run, const QString& methodCode) {
    const std::optional<RunTable> table = runTableOfMethod(methodCode);
    if (!table)
        throw core::Error(QStringLiteral("算定方式 %1 に自動入力はありません。").arg(methodCode));
    db::Transaction tx(cn);
    BuildRunRoster(cn, *table, run);
    AutoInputWork work(cn, run, methodCode);
    work.kinds = keisuuhojo(cn, {run.categoryCode, run.basisCode, methodCode});

    // The order of the procedures: the base amounts, then the kinds in their order.
    kisogaku(work);
    for (const CoefficientKind& kind : coefficientKinds())
        keisuu(work, kind);
    // Only the per-person run table has this further step, which runs after all the kinds.
    if (*table == RunTable::PerPerson)
        keisuu_shikyuu(work);

    // Has to come before the commit, so that a check failing in here undoes the rebuilt roster
    // too.
    work.store();
    tx.commit();
    return {work.kinds, work.flags};
}

}  // namespace bonus
