#include "bonus/auto/BaseAmounts.h"

#include "bonus/auto/AutoInputWork.h"
#include "core/ConversionError.h"
#include "core/Numbers.h"
#include "db/CompanyConnection.h"

#include <QSqlQuery>

namespace bonus {

namespace {

// Each item list has room for five items.
constexpr int kMaxItems = 5;

// An item list and the column of its item, in the list and in the wage table.
struct WageItems {
    const char* listTable;
    const char* column;
    int source;  // 0 basic pay, 1 allowances, in auto_wages
};
const WageItems kBasicPay{"S基礎額基本給", "基本給", 0};
const WageItems kAllowances{"S基礎額手当", "手当", 1};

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

// The settings of one base amount: its wage items when a "3" setting applies (or the error its
// lists stop at), read before the wage tables so that those are read once for both.
struct Slot {
    bool a = true;
    QVariantList setting;  // 配分区分, 配分基準, 算定方式, 処理区分
    bool wageItems = false;
    QStringList basic, allowances;
    std::exception_ptr listError;

    QString column() const { return a ? QStringLiteral("基礎額Ａ") : QStringLiteral("基礎額Ｂ"); }
    QString name() const { return a ? QStringLiteral("a") : QStringLiteral("b"); }
    int flag() const { return a ? ItemProducedFlags::BaseAmountA : ItemProducedFlags::BaseAmountB; }
};

// The items named in the lists of the slots, each once, in the order met.
QStringList namedItems(const std::vector<Slot>& slots, QStringList Slot::*list) {
    QStringList items;
    for (const Slot& slot : slots)
        for (const QString& item : slot.*list)
            if (!item.isEmpty() && !items.contains(item))
                items << item;
    return items;
}

// One row per employee of a wage table at the wage date: n<i>, the rows of item i, and a<i>, its
// amount (the only row's where there is one).
void readItems(AutoInputWork& work, const WageItems& table, const QString& name, const QStringList& items) {
    QStringList columns{QStringLiteral("w.社員Code AS 社員Code")};
    QVariantList values;
    const QString item = QStringLiteral("t.") + QString::fromUtf8(table.column);
    for (int i = 0; i < items.size(); ++i) {
        columns << QStringLiteral("SUM(%1 = ?) AS n%2").arg(item).arg(i)
                << QStringLiteral("MAX(CASE WHEN %1 = ? THEN t.金額 END) AS a%2").arg(item).arg(i);
        values << items[i] << items[i];
    }
    const QString wageTable = table.source == 0 ? QStringLiteral("C新賃金体系基本給") : QStringLiteral("C新賃金体系手当");
    work.workTables().createAs(name,
                               QStringLiteral("SELECT %1 FROM temp.auto_wage_dates w JOIN %2 t ON t.社員Code = w.社員Code "
                                              "AND t.基準日 = w.d GROUP BY w.社員Code")
                                   .arg(items.isEmpty() ? columns.first() : columns.join(QStringLiteral(", ")), wageTable),
                               values);
    work.connection().exec(QStringLiteral("CREATE UNIQUE INDEX temp.%1_code ON %1 (社員Code)").arg(name));
}

// What the wage tables hold for the run employees at their wage dates, read once for both base
// amounts: auto_wage_dates, the employees with a wage date (the latest 基準日 of their basic-pay rows
// on or before the base date), and per employee the listed items of each table on that date.
void readWages(AutoInputWork& work, const std::vector<Slot>& slots) {
    work.workTables().createAs(QStringLiteral("auto_wage_dates"),
                               QStringLiteral("SELECT 社員Code, MAX(基準日) AS d FROM C新賃金体系基本給 "
                                              "WHERE 基準日 <= ? AND 社員Code IN (%1) GROUP BY 社員Code")
                                   .arg(AutoInputWork::runEmployeesSql()),
                               {work.runKey().first()});
    work.connection().exec(QStringLiteral("CREATE UNIQUE INDEX temp.auto_wage_dates_code ON auto_wage_dates (社員Code)"));
    readItems(work, kBasicPay, QStringLiteral("auto_wages"), namedItems(slots, &Slot::basic));
    readItems(work, kAllowances, QStringLiteral("auto_allowances"), namedItems(slots, &Slot::allowances));
    work.join(QStringLiteral("wage"), {QStringLiteral("LEFT JOIN temp.auto_wages wage ON wage.社員Code = r.社員Code"), {}});
    work.join(QStringLiteral("allowance"),
              {QStringLiteral("LEFT JOIN temp.auto_allowances allowance ON allowance.社員Code = r.社員Code"), {}});
}

// The sum of one list's items for every run row in ten-thousandths, or the text of the error that
// stops it: an item counts when it has exactly one row. Without a wage date nothing counts.
QString listSum(const std::vector<Slot>& slots, const Slot& slot, QStringList Slot::*list, const QString& alias) {
    const QStringList items = namedItems(slots, list);
    QStringList arguments;
    for (const QString& item : slot.*list) {
        if (item.isEmpty())
            continue;
        const int i = int(items.indexOf(item));
        arguments << QStringLiteral("%1.n%2").arg(alias).arg(i) << QStringLiteral("%1.a%2").arg(alias).arg(i);
    }
    return arguments.isEmpty() ? QStringLiteral("0") : QStringLiteral("haibun_wage_sum(%1)").arg(arguments.join(QStringLiteral(", ")));
}

void fromWageItems(AutoInputWork& work, const std::vector<Slot>& slots, const Slot& slot) {
    db::CompanyConnection& cn = work.connection();
    const QString name = slot.name();
    const QString basicSum = work.keep(QStringLiteral("wage_basic_") + name, listSum(slots, slot, &Slot::basic, QStringLiteral("wage")));
    const QString allowanceSum =
        work.keep(QStringLiteral("wage_allowances_") + name, listSum(slots, slot, &Slot::allowances, QStringLiteral("allowance")));
    // An error text of either sum, or the sum of both beyond the range (only near it is it added up
    // in C++).
    const QString total = QStringLiteral("haibun_currency_add(%1, %2)").arg(basicSum, allowanceSum);
    const QString nearLimit = QStringLiteral("(%1 >= 4e18 OR %1 <= -4e18 OR %2 >= 4e18 OR %2 <= -4e18)").arg(basicSum, allowanceSum);
    work.check(QStringLiteral("typeof(%1) = 'text' OR typeof(%2) = 'text' OR (%3 AND typeof(%4) = 'text')")
                   .arg(basicSum, allowanceSum, nearLimit, total),
               [&work, total](const StoppedRow& row) {
                   throw core::ConversionError(work.valueAt(row, total).toString());
               });
    // The sum as core::Currency binds it: whole yen as an integer, else a double.
    const QString raw = QStringLiteral("(%1 + %2)").arg(basicSum, allowanceSum);
    work.decide(slot.column(), {QStringLiteral("CASE WHEN %1 % 10000 = 0 THEN %1 / 10000 ELSE %1 / 10000.0 END").arg(raw), {}},
                {AutoInputWork::mark(QStringLiteral("%1 <> 0 OR %2 <> 0").arg(basicSum, allowanceSum)), {}});
    const bool firstItemSet = (!slot.basic.isEmpty() && !slot.basic.first().isEmpty()) ||
                              (!slot.allowances.isEmpty() && !slot.allowances.first().isEmpty());
    if (firstItemSet && cn.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM temp.auto_wage_dates)")).toInt() != 0)
        work.flags.set(slot.flag());
}

}  // namespace

void kisogaku(AutoInputWork& work) {
    if (work.failed())
        return;
    db::CompanyConnection& cn = work.connection();
    const AllocationRun& run = work.run();
    std::vector<Slot> slots;
    bool anyWageItems = false;
    for (const bool a : {true, false}) {
        Slot slot;
        slot.a = a;
        slot.setting = {run.categoryCode, run.basisCode, work.methodCode(), a ? QStringLiteral("1") : QStringLiteral("2")};
        slot.wageItems = onlySetting(cn, slot.setting, "3").has_value();
        if (slot.wageItems) {
            try {
                slot.basic = itemList(cn, kBasicPay, slot.setting);
                slot.allowances = itemList(cn, kAllowances, slot.setting);
                anyWageItems = true;
            } catch (const core::Error&) {
                slot.listError = std::current_exception();
            }
        }
        slots.push_back(slot);
        if (slot.listError)
            break;  // the run stops there: base amount B is not read
    }
    if (anyWageItems)
        readWages(work, slots);

    for (const Slot& slot : slots) {
        if (slot.listError) {
            work.fail(slot.listError);
            return;
        }
        if (slot.wageItems)
            fromWageItems(work, slots, slot);

        // The uniform amount wins over the wage items.
        const std::optional<QVariant> uniform = onlySetting(cn, slot.setting, "2");
        if (!uniform)
            continue;
        work.flags.set(slot.flag());
        if (uniform->isNull()) {
            // Nothing is written where nothing was found: the rows keep their amounts, also those
            // the wage items gave.
            work.decide(slot.column(), {QStringLiteral("NULL"), {}}, {QStringLiteral("?"), {notFoundMark()}});
            continue;
        }
        core::Currency amount;
        try {
            amount = core::Currency::fromVariant(*uniform);
        } catch (const core::Error&) {
            work.fail(std::current_exception());
            return;
        }
        work.decide(slot.column(), {QStringLiteral("?"), {amount.toVariant()}},
                    {QStringLiteral("?"), {amount != core::Currency() ? foundMark() : notFoundMark()}});
    }
}

}  // namespace bonus
