/*
 * Checks retiring an employee, restoring one, and searching and listing the retired. Date and flag
 * in 履歴書テーブル move together: storeRetirement sets both, restoreEmployee clears both, and the search
 * needs both to find a row. The printed list takes another path: the chosen codes are handed over
 * to the database first, readRetireeList then reads the rows, and employeeListReport lays them
 * out.
 */
#include "personnel/SearchFixture.h"
#include "db/RecordSet.h"
#include "personnel/Retirement.h"
#include "personnel/SearchSnapshot.h"
#include "personnel/SelectionLists.h"

#include <gtest/gtest.h>

using namespace personnel;

namespace {

// Retirees around the fiscal year 2023, and two rows half marked as retired.
class RetirementTest : public testing_support::SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        // The retiree list prints the gender by name, so the master has to hold the codes used
        // below: '3' appears as 女.
        cn->exec(u("INSERT INTO 性別マスタ VALUES ('1', '－'), ('2', '男'), ('3', '女')"));
        employee("000011", "ﾀｲｼｮｸ", "2", "1960-01-01", "1982-04-01", true, "2023-03-31");
        employee("000012", "ﾀｲｼｮｸ", "3", "1960-01-01", "1982-04-01", true, "2024-03-31");
        employee("000013", "ﾀｲｼｮｸ", "2", "1960-01-01", "1982-04-01", true, "2024-04-01");
        employee("000014", "ﾌﾗｸﾞﾀﾞｹ", "2", "1960-01-01", "1982-04-01", true, QVariant());  // flag without a date
        employee("000015", "ﾋﾂﾞｹﾀﾞｹ", "2", "1960-01-01", "1982-04-01", false, "2023-12-31");  // date without the flag
        // Of the employees added here only these three get a transfer; one without a transfer is
        // missing from the retiree list even when selected.
        for (const char* code : {"000011", "000012", "000013"})
            transfer(u(code), "2000-04-01", "01", "02", "01", "01");
    }
    // A null from means no lower bound. The codes come back in list order, and the cases compare
    // that order too.
    QStringList retirees(const QDate& from, const QDate& to) {
        db::RecordSet list;
        searchRetirees(*cn, from, to, list);
        QStringList codes;
        for (int i = 0; i < list.count(); ++i)
            codes << list.value(i, u("社員Code")).toString();
        return codes;
    }
    QVariant stored(const char* column, const char* code) {
        return cn->scalar(u("SELECT %1 FROM 履歴書テーブル WHERE 社員Code = ?").arg(u(column)), {u(code)});
    }
};

TEST_F(RetirementTest, RetireesByTheirRetirementDate) {
    // Both bounds count as inside: from 2023-04-01 to 2024-04-01, 000011 (2023-03-31) is a day too
    // early, while 000013 (2024-04-01) falls on the last day and is found.
    const struct {
        QDate from;
        QDate to;
        QStringList codes;
    } cases[] = {
        {{}, {2024, 3, 31}, {"000005", "000011", "000012"}},           // no start; 000005 retired 2023/3/31
        {{2023, 3, 31}, {2024, 3, 31}, {"000005", "000011", "000012"}},  // both ends included
        {{2023, 4, 1}, {2024, 4, 1}, {"000012", "000013"}},
        {{2024, 4, 2}, {2024, 3, 31}, {}},                              // start after end
        {{}, {2030, 1, 1}, {"000005", "000011", "000012", "000013"}},    // never 000014 or 000015
    };
    for (const auto& c : cases)
        EXPECT_EQ(retirees(c.from, c.to), c.codes) << c.from.toString().toStdString() << " " << c.to.toString().toStdString();
}

TEST_F(RetirementTest, TheRetireeListWithItsPeriod) {
    // readRetireeList takes no codes, so the selection must be handed over before it is called.
    handOverSelection(*cn, {u("000011"), u("000012"), u("000014")}, SelectionSnapshot::Listed, QDate(2024, 3, 31), {});
    const reports::ReportData rows = readRetireeList(*cn, ListScope::all());
    ASSERT_EQ(rows.rowCount(), 2);  // 000014 has no transfer
    // The period is header text and filters nothing: 000011 retired on 2023-03-31, a day before
    // the printed start, and is still one of the two rows.
    const reports::DrawnPage page =
        employeeListReport(rows, retireeListText(QDate(2023, 4, 1), QDate(2024, 3, 31), u("テスト会社"))).render().pages.at(0);
    EXPECT_EQ(page.texts(u("Section4")), (QStringList{"退職者一覧", "2023年4月1日～2024年3月31日の退職者", "テスト会社"}));
    EXPECT_EQ(page.texts(u("Section2")).at(5), u("退 職 日"));
    EXPECT_EQ(page.bandsOf(u("Section1")).at(1)->texts(),
              (QStringList{"000012", "女", "ﾀｲｼｮｸ", "社員000012", "1960年1月1日", "2024年3月31日", "正社員", "部長",
                           "総務部", "事務", "総務課", "総合"}));
    EXPECT_EQ(retireeListText({}, QDate(2024, 3, 31), {}).headerLine, u("～2024年3月31日の退職者"));
    EXPECT_EQ(readRetireeList(*cn, ListScope::one(u("000012"))).rowCount(), 1);
    EXPECT_EQ(readEmployeeLedger(*cn, ListScope::all()).rowCount(), 0);  // the ledger lists no retiree
}

TEST_F(RetirementTest, RetirementAndRestoreWriteOneRow) {
    const RetirementRecord before = readRetirementRecord(*cn, u("000001"));
    EXPECT_FALSE(before.retired);
    EXPECT_FALSE(before.retiredOn.isValid());
    EXPECT_EQ(before.name, u("社員000001"));

    storeRetirement(*cn, u("000001"), QDate(2024, 3, 31));
    EXPECT_EQ(stored("退職日", "000001").toString(), "2024-03-31");
    EXPECT_EQ(stored("退職フラグ", "000001").toInt(), 1);
    EXPECT_TRUE(readRetirementRecord(*cn, u("000001")).retired);
    EXPECT_EQ(stored("退職フラグ", "000002").toInt(), 0);
    // The name is given only while the employee is retired; after the restore below there is no
    // value.
    EXPECT_EQ(retiredName(*cn, u("000001")), u("社員000001"));

    restoreEmployee(*cn, u("000001"));
    EXPECT_TRUE(stored("退職日", "000001").isNull());
    EXPECT_EQ(stored("退職フラグ", "000001").toInt(), 0);
    EXPECT_FALSE(retiredName(*cn, u("000001")).has_value());

    EXPECT_THROW(readRetirementRecord(*cn, u("999999")), db::DbError);
    EXPECT_THROW(storeRetirement(*cn, u("999999"), QDate(2024, 3, 31)), db::DbError);
    // An invalid date is refused outright. The flag must stay 0, or the employee would be marked
    // as retired without a date and missed by the search.
    EXPECT_THROW(storeRetirement(*cn, u("000002"), QDate()), db::DbError);
    EXPECT_EQ(stored("退職フラグ", "000002").toInt(), 0);
}

TEST_F(RetirementTest, NoRetirementBeforeTheHireDate) {
    // 000002 joined on 2024/4/1.
    EXPECT_EQ(readRetirementRecord(*cn, u("000002")).hiredOn, QDate(2024, 4, 1));
    const struct {
        QDate retiredOn;
        QDate hiredOn;
        bool refused;
    } cases[] = {
        {{2024, 3, 31}, {2024, 4, 1}, true},
        {{1900, 1, 1}, {2015, 4, 1}, true},
        {{2024, 4, 1}, {2024, 4, 1}, false},  // the hire date itself
        {{1900, 1, 1}, {}, false},            // no hire date to compare with
    };
    for (const auto& c : cases) {
        // Works on the two dates alone, without the database. A refusal carries the whole message,
        // with text, title and icon; no value means the date is accepted, as it also is when the
        // hire date is null.
        const auto refusal = retirementDateRefusal(c.retiredOn, c.hiredOn);
        ASSERT_EQ(refusal.has_value(), c.refused) << c.retiredOn.toString().toStdString();
        if (refusal) {
            EXPECT_EQ(refusal->text, u("入社日より古い日付はありえません。･･･退職日"));
            EXPECT_EQ(refusal->title, u("入力エラー"));
            EXPECT_EQ(refusal->icon, core::MsgIcon::Critical);
        }
    }
    // storeRetirement checks the stored hire date itself, so a caller that skipped
    // retirementDateRefusal still cannot store 2024-03-31 for an employee hired on 2024-04-01;
    // neither date nor flag is written.
    EXPECT_THROW(storeRetirement(*cn, u("000002"), QDate(2024, 3, 31)), db::DbError);
    EXPECT_TRUE(stored("退職日", "000002").isNull());
    EXPECT_EQ(stored("退職フラグ", "000002").toInt(), 0);
    storeRetirement(*cn, u("000002"), QDate(2024, 4, 1));
    EXPECT_EQ(stored("退職日", "000002").toString(), "2024-04-01");
}

}  // namespace
