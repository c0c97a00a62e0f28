/*
 * Reads from the settings tables what a bonus screen can offer for a category and basis, and
 * removes base-amount settings. Method flags pass from storedMethodFlags through usedMethods to
 * optionsOfUsed, with MethodOptionCascade taking over the flag sets that name no clear choice. The
 * queries on one setting share two key conditions and bind them with keyValues. Only
 * deleteBaseAmountSetting writes.
 */
#include "bonus/settings/AllocationSettings.h"

#include "db/CompanyConnection.h"

#include <algorithm>

namespace bonus {

namespace {

// The conditions of one setting in the tables whose key columns are 配分区分, 配分基準, 算定方式;
// S係数設定 names them 配分区分Code and 配分基準Code.
const QString kBaseAmountKey = QStringLiteral("配分区分 = ? AND 配分基準 = ? AND 算定方式 = ?");
const QString kCoefficientKey = QStringLiteral("配分区分Code = ? AND 配分基準Code = ? AND 算定方式 = ?");

// The order must match the placeholders of both key conditions: category, basis, method. A
// statement needs one copy of these three values for each time it contains a condition.
QVariantList keyValues(const SettingKey& s) { return {s.categoryCode, s.basisCode, s.methodCode}; }

}  // namespace

std::vector<db::CodeName> allocationCategories(db::CompanyConnection& cn) {
    // The cast sorts codes by number, so "2" comes before "10"; as text "10" would come first.
    return db::readCodeList(cn, QStringLiteral("SELECT Code, 配分区分 FROM S配分区分 WHERE 表示 <> 0 ORDER BY CAST(Code AS INTEGER)"),
                     {});
}

std::vector<db::CodeName> allocationBases(db::CompanyConnection& cn, const QString& categoryCode) {
    return db::readCodeList(cn,
                     QStringLiteral("SELECT Code, 配分基準 FROM S配分基準 WHERE 表示 <> 0 AND 配分区分 = ? "
                                    "ORDER BY CAST(Code AS INTEGER)"),
                     {categoryCode});
}

StoredMethodFlags storedMethodFlags(db::CompanyConnection& cn, const QString& categoryCode, const QString& basisCode) {
    // The flags are read by position below, so SELECT * ties this function to the column order of
    // S配分基準: a column added ahead of them would shift all four.
    QSqlQuery q = cn.exec(QStringLiteral("SELECT * FROM S配分基準 WHERE 表示 <> 0 AND 配分区分 = ? AND Code = ?"),
                          {categoryCode, basisCode});
    if (!q.next())
        throw db::DbError(QStringLiteral("配分基準 %1 が S配分基準 にありません。").arg(basisCode));
    StoredMethodFlags flags{};
    for (int m = 0; m < kCalcMethodCount; ++m) {
        const QVariant value = db::field(q, 5 + m);
        // Null is tested first because db::isTrue has just two answers and could not report it as
        // a state of its own.
        flags[m] = value.isNull() ? MethodFlag::Null : db::isTrue(value) ? MethodFlag::True : MethodFlag::False;
    }
    return flags;
}

MethodFlags usedMethods(const StoredMethodFlags& flags) {
    MethodFlags used{};
    for (int m = 0; m < kCalcMethodCount; ++m)
        used[m] = flags[m] == MethodFlag::True;
    return used;
}

MethodFlags basisMethodFlags(db::CompanyConnection& cn, const QString& categoryCode, const QString& basisCode) {
    return usedMethods(storedMethodFlags(cn, categoryCode, basisCode));
}

MethodOptions MethodOptionCascade(const StoredMethodFlags& flags) {
    MethodOptions options;
    options.shown.fill(true);
    options.selected = PerPerson;
    const MethodFlags used = usedMethods(flags);
    const bool anyNull = std::find(flags.begin(), flags.end(), MethodFlag::Null) != flags.end();
    // Flags of True, False, Null, False end here: a single Null outweighs the True beside it, and
    // all four options stay shown. Testing only the used methods would miss this, since
    // usedMethods turns Null into false.
    if (anyNull || used == MethodFlags{})
        return options;
    return optionsOfUsed(used);
}

MethodOptions optionsOfUsed(const MethodFlags& used) {
    MethodOptions options;
    options.shown = used;
    // With 総額配分 and 金一封 used this gives 1; with 金一封 alone it gives -1, although that option is
    // shown.
    options.selected = used[PerPerson] ? PerPerson : used[TotalBudget] ? TotalBudget : -1;
    return options;
}

int basisEmployeeCount(db::CompanyConnection& cn, const QDate& baseDate, const QString& categoryCode,
                       const QString& basisCode) {
    return cn
        .scalar(QStringLiteral("SELECT COUNT(*) FROM S配分基準対応社員 WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ?"),
                {baseDate, categoryCode, basisCode})
        .toInt();
}

InputItems availableInputItems(db::CompanyConnection& cn, const SettingKey& setting, bool correctionMode) {
    // Run-time input takes what is entered ("1"); correction what is filled otherwise.
    const QString entered = correctionMode ? QStringLiteral("<> '1'") : QStringLiteral("= '1'");
    // Coefficients are matched to exactly one kind in each mode, while the setting methods split
    // into "1" and everything else. A coefficient of a third kind therefore appears in neither
    // mode, and neither does a setting method that is NULL, since SQL comparisons with NULL are
    // not true.
    const QString inputKind = correctionMode ? QStringLiteral("'2'") : QStringLiteral("'1'");
    const bool perPerson = setting.methodCode == calcMethodCode(PerPerson);
    // One row of five yes/no columns answers everything in a single query. The first column asks
    // for a coefficient row of any input kind and decides whether the other four count.
    const QString sql =
        QStringLiteral(
            "SELECT EXISTS (SELECT 1 FROM S係数設定 WHERE %1), "
            "EXISTS (SELECT 1 FROM S基礎額設定 WHERE %2 AND 処理区分 = '1' AND 設定方法 %3), "
            "EXISTS (SELECT 1 FROM S基礎額設定 WHERE %2 AND 処理区分 = '2' AND 設定方法 %3), "
            "EXISTS (SELECT 1 FROM S係数設定 WHERE %1 AND 入力区分Code = %4), "
            "EXISTS (SELECT 1 FROM S支給係数設定 WHERE 配分区分 = ? AND 配分基準 = ? AND 設定方法 %3)")
            .arg(kCoefficientKey, kBaseAmountKey, entered, inputKind);
    const QVariantList key = keyValues(setting);
    // The values follow the placeholders from left to right: four key conditions of three values
    // and the last pair without a method, 14 in all. Reordering the EXISTS columns means
    // reordering these too.
    QSqlQuery q = cn.exec(sql, key + key + key + key + QVariantList{setting.categoryCode, setting.basisCode});
    InputItems items{};
    if (!q.next() || !db::isTrue(q.value(0)))
        return items;
    items[BaseAmountA] = db::isTrue(q.value(1));
    items[BaseAmountB] = db::isTrue(q.value(2));
    items[Coefficient] = db::isTrue(q.value(3));
    // The pay coefficient query has no method condition, so its rows are found for method "2" as
    // well; perPerson keeps them out there.
    items[PayCoefficient] = perPerson && db::isTrue(q.value(4));
    return items;
}

int firstInputItem(const InputItems& items) {
    for (int i = 0; i < kInputItemCount; ++i)
        if (items[i])
            return i;
    return -1;
}

bool baseAmountUnused(db::CompanyConnection& cn, const SettingKey& setting, const QString& slot) {
    // Any slot other than "1" is taken as B here, while the query below still binds the slot as
    // given.
    const QString multiplies = slot == QLatin1String("1") ? QStringLiteral("基礎額Ａ") : QStringLiteral("基礎額Ｂ");
    const QVariantList key = keyValues(setting);
    // Both halves must hold: no coefficient row has a nonzero mark for this base amount, and a
    // setting for the slot exists. A mark of 0 or NULL does not count as multiplying. Without the
    // second half, a setting that was never made would be reported as unused.
    return db::isTrue(cn.scalar(
        QStringLiteral("SELECT NOT EXISTS (SELECT 1 FROM S係数設定 WHERE %1 AND %2 <> 0) "
                       "AND EXISTS (SELECT 1 FROM S基礎額設定 WHERE %3 AND 処理区分 = ?)")
            .arg(kCoefficientKey, multiplies, kBaseAmountKey),
        key + key + QVariantList{slot}));
}

void deleteBaseAmountSetting(db::CompanyConnection& cn, const SettingKey& setting, const QString& slot) {
    const QVariantList values = keyValues(setting) + QVariantList{slot};
    db::Transaction tx(cn);
    // The three tables share the key columns and 処理区分, so one condition and the same four values
    // serve each. The commit comes after the last DELETE, so that no table keeps rows of a setting
    // the others have lost.
    for (const char* table : {"S基礎額設定", "S基礎額基本給", "S基礎額手当"})
        cn.exec(QStringLiteral("DELETE FROM %1 WHERE %2 AND 処理区分 = ?").arg(QString::fromUtf8(table), kBaseAmountKey),
                values);
    tx.commit();
}

}  // namespace bonus
