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

struct WageItems {
    const char* listTable;  // S基礎額基本給
    const char* wageTable;  // C新賃金体系基本給
    const char* column;     // 基本給: the item in both tables
};
const WageItems kBasicPay{"S基礎額基本給", "C新賃金体系基本給", "基本給"};
const WageItems kAllowances{"S基礎額手当", "C新賃金体系手当", "手当"};

const QString kSettingKey = QStringLiteral("配分区分 = ? AND 配分基準 = ? AND 算定方式 = ? AND 処理区分 = ?");

// 一律金額 of the one setting of a method; nullopt when there is no row or more than one.
std::optional<QVariant> onlySetting(db::CompanyConnection& cn, const QVariantList& setting, const char* how) {
    QSqlQuery q = cn.exec(
        QStringLiteral("SELECT 一律金額 FROM S基礎額設定 WHERE %1 AND 設定方法 = ?").arg(kSettingKey),
        setting + QVariantList{QString::fromLatin1(how)});
    if (!q.next())
        return std::nullopt;
    const QVariant amount = q.value(0);
    if (q.next())
        return std::nullopt;
    return amount;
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

// The listed items of every run employee at the employee's wage date: per employee and item the
// number of rows and, for a single row, its amount.
struct ItemRows {
    int count = 0;
    QVariant amount;
};
using EmployeeItems = QHash<QString, QHash<QString, ItemRows>>;

EmployeeItems itemsOnWageDate(AutoInputWork& work, const WageItems& items, const QStringList& list,
                              const QString& wageDates, const QVariantList& wageDateValues) {
    EmployeeItems found;
    QStringList wanted;
    for (const QString& item : list)
        if (!item.isEmpty() && !wanted.contains(item))
            wanted << item;
    if (wanted.isEmpty())
        return found;
    QStringList marks;
    QVariantList values = wageDateValues;
    for (const QString& item : wanted) {
        marks << QStringLiteral("?");
        values << item;
    }
    const QString column = QString::fromUtf8(items.column);
    QSqlQuery q = work.connection().exec(
        QStringLiteral("SELECT b.社員Code, b.%1, COUNT(*), MAX(b.金額) FROM %2 b "
                       "JOIN (%3) w ON b.社員Code = w.社員Code AND b.基準日 = w.d "
                       "WHERE b.%1 IN (%4) GROUP BY b.社員Code, b.%1")
            .arg(column, QString::fromUtf8(items.wageTable), wageDates, marks.join(QStringLiteral(", "))),
        values);
    while (q.next())
        found[db::fieldText(q, 0)][q.value(1).toString()] = {q.value(2).toInt(), q.value(3)};
    return found;
}

// The sum of the listed items of one employee: an item counts when it has exactly one row.
core::Currency itemSum(const QStringList& list, const QHash<QString, ItemRows>& rows) {
    core::Currency sum;
    for (const QString& item : list) {
        if (item.isEmpty())
            continue;
        const auto it = rows.constFind(item);
        if (it != rows.constEnd() && it->count == 1)
            sum += core::Currency::fromVariant(it->amount);
    }
    return sum;
}

void fromWageItems(AutoInputWork& work, const QVariantList& setting, std::vector<QVariant>& amounts,
                   std::vector<QVariant>& marks, int flag) {
    db::CompanyConnection& cn = work.connection();
    const QStringList basic = itemList(cn, kBasicPay, setting);
    const QStringList allowances = itemList(cn, kAllowances, setting);
    const bool firstItemSet = (!basic.isEmpty() && !basic.first().isEmpty()) ||
                              (!allowances.isEmpty() && !allowances.first().isEmpty());

    // The wage date of each run employee; the allowances are read at the same date.
    const QString wageDates = QStringLiteral("SELECT 社員Code, MAX(基準日) AS d FROM C新賃金体系基本給 "
                                             "WHERE 基準日 <= ? AND 社員Code IN (%1) GROUP BY 社員Code")
                                  .arg(work.runEmployeesSql());
    const QVariantList wageDateValues = QVariantList{work.runKey().first()} + work.runKey();
    const std::vector<std::optional<QVariant>> dates = work.valuesByEmployee(wageDates, wageDateValues);
    const EmployeeItems basicRows = itemsOnWageDate(work, kBasicPay, basic, wageDates, wageDateValues);
    const EmployeeItems allowanceRows = itemsOnWageDate(work, kAllowances, allowances, wageDates, wageDateValues);

    for (std::size_t i = 0; i < work.rowCount(); ++i) {
        core::Currency basicSum;
        core::Currency allowanceSum;
        if (dates[i] && !dates[i]->isNull()) {
            if (firstItemSet)
                work.flags.set(flag);
            const QString& code = work.rows()[i].employeeCode;
            basicSum = itemSum(basic, basicRows.value(code));
            allowanceSum = itemSum(allowances, allowanceRows.value(code));
        }
        amounts[i] = (basicSum + allowanceSum).toVariant();
        marks[i] = AutoInputWork::mark(basicSum != core::Currency() || allowanceSum != core::Currency());
    }
}

}  // namespace

void kisogaku(AutoInputWork& work, BaseAmountSlot slot) {
    const bool a = slot == BaseAmountSlot::A;
    const QString column = a ? QStringLiteral("基礎額Ａ") : QStringLiteral("基礎額Ｂ");
    const int flag = a ? ItemProducedFlags::BaseAmountA : ItemProducedFlags::BaseAmountB;
    const AllocationRun& run = work.run();
    const QVariantList setting{run.categoryCode, run.basisCode, work.methodCode(),
                               a ? QStringLiteral("1") : QStringLiteral("2")};
    db::CompanyConnection& cn = work.connection();

    if (onlySetting(cn, setting, "3"))
        fromWageItems(work, setting, work.writes(column), work.marks(column), flag);

    // The uniform amount wins over the wage items.
    if (const std::optional<QVariant> uniform = onlySetting(cn, setting, "2")) {
        work.flags.set(flag);
        std::vector<QVariant>& marks = work.marks(column);
        if (uniform->isNull()) {
            std::fill(marks.begin(), marks.end(), AutoInputWork::mark(false));
            return;
        }
        const core::Currency amount = core::Currency::fromVariant(*uniform);
        std::vector<QVariant>& amounts = work.writes(column);
        std::fill(amounts.begin(), amounts.end(), amount.toVariant());
        std::fill(marks.begin(), marks.end(), AutoInputWork::mark(amount != core::Currency()));
    }
}

}  // namespace bonus
