#include "bonus/input/PerPersonUpdate.h"

#include "db/CompanyConnection.h"
#include "db/Schema.h"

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
    QSqlQuery update = cn.prepare(QStringLiteral("UPDATE %1 SET %2 = ? "
                                                 "WHERE 社員Code = ? AND 基準日 = ? AND 配分区分 = ? AND 配分基準 = ?")
                                      .arg(runTableName(column.table), checkedColumn(column)));
    for (const RunValue& v : values) {
        db::CompanyConnection::run(update, QVariantList{v.value, v.employeeCode} + key);
        if (update.numRowsAffected() != 1 && missing == MissingRunRow::Error)
            throw db::DbError(QStringLiteral("社員Code %1 の %2 の行がありません。")
                                  .arg(v.employeeCode, runTableName(column.table)));
    }
}

void StoreSpecialAmountTotal(db::CompanyConnection& cn, const RunColumn& column, const AllocationRun& run) {
    const QString amount = checkedColumn(column);
    const QString total = amount + QStringLiteral("合計");
    if (column.table != RunTable::Assignment || db::tableDef(QStringLiteral("S実行予算")).position(total) < 0)
        throw db::DbError(QStringLiteral("S実行予算 に項目 %1 はありません。").arg(total));
    const QVariantList key = run.bound();
    cn.exec(QStringLiteral("INSERT INTO S実行予算 (基準日, 配分区分, 配分基準) SELECT ?, ?, ? "
                           "WHERE NOT EXISTS (SELECT 1 FROM S実行予算 "
                           "                  WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ?)"),
            key + key);
    cn.exec(QStringLiteral("UPDATE S実行予算 SET %2 = "
                           "  (SELECT COALESCE(SUM(%1), 0) FROM S配分基準対応社員 "
                           "   WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ?) "
                           "WHERE ID = (SELECT MIN(ID) FROM S実行予算 "
                           "            WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ?)")
                .arg(amount, total),
            key + key);
}

}  // namespace bonus
