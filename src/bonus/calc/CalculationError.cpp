/*
 * Looks up the employee's name for use in messages; a missing record and an empty name both give
 * the code alone.
 */
#include "bonus/calc/CalculationError.h"

#include "db/CompanyConnection.h"

namespace bonus {

QString employeeLabel(db::CompanyConnection& cn, const QString& employeeCode) {
    const QString name =
        cn.scalar(QStringLiteral("SELECT 氏名 FROM 履歴書テーブル WHERE 社員Code = ?"), {employeeCode}).toString();
    if (name.isEmpty())
        return QStringLiteral("社員Code %1").arg(employeeCode);
    return QStringLiteral("社員Code %1（%2）").arg(employeeCode, name);
}

}  // namespace bonus
