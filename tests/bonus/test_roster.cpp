/*
 * Builds the roster of a run into IdoChuusyutsuMax3 and checks who is on it, with which names and
 * in which order. BuildRunRoster matches the run rows of one source table with the personnel
 * snapshot and replaces the previous roster; ReadRunPage then joins that roster with one column of
 * the run table. A roster must therefore be built before a page is read. The tests share the table
 * through the fixture's connection and look at it with roster().
 */
#include "perperson_fixture.h"

#include "bonus/run/RunRoster.h"
#include "db/DbError.h"

using bonus::RunTable;
using perperson_testing::kBasis;
using perperson_testing::kCategory;

namespace {

// The defaulted comparison lets whole rosters be compared in one EXPECT_EQ, order of rows
// included.
struct RosterRow {
    QString code, name, department, post;
    bool operator==(const RosterRow&) const = default;
};
// GoogleTest finds this overload by argument-dependent lookup and prints readable rows when a
// comparison fails; without it the struct would show as raw bytes.
void PrintTo(const RosterRow& r, std::ostream* out) {
    *out << "{" << r.code.toStdString() << ", " << r.name.toStdString() << ", " << r.department.toStdString() << ", "
         << r.post.toStdString() << "}";
}

class RosterTest : public perperson_testing::RunFixture {
protected:
    std::vector<RosterRow> roster() {
        std::vector<RosterRow> rows;
        // Rowid order shows the order in which the rows were inserted, so the comparison also
        // checks the sort done by the build.
        QSqlQuery q = cn->exec(QStringLiteral("SELECT 社員Code, 氏名, 所属大名, 役職名 FROM IdoChuusyutsuMax3 ORDER BY rowid"));
        while (q.next())
            rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
        return rows;
    }
};

// Each employee below stands for one way a join can go wrong: a duplicate, a missing or a Null
// partner row. Joins that multiplied rows or dropped those without a master row would change the
// expected list.
TEST_F(RosterTest, RunRowsTimesSnapshotRows) {
    department("01", "総務部");
    department("02", "営業部");
    department("01", "二つ目の総務部");  // the first master row of a code decides
    post("1", "部長");
    post("2", "課長");
    post("3", QVariant());  // a master row without a name

    person("000001", "山田太郎");
    snapshot("000001", "01", "1", 41);
    runRows("000001");

    person("000002", "佐藤花子");  // run row, no snapshot row: not on the roster
    runRows("000002");

    person("000003", "鈴木一郎");  // two snapshot rows: the first decides
    snapshot("000003", "02", "2", 33);
    snapshot("000003", "01", "1", 99);
    runRows("000003");

    snapshot("000004", "99", "9");  // codes without master rows, no 履歴書テーブル row
    runRows("000004");

    person("000005", "高橋次郎");  // null department and post codes
    snapshot("000005", QVariant(), QVariant());
    runRows("000005");

    person("000006", "田中三郎");
    snapshot("000006", "02", "3");
    runRows("000006");

    person("000012", "伊藤四郎");  // 12 sorts after 6 as a number
    snapshot("000012", "01", "2");
    runRows("000012");

    snapshot("000020", "01", "1");  // rows of another basis and of another date
    runRows("000020", 1, QStringLiteral("03"));
    snapshot("000021", "01", "1");
    runRows("000021", 1, kBasis, QStringLiteral("2023-12-10"));

    // A leftover of an earlier roster. It is missing from the expected rows, so the build has to
    // clear the table first.
    cn->exec(QStringLiteral("INSERT INTO IdoChuusyutsuMax3 (社員Code, 氏名) VALUES ('999999', '前回の社員')"));

    const std::vector<RosterRow> expected = {
        {"000001", "山田太郎", "総務部", "部長"}, {"000003", "鈴木一郎", "営業部", "課長"},
        {"000004", "", "", ""},                   {"000005", "高橋次郎", "", ""},
        {"000006", "田中三郎", "営業部", ""},     {"000012", "伊藤四郎", "総務部", "課長"},
    };
    // The run rows exist in all three source tables, so each source must give the same roster.
    // Building three times in a row also shows that a build replaces the last one: otherwise the
    // count of 6 below would grow to 12.
    for (RunTable source : {RunTable::PerPerson, RunTable::TotalAllocation, RunTable::Assignment}) {
        SCOPED_TRACE(bonus::runTableName(source).toStdString());
        bonus::BuildRunRoster(*cn, source, run());
        EXPECT_EQ(roster(), expected);
        // Snapshot values by position, the run's category and basis, and no Null name.
        EXPECT_EQ(value("SELECT 年齢 FROM IdoChuusyutsuMax3 WHERE 社員Code = '000003'").toInt(), 33);
        // One comparison covers four columns; a Null in one of them would make the whole
        // concatenation Null.
        EXPECT_EQ(value("SELECT 等級 || 号俸 || 評語 || MAXIdoubi FROM IdoChuusyutsuMax3 WHERE 社員Code = '000001'")
                      .toString(),
                  "312A2020-04-01");
        EXPECT_EQ(value("SELECT count(*) FROM IdoChuusyutsuMax3 WHERE 配分区分Code = ? AND 配分基準Code = ?",
                        {kCategory, kBasis}).toInt(),
                  6);
        // Missing master rows, Null names and Null codes must all arrive as empty text, as for
        // 000004, 000005 and 000006.
        EXPECT_EQ(value("SELECT count(*) FROM IdoChuusyutsuMax3 WHERE 所属大名 IS NULL OR 役職名 IS NULL OR 氏名 IS NULL")
                      .toInt(),
                  0);
    }
}

TEST_F(RosterTest, SourceTableDecidesWhoIsOnIt) {
    person("000001", "山田太郎");
    snapshot("000001", "01", "1");
    runRows("000001");
    person("000002", "佐藤花子");
    snapshot("000002", "01", "1");
    // Only an assignment row for 000002.
    cn->exec(QStringLiteral("INSERT INTO S配分基準対応社員 (社員Code, 配分区分, 配分基準, 基準日) VALUES (?, ?, ?, ?)"),
             {"000002", kCategory, kBasis, perperson_testing::kBaseIso});

    bonus::BuildRunRoster(*cn, RunTable::Assignment, run());
    EXPECT_EQ(roster().size(), 2u);
    bonus::BuildRunRoster(*cn, RunTable::TotalAllocation, run());
    // 000002 was on the roster of the assignment table but has no row in this one, so it goes. The
    // names are empty because this test adds no department or post master rows.
    EXPECT_EQ(roster(), (std::vector<RosterRow>{{"000001", "山田太郎", "", ""}}));

    // A run without rows leaves an empty roster.
    bonus::BuildRunRoster(*cn, RunTable::PerPerson, {perperson_testing::kBase, kCategory, QStringLiteral("77")});
    EXPECT_TRUE(roster().empty());
}

TEST_F(RosterTest, PageJoinsRosterWithTheRunColumn) {
    department("01", "総務部");
    post("1", "部長");
    // Added out of order on purpose: the page must still list 000003 before 000012. The amount is
    // the starting value of the run row, and 基礎額Ｂ holds one more, hence 12001 further down.
    member("000012", "伊藤四郎", 12000);
    member("000003", "鈴木一郎", 3000);
    runRows("000007");  // not in the snapshot: no page row
    cn->exec(QStringLiteral("UPDATE S実行個人別計算 SET 基礎額Ｂ = NULL WHERE 社員Code = '000003'"));

    bonus::BuildRunRoster(*cn, RunTable::PerPerson, run());
    const auto rows = bonus::ReadRunPage(*cn, {RunTable::PerPerson, QStringLiteral("基礎額Ｂ")}, run());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].employeeCode, "000003");
    // A Null amount reaches the page as Null and is not turned into 0.
    EXPECT_TRUE(rows[0].value.isNull());
    EXPECT_EQ(rows[1].employeeCode, "000012");
    EXPECT_EQ(rows[1].name, "伊藤四郎");
    EXPECT_EQ(rows[1].department, "総務部");
    EXPECT_EQ(rows[1].post, "部長");
    EXPECT_EQ(rows[1].value.toLongLong(), 12001);

    // A column that the table does not have never reaches a statement.
    EXPECT_THROW(bonus::ReadRunPage(*cn, {RunTable::PerPerson, QStringLiteral("基礎額Ａ FROM x; --")}, run()),
                 db::DbError);
}

TEST_F(RosterTest, BadBaseDateIsAnErrorAndKeepsTheRoster) {
    member("000001", "山田太郎");
    bonus::BuildRunRoster(*cn, RunTable::PerPerson, run());
    // February has no 30th day, so the date cannot be read. The error must come before the old
    // roster is lost, which is why a good one is built first.
    EXPECT_ANY_THROW(bonus::BuildRunRoster(*cn, RunTable::PerPerson, {QStringLiteral("2024/2/30"), kCategory, kBasis}));
    EXPECT_EQ(roster().size(), 1u);
}

}  // namespace
