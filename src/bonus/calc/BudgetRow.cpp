/*
 * Creates, reads and updates the budget row of a run, and sums assignment amounts into its total
 * columns. The reads and updates share one condition that picks the lowest ID, so further rows of
 * the same run are neither read nor changed. The updates change nothing when the run has no row,
 * so a caller has to ensure the row first. refreshBudgetRow combines these steps in a transaction
 * of its own.
 */
#include "bonus/calc/BudgetRow.h"

#include "db/CompanyConnection.h"

#include <QSqlQuery>

namespace bonus {

namespace {

// Holds three placeholders, so a statement ending in it binds run.bound() last, after the values
// of its SET part.
const QString kFirstRow = QStringLiteral("ID = (SELECT MIN(ID) FROM S実行予算 WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ?)");

// The amounts of the four totals, in BudgetTotal order.
const char* const kAmounts[] = {"個人別計算", "総額配分", "金一封", "特別加算金"};

core::Currency amountOrZero(const QVariant& value) {
    return value.isNull() || value.toString().isEmpty() ? core::Currency() : core::Currency::fromVariant(value);
}

}  // namespace

void ensureBudgetRow(db::CompanyConnection& cn, const AllocationRun& run) {
    const QVariantList key = run.bound();
    // The key is bound twice, once for the values and once for the existence test; a second call
    // adds nothing.
    cn.exec(QStringLiteral("INSERT INTO S実行予算 (基準日, 配分区分, 配分基準) SELECT ?, ?, ? "
                           "WHERE NOT EXISTS (SELECT 1 FROM S実行予算 "
                           "                  WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ?)"),
            key + key);
}

std::optional<Budget> readBudget(db::CompanyConnection& cn, const AllocationRun& run) {
    QSqlQuery q = cn.exec(QStringLiteral("SELECT 予算総額, 総額配分予算, 個人別計算合計, 総額配分合計, 金一封合計, 特別加算金合計 "
                                         "FROM S実行予算 WHERE ") + kFirstRow,
                          run.bound());
    if (!q.next())
        return std::nullopt;
    return Budget{amountOrZero(q.value(0)), amountOrZero(q.value(1)), amountOrZero(q.value(2)),
                  amountOrZero(q.value(3)), amountOrZero(q.value(4)), amountOrZero(q.value(5))};
}

void storeBudgets(db::CompanyConnection& cn, const AllocationRun& run, std::optional<core::Currency> total,
                  std::optional<core::Currency> allocation) {
    QStringList sets;
    QVariantList bound;
    if (total) {
        sets << QStringLiteral("予算総額 = ?");
        bound << total->toVariant();
    }
    if (allocation) {
        sets << QStringLiteral("総額配分予算 = ?");
        bound << allocation->toVariant();
    }
    // Without this return an UPDATE with an empty SET list would be sent, which is not valid SQL.
    if (sets.isEmpty())
        return;
    cn.exec(QStringLiteral("UPDATE S実行予算 SET %1 WHERE ").arg(sets.join(QStringLiteral(", "))) + kFirstRow,
            bound + run.bound());
}

std::optional<BudgetTotal> budgetTotalOf(const QString& amountColumn) {
    // The index doubles as the enum value, so kAmounts and BudgetTotal must be kept in the same
    // order.
    for (int t = 0; t < static_cast<int>(std::size(kAmounts)); ++t)
        if (amountColumn == QString::fromUtf8(kAmounts[t]))
            return static_cast<BudgetTotal>(t);
    return std::nullopt;
}

void storeBudgetTotal(db::CompanyConnection& cn, const AllocationRun& run, BudgetTotal total) {
    const QString amount = QString::fromUtf8(kAmounts[static_cast<int>(total)]);
    const QVariantList key = run.bound();
    // The total column is the amount's name plus 合計, as in 金一封 and 金一封合計. The first key serves the
    // sum, the second the choice of row.
    cn.exec(QStringLiteral("UPDATE S実行予算 SET %1合計 = "
                           "  (SELECT COALESCE(SUM(%1), 0) FROM S配分基準対応社員 WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ?) "
                           "WHERE ")
                    .arg(amount) +
                kFirstRow,
            key + key);
}

Budget refreshBudgetRow(db::CompanyConnection& cn, const AllocationRun& run) {
    db::Transaction tx(cn);
    if (!readBudget(cn, run)) {
        ensureBudgetRow(cn, run);
    } else {
        const auto hasRows = [&](const char* table) {
            return cn.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ?)")
                                 .arg(QString::fromUtf8(table)),
                             run.bound())
                       .toInt() != 0;
        };
        // The tested table only decides whether to sum; the amounts themselves come from the
        // assignment rows. A total whose table has no rows for the run keeps its stored value.
        if (hasRows("S実行個人別計算"))
            storeBudgetTotal(cn, run, BudgetTotal::PerPerson);
        if (hasRows("S実行総額配分"))
            storeBudgetTotal(cn, run, BudgetTotal::Allocation);
        if (hasRows("S配分基準対応社員")) {
            storeBudgetTotal(cn, run, BudgetTotal::LumpSum);
            storeBudgetTotal(cn, run, BudgetTotal::Special);
        }
    }
    const std::optional<Budget> budget = readBudget(cn, run);
    if (!budget)
        throw db::DbError(QStringLiteral("S実行予算 の行を作成できませんでした。"));
    tx.commit();
    return *budget;
}

}  // namespace bonus
