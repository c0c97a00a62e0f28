/*
 * Checks the generated demonstration company with SQL run straight against its tables. The
 * DemoCompanyTest cases share one company of 60 employees and only read it: one case looks for
 * rows that break a rule, the other for data that must be present. The remaining tests make
 * companies of their own, because they fill them with a chosen seed or an employee count that must
 * be refused.
 */
#include "db/CompanyConnection.h"
#include "tools/company/CompanyTool.h"
#include "support/TestSupport.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>

using testing_support::TempCompany;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The company is made once for the suite, since its tests only read; a test that writes would
// change what the others see and needs a company of its own. The connection is a separate one, not
// db::sharedConnection(), so the reset that runs after each test does not close it.
class DemoCompanyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        company = new TempCompany(60, u("見本株式会社"));
        // release() hands the connection over to the raw pointer, and TearDownTestSuite() has to
        // delete it.
        connection = company->connect().release();
    }
    static void TearDownTestSuite() {
        // The connection goes first: deleting the company removes its folder, and on Windows files
        // that are still open could not be removed.
        delete connection;
        delete company;
    }
    // A NULL result also reads as 0, so a query whose expected result is 0 should count rows
    // rather than return a value that may be NULL.
    static int count(const QString& sql) { return connection->scalar(sql).toInt(); }

    static TempCompany* company;
    static db::CompanyConnection* connection;
};
TempCompany* DemoCompanyTest::company = nullptr;
db::CompanyConnection* DemoCompanyTest::connection = nullptr;

// Employed on a base date and with a transfer in force on it: the employees of the snapshot.
const char* const kInSnapshot =
    "EXISTS (SELECT 1 FROM 履歴書テーブル p WHERE p.社員Code = r.社員Code AND p.入社日 <= r.基準日 "
    "AND (p.退職フラグ = 0 OR p.退職日 >= r.基準日)) "
    "AND EXISTS (SELECT 1 FROM 異動テーブル t WHERE t.社員Code = r.社員Code AND t.異動日 <= r.基準日)";

// The queries select the offenders, so a sound company gives 0 throughout. Orphans are found with
// a LEFT JOIN and IS NULL, as an inner join would drop them unseen. The retirement rule compares
// two truth values: flag 1 without a date gives 1 <> 0 and is counted, and so is flag 0 with a
// date. The grade rule turns the text into a number and back: '05' becomes '5' and differs, while
// '21' survives the round trip but falls outside 1 to 20.
TEST_F(DemoCompanyTest, EveryRowNamesExistingEmployeesMastersAndSettings) {
    // Each query counts the rows that break one rule.
    const std::pair<const char*, const char*> rules[] = {
        {"employee code of six digits",
         "SELECT count(*) FROM 履歴書テーブル WHERE length(社員Code) <> 6 OR 社員Code GLOB '*[^0-9]*'"},
        {"record codes", "SELECT count(*) FROM 履歴書テーブル p WHERE "
                         "p.性別 NOT IN (SELECT Code FROM 性別マスタ) OR p.婚姻区分 NOT IN (SELECT Code FROM 婚姻区分マスタ) "
                         "OR p.世帯主区分 NOT IN (SELECT Code FROM 世帯主区分マスタ) "
                         "OR p.最終学歴 NOT IN (SELECT Code FROM 最終学歴マスタ) OR p.出身地 NOT IN (SELECT Code FROM 出身地マスタ) "
                         "OR p.住宅区分 NOT IN (SELECT Code FROM 住宅区分マスタ) OR p.採用区分 NOT IN (SELECT Code FROM 採用区分マスタ) "
                         "OR p.自由1 NOT IN (SELECT Code FROM 自由マスタ1) OR p.自由2 NOT IN (SELECT Code FROM 自由マスタ2) "
                         "OR p.自由3 NOT IN (SELECT Code FROM 自由マスタ3) OR p.自由4 IS NOT NULL OR p.自由5 IS NOT NULL "
                         "OR p.入社日 < p.生年月日"},
        {"retirement flag and date agree",
         "SELECT count(*) FROM 履歴書テーブル WHERE (退職フラグ = 1) <> (退職日 IS NOT NULL)"},
        {"transfer of an existing employee, not before joining",
         "SELECT count(*) FROM 異動テーブル t LEFT JOIN 履歴書テーブル p ON p.社員Code = t.社員Code "
         "WHERE p.社員Code IS NULL OR t.異動日 < p.入社日 OR (p.退職フラグ = 1 AND t.異動日 > p.退職日)"},
        {"transfer codes exist on the transfer date",
         "SELECT count(*) FROM 異動テーブル t WHERE t.異動事由 NOT IN (SELECT Code FROM 異動事由マスタ) "
         "OR NOT EXISTS (SELECT 1 FROM 社員区分マスタ m WHERE m.Code = t.社員区分 AND m.設定年月日 <= t.異動日) "
         "OR NOT EXISTS (SELECT 1 FROM 所属大マスタ m WHERE m.Code = t.所属大 AND m.設定年月日 <= t.異動日) "
         "OR NOT EXISTS (SELECT 1 FROM 所属小マスタ m WHERE m.所属大 = t.所属大 AND m.Code = t.所属小 "
         "AND m.設定年月日 <= t.異動日) "
         "OR NOT EXISTS (SELECT 1 FROM 役職マスタ m WHERE m.Code = t.役職 AND m.設定年月日 <= t.異動日) "
         "OR NOT EXISTS (SELECT 1 FROM 職種マスタ m WHERE m.Code = t.職種 AND m.設定年月日 <= t.異動日) "
         "OR NOT EXISTS (SELECT 1 FROM コースマスタ m WHERE m.Code = t.コース AND m.設定年月日 <= t.異動日)"},
        {"grade a whole number 1-20 without leading zeros",
         "SELECT count(*) FROM 異動テーブル WHERE CAST(CAST(等級 AS INTEGER) AS TEXT) <> 等級 "
         "OR CAST(等級 AS INTEGER) NOT BETWEEN 1 AND 20"},
        {"family of an existing employee with master codes",
         "SELECT count(*) FROM 家族テーブル f WHERE f.社員Code NOT IN (SELECT 社員Code FROM 履歴書テーブル) "
         "OR f.続柄 NOT IN (SELECT Code FROM 続柄マスタ) OR f.性別 NOT IN (SELECT Code FROM 性別マスタ) "
         "OR f.扶養 NOT IN (SELECT Code FROM 扶養マスタ) OR f.同居 NOT IN (SELECT Code FROM 同居マスタ) "
         "OR f.障害 NOT IN (SELECT Code FROM 障害マスタ) OR f.生年月日 > '2024-12-31'"},
        {"qualification of an existing employee, acquired after birth",
         "SELECT count(*) FROM 資格・免許テーブル q LEFT JOIN 履歴書テーブル p ON p.社員Code = q.社員Code "
         "WHERE p.社員Code IS NULL OR q.資格・免許 NOT IN (SELECT Code FROM 資格・免許マスタ) "
         "OR q.業務必要性 NOT IN (SELECT Code FROM 業務必要性マスタ) OR q.取得年月日 < p.生年月日"},
        {"evaluation results of existing employees",
         "SELECT count(*) FROM Ｈ評価実績 WHERE 社員Code NOT IN (SELECT 社員Code FROM 履歴書テーブル)"},
        {"bases of existing categories",
         "SELECT count(*) FROM S配分基準 WHERE 配分区分 NOT IN (SELECT Code FROM S配分区分)"},
        {"run rows of employees in the snapshot of their date, on existing bases and dates",
         "SELECT count(*) FROM (SELECT 社員Code, 配分区分, 配分基準, 基準日 FROM S配分基準対応社員 UNION ALL "
         "SELECT 社員Code, 配分区分, 配分基準, 基準日 FROM S実行個人別計算 UNION ALL "
         "SELECT 社員Code, 配分区分, 配分基準, 基準日 FROM S実行総額配分) r WHERE NOT (%1) "
         "OR NOT EXISTS (SELECT 1 FROM S配分基準 b WHERE b.配分区分 = r.配分区分 AND b.Code = r.配分基準) "
         "OR r.基準日 NOT IN (SELECT 基準日 FROM Sデータ取込年月日運用) "
         "OR r.基準日 NOT IN (SELECT 基準日 FROM Tanka_hasuu)"},
        {"calculation rows only where the basis uses the method",
         "SELECT (SELECT count(*) FROM S実行個人別計算 r JOIN S配分基準 b ON b.配分区分 = r.配分区分 AND b.Code = r.配分基準 "
         "WHERE b.個人別計算 = 0) + (SELECT count(*) FROM S実行総額配分 r JOIN S配分基準 b ON b.配分区分 = r.配分区分 "
         "AND b.Code = r.配分基準 WHERE b.総額配分 = 0)"},
        {"settings name existing bases",
         "SELECT count(*) FROM (SELECT 配分区分Code AS k, 配分基準Code AS b FROM S係数設定 "
         "UNION ALL SELECT 配分区分, 配分基準 FROM S基礎額設定 UNION ALL SELECT 配分区分, 配分基準 FROM S基礎額基本給 "
         "UNION ALL SELECT 配分区分, 配分基準 FROM S基礎額手当 UNION ALL SELECT 配分区分, 配分基準 FROM S支給係数設定 "
         "UNION ALL SELECT 配分区分, 配分基準 FROM S支給係数評価あり UNION ALL SELECT 配分区分, 配分基準 FROM S係数評価 "
         "UNION ALL SELECT 配分区分, 配分基準 FROM S係数評価段階設定 UNION ALL SELECT 配分区分, 配分基準 FROM S係数年齢2 "
         "UNION ALL SELECT 配分区分, 配分基準 FROM S係数勤続年数2 UNION ALL SELECT 配分区分, 配分基準 FROM S係数等級 "
         "UNION ALL SELECT 配分区分, 配分基準 FROM S係数社員区分 UNION ALL SELECT 配分区分, 配分基準 FROM S係数所属大 "
         "UNION ALL SELECT 配分区分, 配分基準 FROM S係数役職 UNION ALL SELECT 配分区分, 配分基準 FROM S係数職種 "
         "UNION ALL SELECT 配分区分, 配分基準 FROM S係数コース UNION ALL SELECT 配分区分, 配分基準 FROM S係数自由1 "
         "UNION ALL SELECT 配分区分, 配分基準 FROM S係数自由2 UNION ALL SELECT 配分区分, 配分基準 FROM S係数自由3) s "
         "WHERE NOT EXISTS (SELECT 1 FROM S配分基準 b WHERE b.配分区分 = s.k AND b.Code = s.b)"},
        {"wage items of the base-amount settings occur in the wage tables",
         "SELECT (SELECT count(*) FROM S基礎額基本給 WHERE 基本給 NOT IN (SELECT 基本給 FROM C新賃金体系基本給)) + "
         "(SELECT count(*) FROM S基礎額手当 WHERE 手当 NOT IN (SELECT 手当 FROM C新賃金体系手当))"},
        {"grades of the grade tables belong to their scale",
         "SELECT count(*) FROM (SELECT g.配分区分, g.配分基準, g.評価 FROM S係数評価 g UNION ALL "
         "SELECT 配分区分, 配分基準, 評価 FROM S支給係数評価あり) g WHERE NOT EXISTS (SELECT 1 FROM S評価2テーブル e "
         "WHERE e.評語 = g.評価 AND e.評語タイプ IN (SELECT 評語タイプ FROM S係数評価段階設定 s WHERE s.配分区分 = g.配分区分 "
         "AND s.配分基準 = g.配分基準 UNION SELECT 評語タイプ FROM S支給係数設定 p WHERE p.配分区分 = g.配分区分 "
         "AND p.配分基準 = g.配分基準))"},
        {"run budgets are the sums of the assignment rows",
         "SELECT count(*) FROM S実行予算 b WHERE b.金一封合計 <> (SELECT SUM(金一封) FROM S配分基準対応社員 a "
         "WHERE a.基準日 = b.基準日 AND a.配分区分 = b.配分区分 AND a.配分基準 = b.配分基準) "
         "OR b.個人別計算合計 <> (SELECT SUM(個人別計算) FROM S配分基準対応社員 a WHERE a.基準日 = b.基準日 "
         "AND a.配分区分 = b.配分区分 AND a.配分基準 = b.配分基準) OR b.予算総額 < b.総額配分予算"},
    };
    // NULL needs care when a rule is added. A NULL code makes NOT IN neither true nor false as
    // long as the master has rows, and WHERE counts only what is true, so such a row passes. A
    // rule that is to catch NULL must say IS NULL, as the orphan checks do.
    for (const auto& [rule, sql] : rules) {
        QString text = u(sql);
        // kInSnapshot refers to its row as r, so a query with %1 must give that alias to a source
        // with 社員Code and 基準日. For the base date 2024-06-30, someone who retired on that very day
        // still belongs to the snapshot, and someone who joined on 2024-07-01 does not. The other
        // queries skip arg(), which would warn about the missing placeholder.
        if (text.contains(QStringLiteral("%1")))
            text = text.arg(u(kInSnapshot));
        // EXPECT rather than ASSERT lets the remaining rules run, so one failing run names every
        // broken rule.
        EXPECT_EQ(count(text), 0) << rule;
    }
}

// The rules of the other test would also hold for empty tables, because no row could break them.
// This one demands the rows, so that a generator which leaves a table out is noticed.
TEST_F(DemoCompanyTest, HoldsWhatTheScreensNeed) {
    EXPECT_EQ(count(u("SELECT count(*) FROM 履歴書テーブル")), 60);
    EXPECT_GE(count(u("SELECT count(*) FROM 履歴書テーブル WHERE 退職フラグ = 1")), 2);
    // 4 * 60 / 2 is 120, an average of two transfers for each of the 60 employees; a single
    // employee may have fewer.
    EXPECT_GE(count(u("SELECT count(*) FROM 異動テーブル")), 4 * 60 / 2);
    EXPECT_GT(count(u("SELECT count(*) FROM 家族テーブル")), 0);
    EXPECT_GT(count(u("SELECT count(*) FROM 資格・免許テーブル")), 0);
    EXPECT_EQ(count(u("SELECT count(DISTINCT 基準日) FROM Sデータ取込年月日運用")), 2);
    EXPECT_GE(count(u("SELECT count(*) FROM S係数名称設定")), 15);
    // Exactly one basis is hidden, which gives the 表示 filter something to leave out. The loop
    // below therefore asks for 表示 = 1, or a flag found only on the hidden basis would satisfy it.
    EXPECT_EQ(count(u("SELECT count(*) FROM S配分基準 WHERE 表示 = 0")), 1);
    // Every method flag is used by some shown basis.
    for (const char* flag : {"個人別計算", "総額配分", "金一封", "特別加算金"})
        EXPECT_GT(count(u("SELECT count(*) FROM S配分基準 WHERE 表示 = 1 AND %1 = 1").arg(u(flag))), 0) << flag;
    // Employees who joined after the earlier runs have no run rows yet.
    EXPECT_GT(count(u("SELECT count(*) FROM 履歴書テーブル p WHERE NOT EXISTS "
                      "(SELECT 1 FROM S配分基準対応社員 a WHERE a.社員Code = p.社員Code) AND p.退職フラグ = 0")),
              0);
    // The free items the company has set up carry names; the others read 未設定.
    QSqlQuery names = connection->exec(u("SELECT 自由マスタ1, 自由マスタ4 FROM 会社テーブル"));
    // ASSERT stops here when there is no row, since the values below can be read only after next()
    // has succeeded.
    ASSERT_TRUE(names.next());
    EXPECT_NE(names.value(0).toString(), u("未設定"));
    // Item 4 without a name agrees with the record rule above, which wants 自由4 to be NULL for all
    // employees.
    EXPECT_EQ(names.value(1).toString(), u("未設定"));
    // Names fit 20 bytes of the Japanese code page, readings are half-width katakana.
    QSqlQuery people = connection->exec(u("SELECT 氏名, フリガナ FROM 履歴書テーブル UNION ALL SELECT 氏名, フリガナ FROM 家族テーブル"));
    while (people.next()) {
        const QString name = people.value(0).toString();
        const QString reading = people.value(1).toString();
        // Each UTF-16 unit is counted as two bytes: ten kanji make 20 and pass, eleven make 22 and
        // fail. A half-width character would be counted as two as well, so the check can only be
        // too strict for it.
        EXPECT_LE(name.size() * 2, 20) << name.toStdString();
        // Half-width katakana take one byte each in that code page, so the length is not doubled
        // here. A voiced mark is a character of its own and counts too.
        EXPECT_LE(reading.size(), 20) << reading.toStdString();
        // The range runs from the half-width full stop to the semi-voiced mark: ｱ (U+FF71) passes,
        // the full-width ア (U+30A2) does not. The plain space is let through separately because it
        // lies outside the range.
        for (QChar ch : reading)
            EXPECT_TRUE(ch == QLatin1Char(' ') || (ch.unicode() >= 0xFF61 && ch.unicode() <= 0xFF9F))
                << reading.toStdString();
    }
}

TEST(DemoCompany, TheSameSeedGivesTheSameCompany) {
    // Puts transfers, people and the sum of the assignment amounts into one text, so a difference
    // in any of them shows. The connection is declared after the company and is therefore
    // destroyed before it, which closes the files before their folder is removed.
    const auto digest = [](unsigned seed) {
        // Made with no employees, so the constructor does not fill it and the call below is the
        // only one, with the seed under test.
        TempCompany company;
        db::fillDemoCompany(company.files(), 30, seed);
        auto c = company.connect();
        return c->scalar(u("SELECT group_concat(社員Code || 異動日 || 所属大 || 等級, ',') FROM "
                           "(SELECT * FROM 異動テーブル ORDER BY 社員Code, 異動日)")).toString() +
               c->scalar(u("SELECT group_concat(氏名 || 生年月日, ',') FROM 履歴書テーブル")).toString() +
               c->scalar(u("SELECT SUM(合計) FROM S配分基準対応社員")).toString();
    };
    const QString first = digest(7);
    EXPECT_EQ(first, digest(7));
    // Without this check a generator that ignored its seed would pass, as two equal companies are
    // all the line above asks for.
    EXPECT_NE(first, digest(8));
}

TEST(DemoCompany, RefusesAnEmployeeCountOutsideTheCodeRange) {
    TempCompany company;
    // Only a direct call can test 0, because TempCompany takes 0 to mean an unfilled company and
    // never passes it on.
    EXPECT_THROW(db::fillDemoCompany(company.files(), 0), db::DbError);
    // 1000000 is the smallest number of seven digits, while employee codes must have six.
    EXPECT_THROW(db::fillDemoCompany(company.files(), 1000000), db::DbError);
}

}  // namespace
