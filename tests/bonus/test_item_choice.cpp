#include "AllocationFixture.h"
#include "bonus/settings/AllocationSettings.h"


#include <gtest/gtest.h>

namespace {

using ItemChoice = AllocationFixture;

// "ABKP": base amount A, base amount B, coefficient, pay coefficient.
QString offered(const bonus::InputItems& items) {
    QString s;
    for (int i = 0; i < bonus::kInputItemCount; ++i)
        if (items[i])
            s += QLatin1Char("ABKP"[i]);
    return s;
}

TEST_F(ItemChoice, OfferedItemsBySettingModeAndMethod) {
    // Each case is one basis of category "1" with settings for method m; "" means no row.
    struct Case {
        const char* name;
        const char* baseA;       // 設定方法 of base amount A
        const char* baseB;       // of base amount B
        const char* inputKinds;  // 入力区分Code of its coefficient rows, one character each
        const char* pay;         // 設定方法 of the pay coefficient
        const char* runTime1;    // offered for run-time input, method "1"
        const char* correction1;
        const char* runTime2;  // method "2"
        const char* correction2;
    };
    const Case cases[] = {
        {"no coefficient rows", "1", "2", "", "1", "", "", "", ""},
        {"all entered at run time", "1", "1", "1", "1", "ABKP", "", "ABK", ""},
        {"all filled otherwise", "2", "3", "2", "2", "", "ABKP", "", "ABK"},
        {"only B entered", "", "1", "2", "", "B", "K", "B", "K"},
        {"pay coefficient by grade", "1", "", "1", "3", "AK", "P", "AK", ""},
        {"both input kinds", "1", "2", "12", "1", "AKP", "BK", "AK", "BK"},
        {"unknown input kind", "1", "2", "3", "1", "AP", "B", "A", "B"},
    };
    int basisCode = 0;
    for (const Case& c : cases) {
        const QString b = QString::number(++basisCode);
        for (const char* m : {"1", "2"}) {
            if (*c.baseA)
                baseAmount("1", b, m, "1", c.baseA);
            if (*c.baseB)
                baseAmount("1", b, m, "2", c.baseB);
            int kind = 0;
            for (const char* k = c.inputKinds; *k; ++k)
                coefficient("1", b, m, QStringLiteral("%1").arg(++kind, 2, 10, QLatin1Char('0')), QString(QLatin1Char(*k)));
        }
        if (*c.pay)
            payCoefficient("1", b, c.pay);

        EXPECT_EQ(offered(bonus::availableInputItems(*cn, {"1", b, "1"}, false)), c.runTime1) << c.name;
        EXPECT_EQ(offered(bonus::availableInputItems(*cn, {"1", b, "1"}, true)), c.correction1) << c.name;
        EXPECT_EQ(offered(bonus::availableInputItems(*cn, {"1", b, "2"}, false)), c.runTime2) << c.name;
        EXPECT_EQ(offered(bonus::availableInputItems(*cn, {"1", b, "2"}, true)), c.correction2) << c.name;
    }
}

TEST_F(ItemChoice, FirstOfferedItemIsSelected) {
    EXPECT_EQ(bonus::firstInputItem({false, true, true, false}), bonus::BaseAmountB);
    EXPECT_EQ(bonus::firstInputItem({false, false, false, true}), bonus::PayCoefficient);
    EXPECT_EQ(bonus::firstInputItem({}), -1);
}

TEST_F(ItemChoice, BaseAmountIsUnusedWhenNoCoefficientOfAnyInputKindMultipliesIt) {
    const bonus::SettingKey key{"1", "1", "1"};
    baseAmount("1", "1", "1", "1", "2");
    baseAmount("1", "1", "1", "2", "1");
    coefficient("1", "1", "1", "01", "2", /*A*/ true, /*B*/ false);  // automatic input counts too
    EXPECT_FALSE(bonus::baseAmountUnused(*cn, key, "1"));
    EXPECT_TRUE(bonus::baseAmountUnused(*cn, key, "2"));
    // Without its own base-amount setting there is nothing to offer.
    EXPECT_FALSE(bonus::baseAmountUnused(*cn, {"1", "1", "2"}, "2"));
}

TEST_F(ItemChoice, DeletionRemovesTheSlotFromTheThreeTablesOnly) {
    baseAmount("1", "1", "1", "1", "1");
    baseAmount("1", "1", "1", "2", "1");
    baseAmount("1", "1", "2", "2", "1");  // the other method
    bonus::deleteBaseAmountSetting(*cn, {"1", "1", "1"}, "2");
    for (const char* table : {"S基礎額設定", "S基礎額基本給", "S基礎額手当"}) {
        const QString t = QString::fromUtf8(table);
        EXPECT_EQ(count(t, "算定方式 = '1' AND 処理区分 = '2'"), 0) << table;
        EXPECT_EQ(count(t), 2) << table;
    }
}

TEST_F(ItemChoice, FailedDeletionLeavesEveryRow) {
    baseAmount("1", "1", "1", "1", "1");
    cn->exec("DROP TABLE S基礎額手当");  // the last of the three deletes fails
    EXPECT_THROW(bonus::deleteBaseAmountSetting(*cn, {"1", "1", "1"}, "1"), db::DbError);
    EXPECT_EQ(count("S基礎額設定"), 1);
    EXPECT_EQ(count("S基礎額基本給"), 1);
    EXPECT_FALSE(cn->inTransaction());
}

}  // namespace
