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

const QString kPayCoefficient = QStringLiteral("支給係数");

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

// Where a kind's value comes from.
QString sourceTable(const CoefficientKind& kind) {
    return kind.source == KindSource::FreeItem ? QStringLiteral("履歴書テーブル") : QStringLiteral("IdoChuusyutsuMax3");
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

// A kind looked up by key: the employee's roster value or free code.
void byKey(AutoInputWork& work, const CoefficientKind& kind) {
    const std::vector<std::optional<QVariant>>& values = work.sourceValues(kind);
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

// A grade table (S係数評価, S支給係数評価あり) of the run's category and basis, read once: the rows
// in the order of 評価Code as a number (ties in the table's order), the last row of a grade giving
// its value. A value that is no number is kept as nullopt, a failure once an employee matches it.
// A row without a grade matches nobody.
QHash<QString, std::optional<double>> gradeValues(AutoInputWork& work, const QString& table, const QString& valueColumn) {
    QSqlQuery q = work.connection().exec(
        QStringLiteral("SELECT 評価Code, 評価, %1 FROM %2 WHERE 配分区分 = ? AND 配分基準 = ? ORDER BY ID").arg(valueColumn, table),
        {work.run().categoryCode, work.run().basisCode});
    struct Row {
        qint64 order;
        QVariant grade;
        QVariant value;
    };
    std::vector<Row> rows;
    while (q.next()) {
        const std::optional<qint64> order = wholeNumber(q.value(0));
        if (!order)
            throw core::Error(QStringLiteral("%1 の評価Code「%2」は整数ではありません。").arg(table, q.value(0).toString()));
        rows.push_back({*order, q.value(1), q.value(2)});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.order < b.order; });
    QHash<QString, std::optional<double>> byGrade;
    for (const Row& r : rows) {
        if (r.grade.isNull())
            continue;
        // Every matching row is read: one whose value is no number fails even when a later one decides.
        const auto earlier = byGrade.constFind(r.grade.toString());
        if (earlier == byGrade.constEnd() || *earlier)
            byGrade.insert(r.grade.toString(), reports::numberOf(r.value));
    }
    return byGrade;
}

// Every run row's own 評価 (none: the empty text) compared exactly with the grades of the table.
void byGrade(AutoInputWork& work, const QString& table, const QString& valueColumn, const QString& column) {
    std::vector<QVariant>& writes = work.writes(column);
    std::vector<QVariant>& marks = work.marks(column);
    if (work.rowCount() == 0)
        return;
    const QHash<QString, std::optional<double>> values = gradeValues(work, table, valueColumn);
    for (std::size_t i = 0; i < work.rowCount(); ++i) {
        const QString grade = work.rows()[i].grade.toString();
        const auto found = values.constFind(grade);
        if (found == values.constEnd()) {
            marks[i] = AutoInputWork::mark(false);
            continue;
        }
        if (!*found)
            throw core::Error(QStringLiteral("%1 の評価「%2」の%3が数値ではありません。").arg(table, grade, valueColumn));
        writes[i] = **found;
        marks[i] = AutoInputWork::mark(true);
    }
}

// 一律係数 of the one pay-coefficient setting of a method; nullopt when there is no row or more than one.
std::optional<QVariant> onlyPaySetting(AutoInputWork& work, const char* how) {
    return onlyRowValue(work.connection(),
                        QStringLiteral("SELECT 一律係数 FROM S支給係数設定 WHERE 配分区分 = ? AND 配分基準 = ? AND 設定方法 = ?"),
                        {work.run().categoryCode, work.run().basisCode, QString::fromLatin1(how)});
}

}  // namespace

void keisuu(AutoInputWork& work, const CoefficientKind& kind) {
    if (kind.source == KindSource::HandEntry)
        return;
    const QString code = kind.code();
    if (!setAutomatic(work, code, false) && !setAutomatic(work, code, true))
        return;
    if (kind.source == KindSource::Evaluation)
        byGrade(work, QStringLiteral("S係数評価"), QStringLiteral("係数値"), kind.run());
    else
        byKey(work, kind);
}

void keisuu_shikyuu(AutoInputWork& work) {
    if (onlyPaySetting(work, "3")) {
        work.flags.set(ItemProducedFlags::PayCoefficient);
        byGrade(work, QStringLiteral("S支給係数評価あり"), kPayCoefficient, kPayCoefficient);
    }
    // The uniform value wins over the grades.
    const std::optional<QVariant> uniform = onlyPaySetting(work, "2");
    if (!uniform)
        return;
    work.flags.set(ItemProducedFlags::PayCoefficient);
    std::vector<QVariant>& marks = work.marks(kPayCoefficient);
    if (uniform->isNull()) {
        std::fill(marks.begin(), marks.end(), AutoInputWork::mark(false));
        return;
    }
    const std::optional<double> value = reports::numberOf(*uniform);
    if (!value)
        throw core::Error(QStringLiteral("S支給係数設定 の一律係数「%1」が数値ではありません。").arg(uniform->toString()));
    std::vector<QVariant>& writes = work.writes(kPayCoefficient);
    std::fill(writes.begin(), writes.end(), *value);
    std::fill(marks.begin(), marks.end(), AutoInputWork::mark(*value != 0.0));
}

}  // namespace bonus
