/*
 * Tests what happens to a master code when it is entered, changed or deleted. checkMasterCode
 * turns the typed text into a two-digit code and compares it with the rows SetUp stores; carryCode
 * and deleteCode work through the map of columns that refer to a master, and masterCodeInUse tells
 * whether records still hold a code. The second test runs these in sequence on one set of rows, so
 * each step starts from what the one before left.
 */
#include "support/TestSupport.h"
#include "db/CompanyConnection.h"
#include "masters/MasterEditors.h"

#include <gtest/gtest.h>

using testing_support::TempCompany;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

class MasterCodes : public ::testing::Test {
protected:
    void SetUp() override {
        cn = company.connect();
        cn->exec(u("INSERT INTO 社員区分マスタ (Code, 社員区分, 設定年月日) VALUES ('01', '正社員', '1990-04-01'), "
                   "('04', 'パートタイマー', '1990-04-01')"));
        cn->exec(u("INSERT INTO 自由マスタ2 (Code, 自由2) VALUES ('01', 'Ａ型'), ('03', 'Ｏ型')"));
    }
    // Every column of the map holding the old code or another one, as text.
    QStringList holders(const char* sql) {
        QStringList values;
        QSqlQuery q = cn->exec(u(sql));
        while (q.next())
            values << q.value(0).toString();
        return values;
    }

    // Declared before cn, so the connection is destroyed before the company it belongs to.
    TempCompany company;
    std::unique_ptr<db::CompanyConnection> cn;
};

TEST_F(MasterCodes, TheCodeBoxTakesTwoDigitsUnusedByAnotherRow) {
    // code is the text after padding, and refusal the message, empty when the code is accepted. 1
    // becomes 01 and meets a stored row; 5 becomes 05 and is free. Full-width digits, 100 and 1-
    // come back as typed and are refused.
    struct Case {
        const char* text;
        bool adding;
        const char* oldCode;
        const char* code;
        const char* refusal;
    } cases[] = {
        {"1", true, "", "01", "Codeが重複しています。"},
        {"5", true, "", "05", ""},
        {"００７", true, "", "００７", "01～99を入力してください。･･･Code"},
        {"99", true, "", "99", ""},
        {"00", true, "", "00", "01～99を入力してください。･･･Code"},
        {"0", true, "", "00", "01～99を入力してください。･･･Code"},
        {"100", true, "", "100", "01～99を入力してください。･･･Code"},
        {"1-", true, "", "1-", "01～99を入力してください。･･･Code"},
        {"", true, "", "", "未入力は許されません。･･･Code"},
        {"4", false, "04", "04", ""},   // its own code
        {"1", false, "04", "01", "Codeが重複しています。"},
        {"4", false, "4", "04", ""},    // a code stored without its zero is still its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto check = masters::checkMasterCode(*cn, masters::employeeClassMaster(), u(c.text), c.adding, u(c.oldCode));
        EXPECT_EQ(check.code, u(c.code));
        // Without a refusal the null QString equals the empty text in the table.
        EXPECT_EQ(check.refusal ? check.refusal->text : QString(), u(c.refusal));
        if (check.refusal) {
            EXPECT_EQ(check.refusal->title, u("入力エラー"));
        }
    }
}

TEST_F(MasterCodes, AChangedCodeReachesEveryColumnOfItsMapAndADeletionItsCoefficients) {
    // The coefficient rows hold codes with and without the leading zero, 4 and 04, and employee
    // 000009 is retired; both matter to the checks below.
    const char* const fixture[] = {
        "INSERT INTO 異動テーブル (社員Code, 異動日, 社員区分) VALUES ('000001', '2000-04-01', '04'), "
        "('000001', '2010-04-01', '01'), ('000002', '2000-04-01', '04')",
        "INSERT INTO S係数社員区分 (配分区分, 配分基準, 社員区分, 係数値) VALUES ('01', '01', '4', 0.5), "
        "('01', '02', '04', 0.6), ('01', '01', '1', 1.0)",
        "INSERT INTO IdoChuusyutsuMax2 (社員Code, 社員区分) VALUES ('000001', '04'), ('000003', '01')",
        "INSERT INTO IdoChuusyutsuMax3 (社員Code, 社員区分) VALUES ('000002', '04'), ('000003', '01')",
        "INSERT INTO 履歴書テーブル (社員Code, 自由2, 退職フラグ) VALUES ('000001', '03', 0), ('000002', '01', 0), "
        "('000009', '03', 1)",
        "INSERT INTO S係数自由2 (配分区分, 配分基準, 自由2, 係数値) VALUES ('01', '01', '3', 1.2), ('01', '01', '1', 1.0)",
    };
    for (const char* sql : fixture)
        cn->exec(u(sql));
    {
        // Both changes go through one transaction, so another connection cannot see some columns
        // with the old code and others with the new.
        db::Transaction tx(*cn);
        masters::carryCode(*cn, masters::masterCodeMap(masters::employeeClassMaster()), u("04"), u("05"));
        masters::carryCode(*cn, masters::masterCodeMap(masters::freeMaster(2)), u("03"), u("02"));
        tx.commit();
    }
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(holders("SELECT 社員区分 FROM 異動テーブル ORDER BY 社員Code, 異動日"), (QStringList{"05", "01", "05"}));
    // Coefficient keys hold the code's number, in the width each was stored in.
    EXPECT_EQ(holders("SELECT 社員区分 FROM S係数社員区分 ORDER BY ID"), (QStringList{"5", "05", "1"}));
    EXPECT_EQ(holders("SELECT 社員区分 FROM IdoChuusyutsuMax2 ORDER BY 社員Code"), (QStringList{"05", "01"}));
    EXPECT_EQ(holders("SELECT 社員区分 FROM IdoChuusyutsuMax3 ORDER BY 社員Code"), (QStringList{"05", "01"}));
    EXPECT_EQ(holders("SELECT 自由2 FROM 履歴書テーブル ORDER BY 社員Code"), (QStringList{"02", "01", "02"}));
    EXPECT_EQ(holders("SELECT 自由2 FROM S係数自由2 ORDER BY ID"), (QStringList{"2", "1"}));

    // In use: a transfer for a class, any record (a retiree's too) for a free code.
    const auto& classes = masters::employeeClassMaster();
    EXPECT_TRUE(masters::masterCodeInUse(*cn, classes, u("05")));
    EXPECT_FALSE(masters::masterCodeInUse(*cn, classes, u("04")));
    // This leaves the retiree 000009 as the one record with 02. It also clears 01, which S係数自由2
    // still holds as 1, so a coefficient row alone does not count as use.
    cn->exec(u("UPDATE 履歴書テーブル SET 自由2 = NULL WHERE 社員Code <> '000009'"));
    EXPECT_TRUE(masters::masterCodeInUse(*cn, masters::freeMaster(2), u("02")));
    EXPECT_FALSE(masters::masterCodeInUse(*cn, masters::freeMaster(2), u("01")));

    // A deletion takes the code's coefficient rows and leaves the transfers and work tables.
    {
        db::Transaction tx(*cn);
        masters::deleteCode(*cn, masters::masterCodeMap(classes), u("05"));
        tx.commit();
    }
    // The rows stored as 5 and 05 both go, matched by number, while 1 stays.
    EXPECT_EQ(holders("SELECT 社員区分 FROM S係数社員区分 ORDER BY ID"), QStringList{"1"});
    EXPECT_EQ(holders("SELECT 社員区分 FROM 異動テーブル ORDER BY 社員Code, 異動日"), (QStringList{"05", "01", "05"}));
    EXPECT_EQ(holders("SELECT 社員区分 FROM IdoChuusyutsuMax2 ORDER BY 社員Code"), (QStringList{"05", "01"}));
}

}  // namespace
