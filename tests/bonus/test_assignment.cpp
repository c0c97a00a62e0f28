/*
 * Tests placing employees in a bonus run by hand, where their rows are spread over an assignment
 * table and one table for each of two calculation methods. assignToBasis creates the rows that the
 * basis's methods call for, removeFromRun deletes them, and loadRunAssignments lists the people of
 * the personnel snapshot with the basis they are in. That snapshot is built for one date, so it
 * must be rebuilt before a run of another date is listed. The fixture leaves the run date without
 * rows, and the last test goes from a company's first base date to a filled page.
 */
#include "bonus/run/Assignment.h"
#include "bonus/run/PersonnelSnapshot.h"
#include "bonus/run/RunRoster.h"
#include "bonus/run/RunRows.h"
#include "bonus/run/TakeIn.h"
#include "db/DbError.h"
#include "db/RecordSet.h"
#include "support/TestSupport.h"
#include "tools/company/DemoData.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using testing_support::TempCompany;

namespace {

// The earlier date holds the rows a take-in can carry over; the run date starts with none.
const QDate kEarlier(2024, 6, 30);
const QDate kRun(2024, 12, 10);
// The assignment table, then per-person calculation, then the total. The first test indexes its
// expectations by this order.
const char* const kRunTables[] = {"S配分基準対応社員", "S実行個人別計算", "S実行総額配分"};

QString u(const char* text) { return QString::fromUtf8(text); }

// 000001 has rows of the earlier date in every table; 000002 was hired since and has none;
// 000010 sorts after 000002 as a number. Bases 01 to 04 of category 01 use both methods, per-person
// calculation only, the total only and neither.
class AssignmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        cn = company.connect();
        cn->exec(u("INSERT INTO S配分区分 (Code, 配分区分, 表示) VALUES ('01', '夏季賞与', 1)"));
        // The two flags say which methods a basis uses and so which tables an assigned employee
        // should get rows in.
        const struct {
            const char* code;
            bool perPerson;
            bool total;
        } bases[] = {{"01", true, true}, {"02", true, false}, {"03", false, true}, {"04", false, false}};
        for (const auto& b : bases)
            cn->exec(u("INSERT INTO S配分基準 (Code, 配分区分, 配分基準, 表示, 個人別計算, 総額配分, 金一封) "
                       "VALUES (?, '01', ?, 1, ?, ?, 1)"),
                     {u(b.code), u("基準") + u(b.code), b.perPerson, b.total});
        cn->exec(u("INSERT INTO 所属大マスタ (Code, 所属大) VALUES ('01', '総務部')"));
        employee("000001", "山田 太郎", "2000-04-01");
        employee("000002", "新人 一郎", "2024-10-01");
        employee("000010", "佐藤 花子", "2010-04-01");
        for (const char* table : kRunTables)
            cn->exec(u("INSERT INTO %1 (社員Code, 配分区分, 配分基準, 基準日) VALUES ('000001', '01', '01', ?)").arg(u(table)),
                     {kEarlier});
        // The dates stored with each base date. RebuildRunSnapshot is later expected to find the
        // service date 2024-04-01 again from these rows.
        for (const QDate& d : {kEarlier, kRun})
            cn->exec(u("INSERT INTO Sデータ取込年月日運用 (基準日, 年齢算出年月日, 勤続年数算出年月日) VALUES (?, ?, ?)"),
                     {d, d, QDate(2024, 4, 1)});
        // Built last, since it has to find the employees and their transfers already stored.
        bonus::BuildPersonnelSnapshot(*cn, kRun, kRun, QDate(2024, 4, 1));
    }
    void employee(const char* code, const char* name, const char* hired) {
        cn->exec(u("INSERT INTO 履歴書テーブル (社員Code, 氏名, フリガナ, 生年月日, 入社日, 退職フラグ) VALUES (?, ?, 'ﾃｽﾄ', '1980-01-01', ?, 0)"),
                 {u(code), u(name), u(hired)});
        // The transfer is dated on the day of hire, so a snapshot for an earlier day leaves the
        // employee out.
        cn->exec(u("INSERT INTO 異動テーブル (社員Code, 異動日, 所属大, 役職) VALUES (?, ?, '01', '1')"), {u(code), u(hired)});
    }
    // Every column of an employee's row of the run date but its ID and code; empty without a row.
    QVariantList runRow(const char* table, const char* code) {
        // The category, basis and date stay in the comparison, so two employees' rows are equal
        // only if they are in the same basis.
        QSqlQuery q = cn->exec(u("SELECT * FROM %1 WHERE 社員Code = ? AND 基準日 = ?").arg(u(table)), {u(code), kRun});
        QVariantList values;
        if (q.next())
            for (int i = 2; i < q.record().count(); ++i)
                values << q.value(i);
        return values;
    }
    QString basisOf(const char* table, const char* code) {
        return cn->scalar(u("SELECT 配分区分 || '/' || 配分基準 FROM %1 WHERE 社員Code = ? AND 基準日 = ?").arg(u(table)),
                          {u(code), kRun})
            .toString();
    }
    // Counts the rows of all dates, so the row of 000001 on the earlier date is included.
    int rowsOf(const char* table) { return cn->scalar(u("SELECT count(*) FROM %1").arg(u(table))).toInt(); }

    TempCompany company;
    std::unique_ptr<db::CompanyConnection> cn;
};

// The new hire's rows are those the take-in carries over for 000001, in the tables of the basis's
// methods; the assignment row in every case.
TEST_F(AssignmentTest, NewRowsAreTheTakeInsRowsInTheTablesOfTheBasissMethods) {
    // Carries the rows of 000001 over to the run date; they are the pattern the new rows are
    // compared with.
    bonus::datasakusei(*cn, kRun);
    const struct {
        const char* basis;
        bool perPerson;
        bool total;
    } cases[] = {{"01", true, true}, {"02", true, false}, {"03", false, true}, {"04", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.basis);
        // Clears what the previous case assigned, so that each case starts with 000002 outside the
        // run.
        bonus::removeFromRun(*cn, kRun, {u("000002")});
        // Moves the carried rows to the basis under test in all three tables, even where that
        // basis does not use the method, so the pattern exists for each table and differs from the
        // new rows in nothing but the employee.
        cn->exec(u("UPDATE S実行個人別計算 SET 配分基準 = ? WHERE 基準日 = ?"), {u(c.basis), kRun});
        cn->exec(u("UPDATE S実行総額配分 SET 配分基準 = ? WHERE 基準日 = ?"), {u(c.basis), kRun});
        cn->exec(u("UPDATE S配分基準対応社員 SET 配分基準 = ? WHERE 基準日 = ?"), {u(c.basis), kRun});
        bonus::assignToBasis(*cn, kRun, u("01"), u(c.basis), {u("000002")});
        // In the order of kRunTables. Basis 04 uses neither method and still gets its assignment
        // row.
        const bool in[] = {true, c.perPerson, c.total};
        for (int t = 0; t < 3; ++t) {
            SCOPED_TRACE(kRunTables[t]);
            const QVariantList carried = runRow(kRunTables[t], "000001");
            ASSERT_FALSE(carried.isEmpty());
            EXPECT_EQ(runRow(kRunTables[t], "000002"), in[t] ? carried : QVariantList{});
        }
    }
    // 000010 was not named in any assignment, so nobody is added along with the chosen ones.
    EXPECT_TRUE(runRow("S配分基準対応社員", "000010").isEmpty());
}

TEST_F(AssignmentTest, AMoveStartsAfreshAndTheSameBasisChangesNothing) {
    bonus::assignToBasis(*cn, kRun, u("01"), u("01"), {u("000002"), u("000010")});
    // These updates have no date condition and also change the earlier rows of 000001. The rows
    // assigned to him below must still be fresh ones.
    cn->exec(u("UPDATE S実行個人別計算 SET 基礎額Ａ = 555, 評価 = 'A'"));
    cn->exec(u("UPDATE S実行総額配分 SET 年齢係数 = 1.5"));
    cn->exec(u("UPDATE S配分基準対応社員 SET 個人別計算 = 981000, 総額配分 = 525000, 金一封 = 777"));
    // Decided rows for 000002 and 000010, copied from their assignment rows: two in each table.
    for (const char* table : {"S実行個人別計算決定", "S実行総額配分決定"})
        cn->exec(u("INSERT INTO %1 (社員Code, 配分区分, 配分基準, 基準日) SELECT 社員Code, 配分区分, 配分基準, 基準日 "
                   "FROM S配分基準対応社員 WHERE 基準日 = ?").arg(u(table)),
                 {kRun});
    const auto rowsOf2 = [this] {
        QVariantList all;
        for (const char* table : kRunTables)
            all << runRow(table, "000002");
        return all;
    };
    // Taken after the entries were made, so that an assignment which resets them is noticed.
    const QVariantList entered = rowsOf2();

    // Into the basis he is in: nothing changes.
    bonus::assignToBasis(*cn, kRun, u("01"), u("01"), {u("000002")});
    EXPECT_EQ(rowsOf2(), entered);
    EXPECT_EQ(rowsOf("S実行個人別計算決定"), 2);

    // To a basis of per-person calculation only: the rows a new assignment gets, nothing of the
    // old basis (amounts, entries, the total's row, the decided rows).
    bonus::assignToBasis(*cn, kRun, u("01"), u("02"), {u("000002")});
    // 000001 has had no row on this date, so his rows show what a first assignment gives, and
    // those of the moved employee must equal them.
    bonus::assignToBasis(*cn, kRun, u("01"), u("02"), {u("000001")});  // new on the date
    for (const char* table : kRunTables)
        EXPECT_EQ(runRow(table, "000002"), runRow(table, "000001")) << table;
    EXPECT_EQ(basisOf("S配分基準対応社員", "000002"), "01/02");
    // Three values run together: a 基礎額Ａ of 10000, an empty 評価 and a 個人別計算 of 0. The old 555, A and
    // 981000 are gone, and a Null in one of them would have made the whole text Null.
    EXPECT_EQ(cn->scalar(u("SELECT 基礎額Ａ || 評価 || 個人別計算 FROM S実行個人別計算 p JOIN S配分基準対応社員 a "
                           "USING (社員Code, 基準日) WHERE 社員Code = '000002'"))
                  .toString(),
              "100000");
    EXPECT_TRUE(runRow("S実行総額配分", "000002").isEmpty());
    // The move deleted the decided rows of 000002 and left those of 000010.
    for (const char* table : {"S実行個人別計算決定", "S実行総額配分決定"})
        EXPECT_EQ(cn->scalar(u("SELECT group_concat(社員Code) FROM %1").arg(u(table))).toString(), "000010") << table;
    EXPECT_EQ(cn->scalar(u("SELECT 金一封 FROM S配分基準対応社員 WHERE 社員Code = '000010' AND 基準日 = ?"), {kRun}).toInt(),
              777);

    // Rows left in two bases by an earlier build: assigned to the basis he is shown in, the stray
    // row goes and the basis gets its own; what was entered there stays.
    cn->exec(u("UPDATE S実行総額配分 SET 配分基準 = '03' WHERE 社員Code = '000010'"));
    bonus::assignToBasis(*cn, kRun, u("01"), u("01"), {u("000010")});
    for (const char* table : kRunTables)
        EXPECT_EQ(basisOf(table, "000010"), "01/01") << table;
    // Back from 1.5 to 1.0: the stray row was replaced by a new one, not relabelled. The
    // per-person row was already in the right basis and keeps its 555.
    EXPECT_EQ(cn->scalar(u("SELECT 年齢係数 FROM S実行総額配分 WHERE 社員Code = '000010' AND 基準日 = ?"), {kRun}).toDouble(), 1.0);
    EXPECT_EQ(cn->scalar(u("SELECT 基礎額Ａ FROM S実行個人別計算 WHERE 社員Code = '000010' AND 基準日 = ?"), {kRun}).toInt(), 555);

    // Basis 09 does not exist. The call throws and the employee stays in the basis he had.
    EXPECT_THROW(bonus::assignToBasis(*cn, kRun, u("01"), u("09"), {u("000002")}), db::DbError);
    EXPECT_EQ(basisOf("S配分基準対応社員", "000002"), "01/02");
}

TEST_F(AssignmentTest, RemovingDeletesTheThreeRowsOfTheDateOnly) {
    bonus::assignToBasis(*cn, kRun, u("01"), u("01"), {u("000001"), u("000002")});
    cn->exec(u("INSERT INTO S実行個人別計算決定 (社員Code, 配分区分, 配分基準, 基準日) VALUES ('000002', '01', '01', ?)"), {kRun});
    // 000099 has no rows at all; naming him is not an error and does not stop the others from
    // being removed.
    bonus::removeFromRun(*cn, kRun, {u("000002"), u("000099")});
    for (const char* table : kRunTables) {
        SCOPED_TRACE(table);
        EXPECT_TRUE(runRow(table, "000002").isEmpty());
        EXPECT_FALSE(runRow(table, "000001").isEmpty());
        EXPECT_EQ(rowsOf(table), 2);  // 000001 on both dates
    }
    // The decided row stays, whereas a move to another basis deletes it.
    EXPECT_EQ(rowsOf("S実行個人別計算決定"), 1);
}

TEST_F(AssignmentTest, FailedAssignmentLeavesEveryTableAsItWas) {
    // Basis 01 uses both methods, so the insert into this table is reached and aborts the
    // assignment there.
    cn->exec(u("CREATE TRIGGER fail_total BEFORE INSERT ON S実行総額配分 BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_THROW(bonus::assignToBasis(*cn, kRun, u("01"), u("01"), {u("000002")}), db::DbError);
    // One earlier row of 000001 in each of the three tables; nothing of 000002 was kept.
    EXPECT_EQ(rowsOf("S配分基準対応社員") + rowsOf("S実行個人別計算") + rowsOf("S実行総額配分"), 3);
    EXPECT_FALSE(cn->tableExists(u("ChosenEmployees")));
    cn->exec(u("DROP TRIGGER fail_total"));
    cn->exec(u("CREATE TRIGGER fail_delete BEFORE DELETE ON S実行総額配分 BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // Uses the earlier date because a row trigger fires only where there is a row to delete, and
    // the run date has none. The other two tables must keep their rows although only this one
    // failed.
    EXPECT_THROW(bonus::removeFromRun(*cn, kEarlier, {u("000001")}), db::DbError);
    EXPECT_EQ(rowsOf("S配分基準対応社員") + rowsOf("S実行個人別計算"), 2);
}

TEST_F(AssignmentTest, ListOfTheSnapshotWithTheBasisOfTheDate) {
    bonus::assignToBasis(*cn, kRun, u("01"), u("03"), {u("000010")});
    db::RecordSet rows;
    // With false the list holds everyone in the snapshot, with true only those without a basis on
    // the date.
    bonus::loadRunAssignments(*cn, rows, kRun, false);
    EXPECT_EQ(rows.columns(), (QStringList{"社員Code", "氏名", "所属大", "役職", "配分区分", "配分基準"}));
    ASSERT_EQ(rows.count(), 3);
    // The post is empty because the set-up names department 01 but no post 1.
    EXPECT_EQ(rows.row(0), (QVariantList{"000001", "山田 太郎", "総務部", "", "", ""}));  // no row of the run date yet
    EXPECT_EQ(rows.value(1, u("社員Code")).toString(), "000002");
    // Category and basis appear by their names, not their codes, and 000010 comes last.
    EXPECT_EQ(rows.row(2), (QVariantList{"000010", "佐藤 花子", "総務部", "", "夏季賞与", "基準03"}));
    bonus::loadRunAssignments(*cn, rows, kRun, true);
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.value(1, u("社員Code")).toString(), "000002");
}

TEST_F(AssignmentTest, SnapshotIsRebuiltForTheRunWithItsStoredDates) {
    // Built for a day before 000002 was hired and with another service date, so the rebuild has
    // both to correct.
    bonus::BuildPersonnelSnapshot(*cn, QDate(2024, 7, 1), QDate(2024, 7, 1), QDate(2024, 7, 1));
    EXPECT_EQ(cn->scalar(u("SELECT count(*) FROM IdoChuusyutsuMax2")).toInt(), 2);  // before the new hire
    bonus::RebuildRunSnapshot(*cn, kRun);
    EXPECT_EQ(cn->scalar(u("SELECT count(*) FROM IdoChuusyutsuMax2")).toInt(), 3);
    // DISTINCT leaves one date, which shows that no rows of the 2024-07-01 build remain.
    EXPECT_EQ(cn->scalar(u("SELECT group_concat(DISTINCT 勤続年数算出年月日) FROM IdoChuusyutsuNen")).toString(), "2024-04-01");
    // No dates are stored for this day, so there is nothing to build the snapshot from.
    EXPECT_THROW(bonus::RebuildRunSnapshot(*cn, QDate(2025, 1, 1)), db::DbError);
}

// A company made empty, with the demonstration company's allocation settings: its first take-in
// creates no run rows; assigned by hand, its employees stand on the pages of their basis.
TEST(AssignmentOfAFirstDate, EmployeesAssignedByHandStandOnTheirBasissPage) {
    TempCompany company;
    {
        // In a block of its own, so this connection is closed before the company is opened as a
        // whole.
        db::CompanyConnection bonusFile;
        bonusFile.openFile(company.files().bonus());
        db::demo::writeSettings(bonusFile, db::demo::CoefficientTables());
        // Empties these tables after the settings are written, which leaves no earlier base date
        // to carry rows over from.
        for (const char* runs : {"Sデータ取込年月日運用", "Tanka_hasuu", "S配分基準グループＹＮ", "Sshikyuukeisuu", "SshikyuukeisuuHA"})
            bonusFile.exec(u("DELETE FROM %1").arg(u(runs)));
    }
    auto cn = company.connect();
    // Inserted out of order, so the sorted list expected below cannot come from the order of
    // insertion.
    for (const char* code : {"000003", "000001", "000002"}) {
        cn->exec(u("INSERT INTO 履歴書テーブル (社員Code, 氏名, フリガナ, 生年月日, 入社日, 退職フラグ) "
                   "VALUES (?, '社員', 'ｼｬｲﾝ', '1990-01-01', '2015-04-01', 0)"),
                 {u(code)});
        cn->exec(u("INSERT INTO 異動テーブル (社員Code, 異動日, 所属大, 役職) VALUES (?, '2015-04-01', '01', '1')"), {u(code)});
    }
    const QDate first(2025, 6, 30);
    ASSERT_TRUE(bonus::takeInNewBaseDate(*cn, {first, first, first, {}}, {}));
    EXPECT_EQ(cn->scalar(u("SELECT count(*) FROM S配分基準対応社員")).toInt(), 0);

    db::RecordSet unassigned;
    // The list comes from the snapshot, so it is rebuilt for the new date first.
    bonus::RebuildRunSnapshot(*cn, first);
    bonus::loadRunAssignments(*cn, unassigned, first, true);
    QStringList everyone;
    for (int i = 0; i < unassigned.count(); ++i)
        everyone << unassigned.value(i, u("社員Code")).toString();
    EXPECT_EQ(everyone, (QStringList{"000001", "000002", "000003"}));
    bonus::assignToBasis(*cn, first, u("01"), u("01"), everyone);  // 一般・個人別計算

    const bonus::AllocationRun run{u("2025/6/30"), u("01"), u("01")};
    bonus::BuildRunRoster(*cn, bonus::RunTable::PerPerson, run);
    const auto page = bonus::ReadRunPage(*cn, {bonus::RunTable::PerPerson, u("基礎額Ａ")}, run);
    ASSERT_EQ(page.size(), 3u);
    EXPECT_EQ(page[2].employeeCode, "000003");
    // 10000 is what a new row holds before anything is entered.
    EXPECT_EQ(page[2].value.toInt(), 10000);
    EXPECT_EQ(cn->scalar(u("SELECT count(*) FROM S実行総額配分")).toInt(), 0);  // the basis does not divide a total
}

}  // namespace
