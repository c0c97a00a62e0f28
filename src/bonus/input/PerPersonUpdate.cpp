/*
 * Maps a method and input item to the run table column they edit, and writes that column for a
 * run. Values go in row by row through one prepared statement; the budget total of a special
 * amount is stored separately. No transaction is opened here, so the caller has to supply one if
 * the writes must stand or fall together.
 */
#include "bonus/input/PerPersonUpdate.h"

#include "bonus/calc/BudgetRow.h"
#include "db/CompanyConnection.h"

#include <QSqlQuery>

namespace bonus {

std::optional<RunColumn> baseAmountColumn(const QString& calcMethodCode, const QString& inputItemCode) {
    const auto table = runTableOfMethod(calcMethodCode);
    if (!table)
        return std::nullopt;
    if (inputItemCode == QLatin1String("1"))
        return RunColumn{*table, QStringLiteral("基礎額Ａ")};
    if (inputItemCode == QLatin1String("2"))
        return RunColumn{*table, QStringLiteral("基礎額Ｂ")};
    return std::nullopt;
}

std::optional<RunColumn> specialAmountColumn(const QString& calcMethodCode) {
    if (calcMethodCode == QLatin1String("3"))
        return RunColumn{RunTable::Assignment, QStringLiteral("金一封")};
    if (calcMethodCode == QLatin1String("4"))
        return RunColumn{RunTable::Assignment, QStringLiteral("特別加算金")};
    return std::nullopt;
}

void WriteRunValues(db::CompanyConnection& cn, const RunColumn& column, const AllocationRun& run,
                    const std::vector<RunValue>& values, MissingRunRow missing) {
    const QVariantList key = run.bound();
    // Table and column names cannot be bound, so they are put into the text. The bound values must
    // follow the order of the placeholders: value, employee code, then the run's key.
    QSqlQuery update = cn.prepare(QStringLiteral("UPDATE %1 SET %2 = ? "
                                                 "WHERE 社員Code = ? AND 基準日 = ? AND 配分区分 = ? AND 配分基準 = ?")
                                      .arg(runTableName(column.table), checkedColumn(column)));
    for (const RunValue& v : values) {
        db::CompanyConnection::run(update, QVariantList{v.value, v.employeeCode} + key);
        // A throw here comes after earlier employees were already updated; undoing those is up to
        // the caller's transaction.
        if (update.numRowsAffected() != 1 && missing == MissingRunRow::Error)
            throw db::DbError(QStringLiteral("社員Code %1 の %2 の行がありません。")
                                  .arg(v.employeeCode, runTableName(column.table)));
    }
}

void StoreSpecialAmountTotal(db::CompanyConnection& cn, const RunColumn& column, const AllocationRun& run) {
    const QString amount = checkedColumn(column);
    const std::optional<BudgetTotal> total = budgetTotalOf(amount);
    if (column.table != RunTable::Assignment || !total)
        throw db::DbError(QStringLiteral("S実行予算 に項目 %1 はありません。").arg(amount + QStringLiteral("合計")));
    // The column is checked before anything is written, and the budget row is ensured before the
    // total is stored in it.
    ensureBudgetRow(cn, run);
    storeBudgetTotal(cn, run, *total);
}

}  // namespace bonus
