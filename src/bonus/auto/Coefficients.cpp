#include "bonus/auto/Coefficients.h"

#include "bonus/auto/AutoInputWork.h"
#include "bonus/settings/CoefficientKinds.h"
#include "db/CompanyConnection.h"
#include "reports/ValueFormat.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace bonus {

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// Exactly one setting of the kind as automatic input for the base amount, under the run's method,
// and the kind among those listed for that base amount.
bool setAutomatic(AutoInputWork& work, const QString& code, bool baseAmountB) {
    if (!(baseAmountB ? work.kinds.inB(code) : work.kinds.inA(code)))
        return false;
    const AllocationRun& run = work.run();
    return work.connection()
               .scalar(QStringLiteral("SELECT COUNT(*) FROM S係数設定 WHERE 配分区分Code = ? AND 配分基準Code = ? "
                                      "AND 設定名称 = ? AND 入力区分Code = '2' AND 算定方式 = ? AND %1 <> 0")
                           .arg(baseAmountB ? QStringLiteral("基礎額Ｂ") : QStringLiteral("基礎額Ａ")),
                       {run.categoryCode, run.basisCode, code, work.methodCode()})
               .toInt() == 1;
}

// Where the kind's value comes from: the run roster.
QString sourceTable(const CoefficientKind&) { return QStringLiteral("IdoChuusyutsuMax3"); }

const std::vector<std::optional<QVariant>>& kindValues(AutoInputWork& work, const CoefficientKind& kind) {
    return work.rosterValues(u(kind.keyColumn));
}

// The coefficient of every key of the kind's table for the run's category and basis: of several
// rows of one key the first in the table's order.
QHash<qint64, QVariant> coefficientsByKey(AutoInputWork& work, const CoefficientKind& kind) {
    const QString table = u(kind.table);
    QSqlQuery q = work.connection().exec(
        QStringLiteral("SELECT %1, 係数値 FROM %2 WHERE 配分区分 = ? AND 配分基準 = ? ORDER BY ID").arg(u(kind.keyColumn), table),
        {work.run().categoryCode, work.run().basisCode});
    QHash<qint64, QVariant> byKey;
    while (q.next()) {
        const std::optional<qint64> key = wholeNumber(q.value(0));
        if (!key)
            throw core::Error(QStringLiteral("%1 の %2「%3」は整数ではありません。")
                                  .arg(table, u(kind.keyColumn), q.value(0).toString()));
        if (!byKey.contains(*key))
            byKey.insert(*key, q.value(1));
    }
    return byKey;
}

}  // namespace

void keisuu(AutoInputWork& work, const CoefficientKind& kind) {
    if (!kind.table || kind.source != KindSource::Snapshot)
        return;
    const QString code = kind.code();
    if (!setAutomatic(work, code, false) && !setAutomatic(work, code, true))
        return;

    const std::vector<std::optional<QVariant>>& values = kindValues(work, kind);
    std::optional<QHash<qint64, QVariant>> coefficients;  // read at the first lookup
    std::vector<QVariant>& writes = work.writes(kind.run());
    std::vector<QVariant>& marks = work.marks(kind.run());
    const QString item = u(kind.item);
    for (std::size_t i = 0; i < work.rowCount(); ++i) {
        const QString& employee = work.rows()[i].employeeCode;
        if (!values[i])
            throw core::Error(QStringLiteral("社員Code %1 が %2 にありません。").arg(employee, sourceTable(kind)));
        const QVariant& value = *values[i];
        if (kind.keyType == KeyType::Code && value.toString().isEmpty()) {
            marks[i] = AutoInputWork::mark(false);
            continue;
        }
        const std::optional<qint64> key = wholeNumber(value);
        if (!key)
            throw core::Error(value.isNull()
                                  ? QStringLiteral("社員Code %1 の%2がありません。").arg(employee, item)
                                  : QStringLiteral("社員Code %1 の%2「%3」は整数ではありません。")
                                        .arg(employee, item, value.toString()));
        if (!coefficients)
            coefficients = coefficientsByKey(work, kind);
        const auto found = coefficients->constFind(*key);
        if (found == coefficients->constEnd()) {
            marks[i] = AutoInputWork::mark(false);
            continue;
        }
        const std::optional<double> coefficient = reports::numberOf(*found);
        if (!coefficient)
            throw core::Error(QStringLiteral("%1 の %2 %3 の係数値が数値ではありません。").arg(u(kind.table), item).arg(*key));
        writes[i] = *coefficient;
        marks[i] = AutoInputWork::mark(true);
    }
}

}  // namespace bonus
