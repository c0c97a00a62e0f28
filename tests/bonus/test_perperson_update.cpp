#include "perperson_fixture.h"

#include "bonus/input/PerPersonUpdate.h"
#include "db/DbError.h"

using bonus::RunColumn;
using bonus::RunTable;
using bonus::RunValue;
using perperson_testing::kBaseIso;
using perperson_testing::kBasis;
using perperson_testing::kCategory;

namespace {

class PerPersonUpdateTest : public perperson_testing::RunFixture {};

TEST_F(PerPersonUpdateTest, ColumnsOfTheCases) {
    struct Case {
        const char* method;
        const char* item;
        std::optional<RunColumn> column;
    } cases[] = {
        {"1", "1", RunColumn{RunTable::PerPerson, "基礎額Ａ"}},
        {"1", "2", RunColumn{RunTable::PerPerson, "基礎額Ｂ"}},
        {"2", "1", RunColumn{RunTable::TotalAllocation, "基礎額Ａ"}},
        {"2", "2", RunColumn{RunTable::TotalAllocation, "基礎額Ｂ"}},
        {"3", "1", std::nullopt},
        {"1", "3", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto column = bonus::baseAmountColumn(c.method, c.item);
        ASSERT_EQ(column.has_value(), c.column.has_value()) << c.method << c.item;
        if (column) {
            EXPECT_EQ(column->table, c.column->table);
            EXPECT_EQ(column->name, c.column->name);
        }
    }
    EXPECT_EQ(bonus::specialAmountColumn("3")->name, "金一封");
    EXPECT_EQ(bonus::specialAmountColumn("4")->name, "特別加算金");
    EXPECT_FALSE(bonus::specialAmountColumn("1"));
}

// The page lacks 000002 (no snapshot row): its row stays, and every other row gets its own value.
TEST_F(PerPersonUpdateTest, WritesEachValueIntoItsOwnEmployeesRow) {
    for (const char* code : {"000001", "000002", "000003", "000004"})
        runRows(code, 100);
    runRows("000005", 100, QStringLiteral("03"));  // another basis, same employee code space

    const std::vector<RunValue> values = {{"000001", 11}, {"000003", 33}, {"000004", 44}};
    {
        db::Transaction tx(*cn);
        bonus::WriteRunValues(*cn, {RunTable::TotalAllocation, QStringLiteral("基礎額Ｂ")}, run(), values);
        tx.commit();
    }
    EXPECT_EQ(runValue("S実行総額配分", "基礎額Ｂ", "000001").toInt(), 11);
    EXPECT_EQ(runValue("S実行総額配分", "基礎額Ｂ", "000002").toInt(), 101);
    EXPECT_EQ(runValue("S実行総額配分", "基礎額Ｂ", "000003").toInt(), 33);
    EXPECT_EQ(runValue("S実行総額配分", "基礎額Ｂ", "000004").toInt(), 44);
    EXPECT_EQ(runValue("S実行総額配分", "基礎額Ｂ", "000005").toInt(), 101);
    // Only the one column of the one table changed.
    EXPECT_EQ(runValue("S実行総額配分", "基礎額Ａ", "000001").toInt(), 100);
    EXPECT_EQ(runValue("S実行個人別計算", "基礎額Ｂ", "000001").toInt(), 101);
}

// The first employee of the page without a run row is named; one given twice gets its last value.
TEST_F(PerPersonUpdateTest, EmployeeWithoutRunRowIsAnErrorAndARepeatedOneKeepsItsLastValue) {
    runRows("000001", 100);
    runRows("000002", 100);
    db::Transaction tx(*cn);
    try {
        bonus::WriteRunValues(*cn, {RunTable::PerPerson, QStringLiteral("基礎額Ａ")}, run(),
                              {{"000001", 5}, {"000009", 9}, {"000003", 3}, {"000009", 8}});
        ADD_FAILURE() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.description(), "社員Code 000009 の S実行個人別計算 の行がありません。");
    }
    bonus::WriteRunValues(*cn, {RunTable::PerPerson, QStringLiteral("基礎額Ａ")}, run(),
                          {{"000002", 1}, {"000001", 6}, {"000002", 2}});
    EXPECT_EQ(runValue("S実行個人別計算", "基礎額Ａ", "000001").toInt(), 6);
    EXPECT_EQ(runValue("S実行個人別計算", "基礎額Ａ", "000002").toInt(), 2);
}

TEST_F(PerPersonUpdateTest, SpecialAmountTotalMatchesTheRows) {
    for (const char* code : {"000001", "000002", "000003"})
        runRows(code, 1000);  // 金一封 1002, 特別加算金 1003 each
    runRows("000009", 5000, QStringLiteral("03"));
    const RunColumn bonusColumn = *bonus::specialAmountColumn("3");
    const RunColumn extraColumn = *bonus::specialAmountColumn("4");
    const QString budget = QStringLiteral("SELECT count(*), MAX(金一封合計), MAX(特別加算金合計), MAX(予算総額) FROM S実行予算 "
                                          "WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ?");
    auto budgetRow = [&] {
        QSqlQuery q = cn->exec(budget, {kBaseIso, kCategory, kBasis});
        q.next();
        return std::vector<qint64>{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                                   q.value(3).toLongLong()};
    };

    // Without a budget row: one is added, with the defaults in its other columns. 000002 is not on
    // the page, and its amount counts all the same.
    bonus::WriteRunValues(*cn, bonusColumn, run(), {{"000001", 0}, {"000003", 99999999}});
    bonus::StoreSpecialAmountTotal(*cn, bonusColumn, run());
    EXPECT_EQ(budgetRow(), (std::vector<qint64>{1, 0 + 1002 + 99999999, 0, 0}));

    // With one: no second row, only the column of the method changes.
    cn->exec(QStringLiteral("UPDATE S実行予算 SET 予算総額 = 777"));
    bonus::WriteRunValues(*cn, extraColumn, run(), {{"000001", 7}});
    bonus::StoreSpecialAmountTotal(*cn, extraColumn, run());
    EXPECT_EQ(budgetRow(), (std::vector<qint64>{1, 0 + 1002 + 99999999, 7 + 1003 + 1003, 777}));
    EXPECT_EQ(value("SELECT 基準日 FROM S実行予算").toString(), kBaseIso);

    // Only the two special amounts have a total.
    EXPECT_THROW(bonus::StoreSpecialAmountTotal(*cn, {RunTable::Assignment, QStringLiteral("合計")}, run()),
                 db::DbError);
}

}  // namespace
