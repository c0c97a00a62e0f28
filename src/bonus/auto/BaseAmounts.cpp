#include "bonus/auto/BaseAmounts.h"

#include "bonus/auto/AutoInputWork.h"
#include "core/Numbers.h"
#include "db/CompanyConnection.h"

#include <QHash>
#include <QSqlQuery>

namespace bonus {

namespace {

// Each item list has room for five items.
constexpr int kMaxItems = 5;

// An item list and the column of its item, in the list and in the wage table.
struct WageItems {
    const char* listTable;
    const char* column;
};
const WageItems kBasicPay{"S基礎額基本給", "基本給"};
const WageItems kAllowances{"S基礎額手当", "手当"};

const QString kSettingKey = QStringLiteral("配分区分 = ? AND 配分基準 = ? AND 算定方式 = ? AND 処理区分 = ?");

// 一律金額 of the one setting of a method; nullopt when there is no row or more than one.
std::optional<QVariant> onlySetting(db::CompanyConnection& cn, const QVariantList& setting, const char* how) {
    return onlyRowValue(cn, QStringLiteral("SELECT 一律金額 FROM S基礎額設定 WHERE %1 AND 設定方法 = ?").arg(kSettingKey),
                        setting + QVariantList{QString::fromLatin1(how)});
}

// The items of a list in their stored order; an empty item stands for a place without one.
QStringList itemList(db::CompanyConnection& cn, const WageItems& items, const QVariantList& setting) {
    const QString table = QString::fromUtf8(items.listTable);
    QSqlQuery q = cn.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY ID")
                              .arg(QString::fromUtf8(items.column), table, kSettingKey),
                          setting);
    QStringList list;
    while (q.next()) {
        if (q.value(0).isNull())
            throw core::Error(QStringLiteral("%1 に項目のない行があります。").arg(table));
        if (list.size() == kMaxItems)
            throw core::Error(QStringLiteral("%1 の項目は %2 つまでです。").arg(table).arg(kMaxItems));
        list << q.value(0).toString();
    }
    return list;
}

// The wage rows of one employee at the employee's wage date: per item the number of rows and, for
// a single row, its amount.
struct ItemRows {
    int count = 0;
    QVariant amount;
};
using Items = QHash<QString, ItemRows>;

// What the wage tables hold for the run employees at their wage dates, read once for both base
// amounts. An employee has a wage date when a basic-pay row stands on it.
struct Wages {
    std::vector<std::optional<Items>> basic;  // per run row; nullopt: no wage date
    std::vector<std::optional<Items>> allowances;
};

// The rows of both wage tables at each run employee's wage date, grouped by employee and item.
Wages readWages(AutoInputWork& work) {
    const QString sql = QStringLiteral(
        "WITH w AS (SELECT 社員Code, MAX(基準日) AS d FROM C新賃金体系基本給 "
        "           WHERE 基準日 <= ? AND 社員Code IN (%1) GROUP BY 社員Code) "
        "SELECT 0, b.社員Code, b.基本給, COUNT(*), MAX(b.金額) FROM C新賃金体系基本給 b "
        "  JOIN w ON b.社員Code = w.社員Code AND b.基準日 = w.d GROUP BY b.社員Code, b.基本給 "
        "UNION ALL "
        "SELECT 1, a.社員Code, a.手当, COUNT(*), MAX(a.金額) FROM C新賃金体系手当 a "
        "  JOIN w ON a.社員Code = w.社員Code AND a.基準日 = w.d GROUP BY a.社員Code, a.手当")
                            .arg(work.runEmployeesSql());
    QSqlQuery q = work.connection().exec(sql, QVariantList{work.runKey().first()} + work.runKey());
    QHash<QString, Items> byEmployee[2];  // basic pay, allowances
    while (q.next())
        byEmployee[q.value(0).toInt()][db::fieldText(q, 1)].insert(q.value(2).toString(), {q.value(3).toInt(), q.value(4)});
    Wages wages{std::vector<std::optional<Items>>(work.rowCount()), std::vector<std::optional<Items>>(work.rowCount())};
    for (std::size_t i = 0; i < work.rowCount(); ++i) {
        const QString& code = work.rows()[i].employeeCode;
        if (const auto it = byEmployee[0].constFind(code); it != byEmployee[0].constEnd())
            wages.basic[i] = *it;
        if (const auto it = byEmployee[1].constFind(code); it != byEmployee[1].constEnd())
            wages.allowances[i] = *it;
    }
    return wages;
}

// The sum of the listed items of one employee: an item counts when it has exactly one row.
core::Currency itemSum(const QStringList& list, const std::optional<Items>& items) {
    core::Currency sum;
    if (!items)
        return sum;
    for (const QString& item : list) {
        if (item.isEmpty())
            continue;
        const auto it = items->constFind(item);
        if (it != items->constEnd() && it->count == 1)
            sum += core::Currency::fromVariant(it->amount);
    }
    return sum;
}

void fromWageItems(AutoInputWork& work, const QVariantList& setting, std::optional<Wages>& wages, const QString& column,
                   int flag) {
    db::CompanyConnection& cn = work.connection();
    const QStringList basic = itemList(cn, kBasicPay, setting);
    const QStringList allowances = itemList(cn, kAllowances, setting);
    const bool firstItemSet = (!basic.isEmpty() && !basic.first().isEmpty()) ||
                              (!allowances.isEmpty() && !allowances.first().isEmpty());
    if (!wages)
        wages = readWages(work);

    std::vector<QVariant>& amounts = work.writes(column);
    std::vector<QVariant>& marks = work.marks(column);
    for (std::size_t i = 0; i < work.rowCount(); ++i) {
        core::Currency basicSum;
        core::Currency allowanceSum;
        if (wages->basic[i]) {
            if (firstItemSet)
                work.flags.set(flag);
            basicSum = itemSum(basic, wages->basic[i]);
            allowanceSum = itemSum(allowances, wages->allowances[i]);
        }
        amounts[i] = (basicSum + allowanceSum).toVariant();
        marks[i] = AutoInputWork::mark(basicSum != core::Currency() || allowanceSum != core::Currency());
    }
}

}  // namespace

void kisogaku(AutoInputWork& work) {
    std::optional<Wages> wages;
    for (const bool a : {true, false}) {
        const QString column = a ? QStringLiteral("基礎額Ａ") : QStringLiteral("基礎額Ｂ");
        const int flag = a ? ItemProducedFlags::BaseAmountA : ItemProducedFlags::BaseAmountB;
        const AllocationRun& run = work.run();
        const QVariantList setting{run.categoryCode, run.basisCode, work.methodCode(),
                                   a ? QStringLiteral("1") : QStringLiteral("2")};
        db::CompanyConnection& cn = work.connection();

        if (onlySetting(cn, setting, "3"))
            fromWageItems(work, setting, wages, column, flag);

        // The uniform amount wins over the wage items.
        const std::optional<QVariant> uniform = onlySetting(cn, setting, "2");
        if (!uniform)
            continue;
        work.flags.set(flag);
        std::vector<QVariant>& marks = work.marks(column);
        if (uniform->isNull()) {
            std::fill(marks.begin(), marks.end(), AutoInputWork::mark(false));
            continue;
        }
        const core::Currency amount = core::Currency::fromVariant(*uniform);
        std::vector<QVariant>& amounts = work.writes(column);
        std::fill(amounts.begin(), amounts.end(), amount.toVariant());
        std::fill(marks.begin(), marks.end(), AutoInputWork::mark(amount != core::Currency()));
    }
}

}  // namespace bonus
