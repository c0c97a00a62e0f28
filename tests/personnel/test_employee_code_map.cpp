/*
 * Checks that changing or deleting an employee code reaches the columns that hold one, spread over
 * several SQLite files behind one connection. The fixture seeds each column of kColumns with an
 * old code and a bystander's code; a test then runs the change or deletion inside a
 * db::Transaction, commits and counts codes per column. The failure tests compare text dumps of
 * the tables instead, to show that a missing table, a missing transaction or a killed process
 * leaves the data as it was.
 */
#include "support/TestSupport.h"
#include "db/CompanyConnection.h"
#include "personnel/EmployeeCodeMap.h"

#include <QFile>
#include <QSqlRecord>
#include <csignal>
#include <gtest/gtest.h>

using testing_support::TempCompany;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// Every column that holds an employee code, as the four files lay them out; the revision tables of
// the wage file also hold the name.
struct Column {
    const char* table;
    const char* column;
    const char* nameColumn;
};
// A table is listed once per code column, so H評価シート対応グループ has ten entries and gets twenty rows
// from the loop in SetUp, ten of them for kOther. A column added there also raises the row count
// expected after a deletion.
const Column kColumns[] = {
    {"C修正基本給", "社員Code", nullptr},
    {"C従前賃金", "社員Code", nullptr},
    {"C新賃金体系", "社員Code", nullptr},
    {"C新賃金体系基本給", "社員Code", nullptr},
    {"C新賃金体系手当", "社員Code", nullptr},
    {"C改定シミュレーションテーブル", "社員Code", "氏名"},
    {"C改定テーブル", "社員Code", "氏名"},
    {"C改定ベア新賃金体系基本給", "社員Code", nullptr},
    {"C改定ベア新賃金体系手当", "社員Code", nullptr},
    {"C改定昇給修正基本給", "社員Code", nullptr},
    {"C改定昇給新賃金体系基本給", "社員Code", nullptr},
    {"C改定昇給新賃金体系手当", "社員Code", nullptr},
    {"H評価シート対応グループ", "１次評価者", nullptr},
    {"H評価シート対応グループ", "２次評価者", nullptr},
    {"H評価シート対応グループ", "３次評価者", nullptr},
    {"H評価シート対応グループ", "多面評価者１", nullptr},
    {"H評価シート対応グループ", "多面評価者２", nullptr},
    {"H評価シート対応グループ", "多面評価者３", nullptr},
    {"H評価シート対応グループ", "多面評価者４", nullptr},
    {"H評価シート対応グループ", "多面評価者５", nullptr},
    {"H評価シート対応グループ", "多面評価者６", nullptr},
    {"H評価シート対応グループ", "多面評価者７", nullptr},
    {"H評価シート対応社員", "社員Code", nullptr},
    {"H評価入力", "社員Code", nullptr},
    {"H評価入力", "評価者Code", nullptr},
    {"H評価入力＿決定", "社員Code", nullptr},
    {"H評価入力計得点", "社員Code", nullptr},
    {"H評価入力計得点", "評価者Code", nullptr},
    {"H評価入力計得点＿決定", "社員Code", nullptr},
    {"H評価入力要素グループ得点", "社員Code", nullptr},
    {"H評価入力要素グループ得点", "評価者Code", nullptr},
    {"H評価入力要素グループ得点＿決定", "社員Code", nullptr},
    {"S実行個人別計算", "社員Code", nullptr},
    {"S実行個人別計算決定", "社員Code", nullptr},
    {"S実行総額配分", "社員Code", nullptr},
    {"S実行総額配分決定", "社員Code", nullptr},
    {"S配分基準対応社員", "社員Code", nullptr},
    {"異動テーブル", "社員Code", nullptr},
    {"家族テーブル", "社員Code", nullptr},
    {"資格・免許テーブル", "社員Code", nullptr},
    {"Ｈ評価実績", "社員Code", nullptr},
    {"社員絞込", "社員Code", nullptr},
};

const QString kOld = QStringLiteral("000100");
const QString kNew = QStringLiteral("000200");
const QString kOther = QStringLiteral("000999");

// A company with one row per column holding the old code and one holding another employee's code,
// each with a name where the table has one; rows are told apart by rowid.
class EmployeeCodeMap : public ::testing::Test {
protected:
    void SetUp() override {
        cn = company.connect();
        db::Transaction tx(*cn);
        for (const Column& c : kColumns) {
            // Each code gets a row of its own with the remaining columns left to their defaults,
            // so a column the code map misses shows up as a leftover in that column alone.
            for (const QString& code : {kOld, kOther}) {
                if (c.nameColumn)
                    cn->exec(u("INSERT INTO %1 (%2, %3) VALUES (?, '旧名')").arg(u(c.table), u(c.column), u(c.nameColumn)),
                             {code});
                else
                    cn->exec(u("INSERT INTO %1 (%2) VALUES (?)").arg(u(c.table), u(c.column)), {code});
            }
        }
        // An evaluator in several columns of one row, and an employee who evaluated itself.
        cn->exec(u("INSERT INTO H評価シート対応グループ (１次評価者, ３次評価者, 多面評価者７) VALUES (?, ?, ?)"),
                 {kOld, kOld, kOld});
        // Both code columns match this row, so a change has to reach it twice, and a deletion by
        // one column may find it already gone by the other.
        cn->exec(u("INSERT INTO H評価入力 (社員Code, 評価者Code) VALUES (?, ?)"), {kOld, kOld});
        tx.commit();
    }

    // Every table of the map as text, row by row, for comparing whole files.
    QStringList everything() {
        // Each line starts with the table name and a bar, which lets a test drop one table's lines
        // by prefix. NULL turns into an empty string, so the dump does not tell the two apart.
        QStringList rows;
        QStringList seen;
        for (const Column& c : kColumns) {
            if (seen.contains(u(c.table)) || !cn->tableExists(u(c.table)))
                continue;
            seen << u(c.table);
            QSqlQuery q = cn->exec(u("SELECT * FROM %1 ORDER BY rowid").arg(u(c.table)));
            while (q.next()) {
                QStringList values{u(c.table)};
                for (int i = 0; i < q.record().count(); ++i)
                    values << q.value(i).toString();
                rows << values.join(u("|"));
            }
        }
        return rows;
    }
    int count(const Column& c, const QString& code) {
        return cn->scalar(u("SELECT count(*) FROM %1 WHERE %2 = ?").arg(u(c.table), u(c.column)), {code}).toInt();
    }

    TempCompany company;
    // Declared after company so that it is destroyed first and the connection closes before
    // company goes.
    std::unique_ptr<db::CompanyConnection> cn;
};

TEST_F(EmployeeCodeMap, AChangedCodeReachesEveryColumnAndTheNameTheRevisionTables) {
    {
        db::Transaction tx(*cn);
        personnel::carryEmployeeCode(*cn, kOld, kNew, u("新井 進"));
        tx.commit();
    }
    for (const Column& c : kColumns) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        EXPECT_EQ(count(c, kOld), 0);
        // At least one, as SetUp gives some columns the old code twice: １次評価者 has it in its own
        // row and in the row with three evaluators, so its count is 2.
        EXPECT_GE(count(c, kNew), 1);
        EXPECT_EQ(count(c, kOther), 1);
        if (c.nameColumn) {
            EXPECT_EQ(cn->scalar(u("SELECT %1 FROM %2 WHERE %3 = ?").arg(u(c.nameColumn), u(c.table), u(c.column)), {kNew})
                          .toString(),
                      u("新井 進"));
            EXPECT_EQ(cn->scalar(u("SELECT %1 FROM %2 WHERE %3 = ?").arg(u(c.nameColumn), u(c.table), u(c.column)),
                                 {kOther})
                          .toString(),
                      u("旧名"));
        }
    }
    // Only the row with three evaluators has both １次評価者 and 多面評価者７ filled. In SQL, || with a NULL
    // operand gives NULL, so the text matches only if all three columns were changed:
    // 000200000200000200.
    EXPECT_EQ(cn->scalar(u("SELECT １次評価者 || ３次評価者 || 多面評価者７ FROM H評価シート対応グループ "
                           "WHERE ２次評価者 IS NULL AND １次評価者 IS NOT NULL AND 多面評価者７ IS NOT NULL"))
                  .toString(),
              kNew + kNew + kNew);
    EXPECT_EQ(cn->scalar(u("SELECT count(*) FROM H評価入力 WHERE 社員Code = ? AND 評価者Code = ?"), {kNew, kNew}).toInt(), 1);
    // The code is found in the map from now on, and the old one no more.
    EXPECT_EQ(personnel::tableHoldingEmployeeCode(*cn, kNew), u("C修正基本給"));
    EXPECT_EQ(personnel::tableHoldingEmployeeCode(*cn, kOld), std::nullopt);
}

TEST_F(EmployeeCodeMap, ADeletionRemovesTheWholeRowsAndLeavesOtherEmployees) {
    {
        db::Transaction tx(*cn);
        personnel::deleteEmployeeRows(*cn, kOld);
        tx.commit();
    }
    for (const Column& c : kColumns) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        EXPECT_EQ(count(c, kOld), 0);
        EXPECT_EQ(count(c, kOther), 1);
    }
    // The group rows where the employee was any evaluator are gone with the employee.
    EXPECT_EQ(cn->scalar(u("SELECT count(*) FROM H評価シート対応グループ")).toInt(), 10);
}

TEST_F(EmployeeCodeMap, AMissingTableOrNoTransactionChangesNothing) {
    const QStringList before = everything();
    // The change and the deletion both have to fail on the dropped table. Each runs in a
    // transaction that is not committed, so whatever was written before the error must be undone
    // by the end of its scope for the dumps to match.
    cn->exec(u("DROP TABLE hyouka.H評価入力計得点"));
    {
        db::Transaction tx(*cn);
        EXPECT_THROW(personnel::carryEmployeeCode(*cn, kOld, kNew, u("新井 進")), db::DbError);
    }
    {
        db::Transaction tx(*cn);
        EXPECT_THROW(personnel::deleteEmployeeRows(*cn, kOld), db::DbError);
    }
    QStringList after = everything();
    QStringList expected = before;
    // The bar in the prefix matters: without it the rows of H評価入力計得点＿決定, whose table still exists,
    // would be removed from the expectation too.
    expected.removeIf([](const QString& row) { return row.startsWith(u("H評価入力計得点|")); });
    EXPECT_EQ(after, expected);
    // Outside a transaction the cascade refuses to start.
    EXPECT_THROW(personnel::codehenkou4(*cn, kOther, kNew), db::DbError);
    EXPECT_EQ(everything(), expected);
}

TEST_F(EmployeeCodeMap, WithoutTheWageAndEvaluationFilesTheRestIsCarried) {
    // The connection is closed before its files are deleted, and a new one is opened so that it
    // starts without them.
    cn.reset();
    for (const QString& path : {company.files().wage(), company.files().evaluation()})
        ASSERT_TRUE(QFile::remove(path));
    cn = company.connect();
    {
        db::Transaction tx(*cn);
        personnel::carryEmployeeCode(*cn, kOld, kNew, u("新井 進"));
        tx.commit();
    }
    for (const Column& c : kColumns) {
        // Skips the tables of the two deleted files by their first byte. Ｈ評価実績 starts with a
        // full-width letter, several bytes in UTF-8, so it does not match 'H' and is still
        // checked.
        if (c.table[0] == 'C' || c.table[0] == 'H')
            continue;
        SCOPED_TRACE(c.table);
        EXPECT_EQ(count(c, kOld), 0);
    }
}

using EmployeeCodeMapDeathTest = EmployeeCodeMap;

TEST_F(EmployeeCodeMapDeathTest, AProcessKilledBetweenTwoPassesLeavesEveryFileAsItWas) {
    // Enough rows that the changed pages leave the cache for the files before the end.
    cn->exec(u("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
               "INSERT INTO S実行個人別計算決定 (社員Code, 評価) SELECT ?, printf('%0200d', i) FROM n"),
             {kOld});
    cn->exec(u("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
               "INSERT INTO C改定テーブル (社員Code, 氏名) SELECT ?, printf('%0200d', i) FROM n"),
             {kOld});
    const QStringList before = everything();
    // EXPECT_EXIT runs the block in a child process, which opens its own connection with a cache
    // of two pages per file. SIGKILL cannot be caught, so no destructor runs and the open
    // transaction is neither committed nor rolled back.
    EXPECT_EXIT(
        {
            auto child = company.connect();
            for (const char* schema : {"main", "chingin", "hyouka", "kihon"})
                child->exec(u("PRAGMA %1.cache_size = 2").arg(u(schema)));
            child->BeginTrans();
            personnel::codehenkou4(*child, kOld, kNew);
            personnel::codehenkou1(*child, kOld, kNew, u("新井 進"));
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // The child died inside its transaction with changed pages already in the files.
    EXPECT_TRUE(QFile::exists(company.files().bonus() + u("-journal")));
    EXPECT_TRUE(QFile::exists(company.files().wage() + u("-journal")));
    // SQLite rolls a file back from the journal left behind when it is next read, so the dump
    // through a new connection must equal the one taken before the child started.
    cn = company.connect();
    EXPECT_EQ(everything(), before);
}

}  // namespace
