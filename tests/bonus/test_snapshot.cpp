/*
 * Builds the personnel snapshot of a base date and the run rows that rest on it, in a small
 * company made by hand. BuildPersonnelSnapshot fills IdoChuusyutsuNen with the employees and their
 * years, IdoChuusyutsuMax with the transfers in force, and IdoChuusyutsuMax2 with those found in
 * both. datasakusei then copies the latest earlier assignment of each employee to a new date and
 * adds the rows of the methods, and sakusyuukei deletes a date again. Both run inside a
 * transaction that the caller opens and commits, with the snapshot built beforehand.
 */
#include "support/TestSupport.h"
#include "bonus/run/PersonnelSnapshot.h"
#include "bonus/run/RunRows.h"
#include "bonus/calc/CalculationRun.h"
#include "core/Dates.h"

#include <map>

#include <gtest/gtest.h>

using testing_support::TempCompany;

namespace {

// An empty company with hand-made employees and transfers.
class SnapshotTest : public ::testing::Test {
protected:
    void SetUp() override { cn = company.connect(); }

    // With the default retiredOn the retirement date is bound as Null, which is how an employee
    // who is still there, or one who left without a date, is stored.
    void employee(const QString& code, const QString& birth, const QString& hired, bool retired = false,
                  const QVariant& retiredOn = {}) {
        cn->exec(QStringLiteral("INSERT INTO 履歴書テーブル (社員Code, 氏名, フリガナ, 生年月日, 入社日, 退職フラグ, 退職日) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {code, QStringLiteral("社員") + code, QStringLiteral("ｼｬｲﾝ"), birth, hired, retired, retiredOn});
    }
    // Only the code, date, department and grade vary; the other transfer columns are fixed because
    // no test here depends on them.
    void transfer(const QString& code, const QString& date, const QString& dept, const QString& grade = QStringLiteral("3")) {
        cn->exec(QStringLiteral("INSERT INTO 異動テーブル (社員Code, 異動日, 社員区分, 所属大, 所属小, 役職, 職種, コース, 等級) "
                                "VALUES (?, ?, '01', ?, '1', '1', '1', '1', ?)"),
                 {code, date, dept, grade});
    }
    // A table name cannot be bound as a parameter, so it is put into the text; the values in the
    // other helpers are bound.
    QStringList codes(const QString& table) {
        QStringList list;
        QSqlQuery q = cn->exec(QStringLiteral("SELECT 社員Code FROM %1 ORDER BY 社員Code").arg(table));
        while (q.next())
            list << q.value(0).toString();
        return list;
    }
    QVariant value(const QString& sql, const QVariantList& values = {}) { return cn->scalar(sql, values); }

    // Declared before cn, so that the connection is destroyed first and the company outlives it.
    TempCompany company;
    std::unique_ptr<db::CompanyConnection> cn;
};

TEST_F(SnapshotTest, WhoIsTakenAndWhichTransferIsInForce) {
    const QDate base(2024, 6, 30);
    employee("000001", "1980-01-01", "2000-04-01");                     // transfers before, on and after B
    employee("000002", "1980-01-01", "2000-04-01", true, "2024-06-30");  // retired on B: taken
    employee("000003", "1980-01-01", "2000-04-01", true, "2024-06-29");  // retired the day before: not
    employee("000004", "1980-01-01", "2000-04-01", true, QVariant());    // retired without a date: not
    employee("000005", "1980-01-01", "2024-07-01");                     // only later transfers
    transfer("000001", "2020-04-01", "01");
    transfer("000001", "2024-06-30", "02");
    transfer("000001", "2024-07-01", "03");
    transfer("000002", "2019-04-01", "01");
    transfer("000003", "2019-04-01", "01");
    transfer("000005", "2024-07-01", "01");

    bonus::BuildPersonnelSnapshot(*cn, base, base, base);

    // Nen looks at employment only: 000005 is in it although hired after the base date. Max looks
    // at transfer dates only: 000003 is in it although already gone. Max2 keeps the employees
    // found in both, 000001 and 000002.
    EXPECT_EQ(codes("IdoChuusyutsuNen"), (QStringList{"000001", "000002", "000005"}));
    EXPECT_EQ(codes("IdoChuusyutsuMax"), (QStringList{"000001", "000002", "000003"}));
    EXPECT_EQ(codes("IdoChuusyutsuMax2"), (QStringList{"000001", "000002"}));
    // Of the transfers of 2020-04-01, 2024-06-30 and 2024-07-01 the latest one not after the base
    // date counts, and the base date itself is included: department 02.
    EXPECT_EQ(value("SELECT 所属大 FROM IdoChuusyutsuMax2 WHERE 社員Code = '000001'").toString(), "02");
    EXPECT_EQ(value("SELECT MAXIdoubi FROM IdoChuusyutsuMax2 WHERE 社員Code = '000001'").toString(), "2024-06-30");
    // COALESCE gives the first value that is not Null, so a count of 0 means that all six name
    // columns are still Null.
    EXPECT_EQ(value("SELECT count(*) FROM IdoChuusyutsuMax2 WHERE COALESCE(社員区分名, 所属大名, 所属小名, 役職名, "
                    "職種名, コース名) IS NOT NULL").toInt(), 0);
}

TEST_F(SnapshotTest, AgeAndServiceAtTheirOwnDates) {
    // For a birth on 1992-02-29 the 31st year is complete on 2023-03-01, so 2023-02-28 still gives
    // 30. In the last case swapped dates would show at once: age 34 and service 15 instead of 35
    // and 14.
    struct Case {
        const char* birth;
        const char* hired;
        QDate ageDate;
        QDate serviceDate;
        int age;
        int service;
    } cases[] = {
        {"1990-06-30", "2010-06-30", {2024, 6, 30}, {2024, 6, 30}, 34, 14},  // birthday and anniversary reached
        {"1990-07-01", "2010-07-01", {2024, 6, 30}, {2024, 6, 30}, 33, 13},  // the day before
        {"1992-02-29", "2012-02-29", {2023, 2, 28}, {2023, 3, 1}, 30, 11},   // 29 February counts as 1 March
        {"1990-01-01", "2010-01-01", {2025, 1, 1}, {2024, 1, 1}, 35, 14},    // different dates
    };
    int n = 0;
    for (const Case& c : cases) {
        // The running number padded to six digits, so the first case is 000001.
        const QString code = QStringLiteral("%1").arg(++n, 6, 10, QLatin1Char('0'));
        employee(code, c.birth, c.hired);
        transfer(code, "2000-01-01", "01");
    }
    // Counting starts again so that each case finds the employee made for it in the first loop.
    n = 0;
    for (const Case& c : cases) {
        const QString code = QStringLiteral("%1").arg(++n, 6, 10, QLatin1Char('0'));
        // Emptied so that the values read below can only come from the build of this case.
        cn->exec("DELETE FROM IdoChuusyutsuMax2");
        bonus::BuildPersonnelSnapshot(*cn, QDate(2024, 6, 30), c.ageDate, c.serviceDate);
        EXPECT_EQ(value("SELECT 年齢 FROM IdoChuusyutsuMax2 WHERE 社員Code = ?", {code}).toInt(), c.age) << c.birth;
        EXPECT_EQ(value("SELECT 勤続年数 FROM IdoChuusyutsuMax2 WHERE 社員Code = ?", {code}).toInt(), c.service) << c.hired;
        EXPECT_EQ(value("SELECT 年齢算出年月日 FROM IdoChuusyutsuNen WHERE 社員Code = ?", {code}).toDate(), c.ageDate);
    }
}

// The take-in counts the years on the date texts in one statement; the search, when a record has
// a date that is no plain date, goes row by row. Both give core::completedYears.
TEST_F(SnapshotTest, AgesCountedInTheStatementAgreeWithCompletedYears) {
    // The births lie around the end of February in leap and common years, around New Year, on a
    // base date and, with 2030, after all the dates asked for. Crossed with the dates below they
    // cover the borders where counting on texts could be one year off.
    const char* const births[] = {"1960-02-28", "1960-02-29", "1960-03-01", "1961-02-28", "1961-03-01",
                                  "1970-12-31", "1971-01-01", "1988-06-30", "2024-02-29", "2030-01-01"};
    const QDate dates[] = {{2023, 2, 28}, {2023, 3, 1}, {2024, 2, 28}, {2024, 2, 29}, {2024, 3, 1},
                           {2024, 12, 31}, {2025, 1, 1}, {2024, 6, 30}};
    int n = 0;
    // Birth and hire date are the same, so age and service must always agree; the lambda below
    // checks this for each row.
    for (const char* birth : births)
        employee(QStringLiteral("%1").arg(++n, 6, 10, QLatin1Char('0')), birth, birth);
    const auto ages = [&] {
        std::map<QString, QVariant> byCode;
        QSqlQuery q = cn->exec("SELECT 社員Code, 年齢, 勤続年数 FROM IdoChuusyutsuNen");
        while (q.next()) {
            // Kept as QVariant, because a Null age must stay distinguishable from 0.
            byCode[q.value(0).toString()] = q.value(1);
            EXPECT_EQ(q.value(1), q.value(2));
        }
        return byCode;
    };
    const bonus::SnapshotOptions search{bonus::SnapshotEmployees::Current, true, false};
    for (const QDate& at : dates) {
        for (bool rowByRow : {false, true}) {
            // The unreadable record of the previous round is removed first; otherwise the plain
            // take-in of the next date would meet it too and no longer be the case under test.
            cn->exec("DELETE FROM 履歴書テーブル WHERE 社員Code = '999999'");
            if (rowByRow)
                employee("999999", "1990/1/1", "1990/1/1");  // no plain date: read as none
            bonus::BuildPersonnelSnapshot(*cn, at, at, at, rowByRow ? search : bonus::SnapshotOptions{});
            const auto got = ages();
            n = 0;
            for (const char* birth : births) {
                const QString code = QStringLiteral("%1").arg(++n, 6, 10, QLatin1Char('0'));
                // at() throws for a code that is not in the map, so an employee missing from the
                // snapshot fails the test instead of passing as age 0.
                EXPECT_EQ(got.at(code).toInt(), core::completedYears(QDate::fromString(birth, Qt::ISODate), at))
                    << birth << " at " << at.toString(Qt::ISODate).toStdString() << (rowByRow ? " row by row" : "");
            }
            if (rowByRow) {
                // An unreadable date gives no age at all, neither 0 nor an error that stops the
                // build.
                EXPECT_TRUE(got.at("999999").isNull());
            }
        }
    }
}

TEST_F(SnapshotTest, NobodyFoundIsEmptyAndAFailedBuildKeepsThePreviousSnapshot) {
    employee("000001", "1980-01-01", "2000-04-01");
    transfer("000001", "2020-04-01", "01");
    // The only transfer is of 2020, so in 2019 nobody has one in force. An empty result is a valid
    // snapshot and does not throw.
    bonus::BuildPersonnelSnapshot(*cn, QDate(2019, 1, 1), QDate(2019, 1, 1), QDate(2019, 1, 1));
    EXPECT_TRUE(codes("IdoChuusyutsuMax2").isEmpty());

    // A good snapshot has to exist before the failing build, or there would be nothing to keep.
    bonus::BuildPersonnelSnapshot(*cn, QDate(2024, 6, 30), QDate(2024, 6, 30), QDate(2024, 6, 30));
    employee("000002", "1980-01-01", QString());  // no hire date: the build stops
    EXPECT_THROW(bonus::BuildPersonnelSnapshot(*cn, QDate(2024, 6, 30), QDate(2024, 6, 30), QDate(2024, 6, 30)),
                 db::DbError);
    EXPECT_EQ(codes("IdoChuusyutsuMax2"), QStringList{"000001"});
    // The failed build must also close its transaction, or later statements on this connection
    // would run inside it.
    EXPECT_FALSE(cn->inTransaction());
}

// Run rows: the latest earlier assignment row is carried over, and the rows of the two methods
// follow it.
class RunRowsTest : public SnapshotTest {
protected:
    // Sets the key columns only, always in category 01; the amounts keep the defaults of the
    // table.
    void assign(const QString& table, const QString& code, const QString& date, const QString& basis) {
        cn->exec(QStringLiteral("INSERT INTO %1 (社員Code, 配分区分, 配分基準, 基準日) VALUES (?, '01', ?, ?)").arg(table),
                 {code, basis, date});
    }
    // An employee without a row on the date gives "", which the cases use for "none".
    QString basisOf(const QString& table, const QString& code, const QString& date) {
        return value(QStringLiteral("SELECT 配分基準 FROM %1 WHERE 社員Code = ? AND 基準日 = ?").arg(table), {code, date})
            .toString();
    }
    // The same order as in real use: first the snapshot of the day, then the run rows, committed
    // before the checks read them.
    void takeIn(const QDate& d) {
        bonus::BuildPersonnelSnapshot(*cn, d, d, d);
        db::Transaction tx(*cn);
        bonus::datasakusei(*cn, d);
        tx.commit();
    }
};

TEST_F(RunRowsTest, MethodRowsFollowTheCarriedAssignmentIntoOneBasis) {
    // Bases of category 01: both methods, 個人別計算 only, 総額配分 only, neither.
    cn->exec("INSERT INTO S配分区分 (Code, 配分区分, 表示) VALUES ('01', '賞与', 1)");
    // Two characters of basis code, then one digit for 個人別計算 and one for 総額配分: "02:10" is basis 02
    // with the first method only.
    for (const char* b : {"01:11", "02:10", "03:01", "04:00"}) {
        const QString basis = QString::fromLatin1(b, 2);
        cn->exec("INSERT INTO S配分基準 (Code, 配分区分, 配分基準, 表示, 個人別計算, 総額配分, 金一封) VALUES (?, '01', ?, 1, ?, ?, 1)",
                 {basis, "基準" + basis, b[3] == '1', b[4] == '1'});
        cn->exec("INSERT INTO S支給係数設定 (配分区分, 配分基準, 設定方法, 評語タイプ, 一律係数) VALUES ('01', ?, '2', '1', 1)",
                 {basis});
        // Each basis gets a row for both methods, also for a method that its flags switch off.
        for (const char* method : {"1", "2"})  // base amount A takes part
            cn->exec("INSERT INTO S係数設定 (配分区分Code, 配分基準Code, 設定名称, 算定方式, 入力区分Code, 基礎額Ａ) "
                     "VALUES ('01', ?, '01', ?, '1', 1)",
                     {basis, method});
    }
    const QString pay = QStringLiteral("S配分基準対応社員"), per = QStringLiteral("S実行個人別計算"),
                  total = QStringLiteral("S実行総額配分");
    const QString d1 = QStringLiteral("2024-06-28"), d2 = QStringLiteral("2024-12-10");
    // Earlier rows "table:basis" on each date; expected bases on the new date: assignment,
    // 個人別計算, 総額配分 ("" none).
    struct Case {
        const char* code;
        const char* why;
        QStringList onD1, onD2;
        const char* expected[3];
    };
    // The newest assignment decides the basis, and method rows follow it. 000002 carries 03 from
    // the second date, so its 個人別計算 row of the first date, in basis 01, gives nothing. 000006
    // keeps a 個人別計算 row although basis 03 lacks that method, because it had one beside the
    // assignment being carried. Without an assignment row, as for 000008, nothing is created.
    const Case cases[] = {
        {"000001", "stays in one basis", {"A:01", "P:01", "T:01"}, {"A:01", "P:01", "T:01"}, {"01", "01", "01"}},
        {"000002", "moved to 総額配分 only", {"A:01", "P:01", "T:01"}, {"A:03", "T:03"}, {"03", "", "03"}},
        {"000003", "moved to 個人別計算 only", {"A:03", "T:03"}, {"A:02", "P:02"}, {"02", "02", ""}},
        {"000004", "moved to both without rows", {"A:04"}, {"A:01"}, {"01", "01", "01"}},
        {"000005", "moved to neither", {"A:01", "P:01", "T:01"}, {"A:04"}, {"04", "", ""}},
        {"000006", "a row of a method the basis lacks", {}, {"A:03", "P:03", "T:03"}, {"03", "03", "03"}},
        {"000007", "hired since", {}, {}, {"", "", ""}},
        {"000008", "method rows only", {"P:01", "T:01"}, {}, {"", "", ""}},
    };
    // The letter before the colon picks the table; mid(2) below cuts off letter and colon and
    // leaves the basis.
    const auto table = [&](const QString& row) { return row[0] == 'A' ? pay : row[0] == 'P' ? per : total; };
    for (const Case& c : cases) {
        // All eight have the same dates, so they are all in the snapshot and only their earlier
        // rows tell them apart.
        employee(c.code, "1980-01-01", "2000-04-01");
        transfer(c.code, "2000-04-01", "01");
        for (const QString& row : c.onD1)
            assign(table(row), c.code, d1, row.mid(2));
        for (const QString& row : c.onD2)
            assign(table(row), c.code, d2, row.mid(2));
    }
    assign(pay, "000001", "2025-12-10", "02");  // later than the new date: ignored
    // Changes the earlier rows of 000001, so that a copied amount would show on the new date.
    cn->exec("UPDATE S配分基準対応社員 SET 金一封 = 5000 WHERE 社員Code = '000001'");

    const QDate newDate(2025, 6, 30);
    takeIn(newDate);
    const QString nd = QStringLiteral("2025-06-30");
    for (const Case& c : cases) {
        EXPECT_EQ(basisOf(pay, c.code, nd), QString::fromLatin1(c.expected[0])) << c.code << " " << c.why;
        EXPECT_EQ(basisOf(per, c.code, nd), QString::fromLatin1(c.expected[1])) << c.code << " " << c.why;
        EXPECT_EQ(basisOf(total, c.code, nd), QString::fromLatin1(c.expected[2])) << c.code << " " << c.why;
    }
    // The 5000 of the earlier rows is not here: the carry-over takes the basis, not the amounts.
    EXPECT_EQ(value("SELECT 金一封 + 合計 + 個人別計算 FROM S配分基準対応社員 WHERE 社員Code = '000001' AND 基準日 = ?", {nd})
                  .toInt(), 0);
    // Every row starts from the starting values, carried or not.
    QSqlQuery rows = cn->exec("SELECT * FROM S実行個人別計算 WHERE 基準日 = ?", {nd});
    int n = 0;
    while (rows.next()) {
        ++n;
        EXPECT_EQ(db::field(rows, 5).toInt(), 10000);
        EXPECT_EQ(db::field(rows, 6).toInt(), 10000);
        for (int pos = 7; pos <= 24; ++pos)
            EXPECT_EQ(db::field(rows, pos).toDouble(), 1.0) << pos;
        EXPECT_EQ(db::fieldText(rows, 25), "");
        EXPECT_EQ(db::field(rows, 26).toDouble(), 1.0);
        EXPECT_TRUE(db::field(rows, 27).isNull());
    }
    // The employees with a 個人別計算 row on the new date are 000001, 000003, 000004 and 000006. The
    // count also guards against the loop passing because it found no rows.
    EXPECT_EQ(n, 4);

    // Every basis of the new date is calculated by both of its methods.
    cn->exec("INSERT INTO Tanka_hasuu (単価, 端数処理, 基準日) VALUES ('0', '0', ?)", {nd});
    // The same day as nd, written with slashes and without padding as the calculation takes it,
    // while the tables hold ISO text.
    const QString date = QStringLiteral("2025/6/30");
    // Bases 01 and 02 use 個人別計算, and 01 and 03 in the next loop use 総額配分. Basis 04 uses neither
    // and is not calculated.
    for (const char* b : {"01", "02"})
        EXPECT_NO_THROW(bonus::runCalculation(*cn, {{date, "01", b}, bonus::PerPerson, {}, {}, {}})) << b;
    for (const char* b : {"01", "03"})
        EXPECT_NO_THROW(bonus::runCalculation(
            *cn, {{date, "01", b}, bonus::TotalBudget, core::Currency::fromYen(900000), core::Currency::fromYen(300000), {}}))
            << b;
    // After the runs each assignment row must hold an amount from at least one method. Basis 04 is
    // left out since no method ran for it.
    EXPECT_EQ(value("SELECT count(*) FROM S配分基準対応社員 WHERE 基準日 = ? AND 個人別計算 + 総額配分 = 0 "
                    "AND 配分基準 <> '04'",
                    {nd})
                  .toInt(),
              0);

    // A date taken in between copies from the latest date before it; existing rows are left alone.
    takeIn(QDate(2024, 9, 30));
    // Both employees changed basis only on 2024-12-10, so a take-in for September must still show
    // their bases of 2024-06-28.
    EXPECT_EQ(basisOf(pay, "000002", "2024-09-30"), "01");
    EXPECT_EQ(basisOf(per, "000002", "2024-09-30"), "01");
    EXPECT_EQ(basisOf(per, "000003", "2024-09-30"), "");
    EXPECT_EQ(basisOf(total, "000003", "2024-09-30"), "03");
    takeIn(newDate);
    // Taking in the same date again adds nothing: there are still six rows, the eight employees
    // less 000007 and 000008, who had no assignment to carry.
    EXPECT_EQ(value("SELECT count(*) FROM S配分基準対応社員 WHERE 基準日 = ?", {nd}).toInt(), 6);
}

TEST_F(RunRowsTest, FirstDateCreatesNothingAndDeletionTakesExactlyTheDate) {
    employee("000001", "1980-01-01", "2000-04-01");
    transfer("000001", "2000-04-01", "01");
    takeIn(QDate(2023, 6, 30));
    // With no earlier date there is no assignment to copy, so the employee is in the snapshot but
    // gets no row.
    EXPECT_EQ(value("SELECT count(*) FROM S配分基準対応社員").toInt(), 0);

    static const char* const tables[] = {"S実行個人別計算", "S実行個人別計算決定", "S実行総額配分", "S実行総額配分決定",
                                         "S実行予算", "S配分基準グループＹＮ", "S配分基準対応社員", "Sshikyuukeisuu",
                                         "SshikyuukeisuuHA", "Tanka_hasuu"};
    // One row for each of two dates in each table: the first date is to be deleted, and the second
    // shows whether the deletion reaches too far.
    for (const char* t : tables)
        for (const char* d : {"2023-06-30", "2023-12-10"})
            cn->exec(QStringLiteral("INSERT INTO %1 (基準日) VALUES (?)").arg(QString::fromUtf8(t)), {QString::fromUtf8(d)});
    db::Transaction tx(*cn);
    bonus::sakusyuukei(*cn, QDate(2023, 6, 30));
    tx.commit();
    for (const char* t : tables) {
        const QString table = QString::fromUtf8(t);
        const int left = value(QStringLiteral("SELECT count(*) FROM %1 WHERE 基準日 = '2023-06-30'").arg(table)).toInt();
        // Nine of the ten tables lose their row of the deleted date. Tanka_hasuu, which holds the
        // rounding setting of the date, keeps its row.
        EXPECT_EQ(left, table == "Tanka_hasuu" ? 1 : 0) << t;
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM %1 WHERE 基準日 = '2023-12-10'").arg(table)).toInt(), 1) << t;
    }
}

}  // namespace
