/*
 * Tests the entry of coefficients: which kinds a page offers, which run column a kind is stored
 * in, and whether the same values can go to the other calculation method. Method 1 works on the
 * per-person table and method 2 on the total's table. A kind stored with input kind 1 is entered
 * by hand, while other values, but not Null, make it a correction. The copy is tested through its
 * three parts, which are finding the other column, deciding on the offer and writing by employee.
 * The quotient helper is tested apart and needs no company.
 */
#include "perperson_fixture.h"

#include "bonus/input/CoefficientInput.h"
#include "db/DbError.h"

using bonus::RunColumn;
using bonus::RunTable;
using perperson_testing::kBasis;
using perperson_testing::kCategory;

namespace {

class CoefficientInputTest : public perperson_testing::RunFixture {
protected:
    // The stored name is made from the kind, so choices() shows that code and name come from the
    // same row.
    void setting(const QString& kind, const QString& method, const QVariant& inputKind,
                 const QString& basis = kBasis, const QString& category = kCategory) {
        cn->exec(QStringLiteral("INSERT INTO S係数設定 (配分区分Code, 配分基準Code, 設定名称, 算定方式, 入力区分Code, 係数) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {category, basis, kind, method, inputKind, QStringLiteral("名前") + kind});
    }
    QStringList choices(const QString& method, bool correction) {
        QStringList codes;
        for (const db::CodeName& row : bonus::coefficientChoices(*cn, {kCategory, kBasis, method}, correction))
            codes << row.code + QLatin1Char('=') + row.name;
        return codes;
    }
};

TEST_F(CoefficientInputTest, ChooserListsTheModesKindsInNumericOrder) {
    setting("11", "1", "1");
    setting("02", "1", "1");
    // By number 9 stands between 2 and 11; sorted as text it would come last.
    setting("9", "1", "1");  // stored without its leading zero: still ninth
    setting("03", "1", "2");
    setting("04", "1", "");  // empty: not "1", so a correction
    setting("05", "1", QVariant());  // Null: in neither list
    setting("06", "2", "1");
    // This row belongs to another basis and the next to another category; neither may appear in
    // the lists.
    setting("07", "1", "1", QStringLiteral("09"));
    setting("08", "1", "1", kBasis, QStringLiteral("09"));
    EXPECT_EQ(choices("1", false), (QStringList{"02=名前02", "9=名前9", "11=名前11"}));
    EXPECT_EQ(choices("1", true), (QStringList{"03=名前03", "04=名前04"}));
    EXPECT_EQ(choices("2", false), QStringList{"06=名前06"});
    EXPECT_EQ(choices("2", true), QStringList{});
}

TEST_F(CoefficientInputTest, ColumnOfThePage) {
    // Method 1 with item 3 goes by the kind, from 01 to 18, and with item 4 to 支給係数 whatever the
    // kind is. Method 2 goes by the kind alone. Kinds outside the range, an empty kind where one
    // is needed and an unknown method give no column.
    const struct {
        const char* method;
        const char* item;
        const char* kind;
        std::optional<RunColumn> column;
    } cases[] = {
        {"1", "3", "01", RunColumn{RunTable::PerPerson, "年齢係数"}},
        {"1", "3", "18", RunColumn{RunTable::PerPerson, "入力3係数"}},
        {"1", "4", "05", RunColumn{RunTable::PerPerson, "支給係数"}},  // the kind chosen earlier is not used
        {"1", "4", "", RunColumn{RunTable::PerPerson, "支給係数"}},
        {"2", "3", "05", RunColumn{RunTable::TotalAllocation, "出勤係数"}},
        {"2", "4", "05", RunColumn{RunTable::TotalAllocation, "出勤係数"}},  // the item is not consulted
        {"1", "3", "", std::nullopt},
        {"1", "3", "19", std::nullopt},
        {"1", "3", "00", std::nullopt},
        {"2", "4", "", std::nullopt},
        {"3", "3", "01", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + "/" + c.item + "/" + c.kind);
        const auto column = bonus::coefficientColumn(c.method, c.item, c.kind);
        // Stops the test on a mismatch, so that c.column is not read while empty.
        ASSERT_EQ(column.has_value(), c.column.has_value());
        if (column) {
            EXPECT_EQ(column->table, c.column->table);
            EXPECT_EQ(column->name, c.column->name);
            // Each column given must also pass the check of column names.
            EXPECT_NO_THROW(bonus::checkedColumn(*column));
        }
    }
    const auto other = bonus::otherMethodColumn({RunTable::PerPerson, QStringLiteral("役職係数")});
    ASSERT_TRUE(other);
    EXPECT_EQ(other->table, RunTable::TotalAllocation);
    EXPECT_EQ(other->name, "役職係数");
    EXPECT_EQ(bonus::otherMethodColumn({RunTable::TotalAllocation, QStringLiteral("役職係数")})->table,
              RunTable::PerPerson);
    // These two have no counterpart. 基礎額Ａ is a column of both tables, as runRows() shows, so
    // sharing a name is not enough.
    EXPECT_FALSE(bonus::otherMethodColumn({RunTable::PerPerson, QStringLiteral("支給係数")}));
    EXPECT_FALSE(bonus::otherMethodColumn({RunTable::PerPerson, QStringLiteral("基礎額Ａ")}));
}

TEST_F(CoefficientInputTest, CopyIsOfferedWhenTheOtherMethodEntersTheKind) {
    setting("04", "1", "2");  // the page's own method fills it automatically: not looked at
    setting("04", "2", "1");
    setting("04", "2", "1");  // twice: still one offer
    setting("08", "2", "2");
    setting("03", "1", "1");
    setting("05", "2", "1", QStringLiteral("09"));
    // The offer depends on the other method's setting of the same kind, basis and category. Kind
    // 03 is entered under method 1, so page 2 offers the copy; page 1 does not, as method 2 has no
    // such setting.
    const struct {
        const char* method;
        const char* kind;
        bool offered;
    } cases[] = {
        {"1", "04", true},  {"1", "08", false},  // the other method fills it automatically
        {"2", "03", true},  {"2", "04", false},  // method "1" takes 04 automatically
        {"1", "05", false},                      // another basis
        {"1", "03", false}, {"3", "04", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bonus::otherMethodEntersKind(*cn, {kCategory, kBasis, c.method}, c.kind), c.offered)
            << c.method << " " << c.kind;
    EXPECT_EQ(bonus::copyQuestion("1"), "総額配分の係数にも同じ値をコピーしますか？");
    EXPECT_EQ(bonus::copyQuestion("2"), "個人別計算の係数にも同じ値をコピーしますか？");
}

// The other table has other employees: each value goes to its own employee where there is a row.
TEST_F(CoefficientInputTest, CopyWritesByEmployeeAndPassesOverMissingRows) {
    for (const char* code : {"000001", "000002", "000003"})
        runRows(code);
    cn->exec(QStringLiteral("DELETE FROM S実行総額配分 WHERE 社員Code = '000002'"));
    // An employee known only to this table and first in order: writing by position would give him
    // the 1.5 meant for 000001.
    cn->exec(QStringLiteral("INSERT INTO S実行総額配分 (社員Code, 配分区分, 配分基準, 基準日) VALUES ('000000', ?, ?, ?)"),
             {kCategory, kBasis, perperson_testing::kBaseIso});
    const RunColumn column{RunTable::TotalAllocation, QStringLiteral("評価係数")};
    bonus::WriteRunValues(*cn, column, run(), {{"000001", 1.5}, {"000002", 2.5}, {"000003", 3.5}},
                          bonus::MissingRunRow::Skip);
    // Still the 1.0 his row was created with.
    EXPECT_EQ(runValue("S実行総額配分", "評価係数", "000000").toDouble(), 1.0);
    EXPECT_EQ(runValue("S実行総額配分", "評価係数", "000001").toDouble(), 1.5);
    EXPECT_EQ(runValue("S実行総額配分", "評価係数", "000003").toDouble(), 3.5);
    // 000000, 000001 and 000003: skipping 000002 did not create a row for him.
    EXPECT_EQ(value("SELECT count(*) FROM S実行総額配分").toInt(), 3);
    // Without Skip, an employee who has no row is an error.
    EXPECT_THROW(bonus::WriteRunValues(*cn, column, run(), {{"000002", 2.5}}), db::DbError);
}

// Both operands are rounded to whole numbers first, halves to the even one, and only then divided.
// So 2.5 by 1 is 2.000, 3.5 by 1 is 4.000, and 0.4 becomes a divisor of 0. A zero or unreadable
// divisor and an empty dividend give 0.000 instead of an error. Thousands separators are accepted
// in the input and written in the result, as in 12,345 by 5 = 2,469.000.
TEST(Keisan, QuotientToThreeDecimals) {
    const struct {
        const char* dividend;
        const char* divisor;
        const char* quotient;
    } cases[] = {
        {"12,345", "100", "123.450"}, {"2", "3", "0.667"},    {"1", "3", "0.333"},
        {"12,345", "5", "2,469.000"}, {"99999", "1", "99,999.000"}, {"1", "99999", "0.000"},
        {"0", "7", "0.000"},          {"7", "0", "0.000"},    {"0", "0", "0.000"},
        {"7", "00", "0.000"},         {"00", "00", "0.000"},  {"", "3", "0.000"},
        {"7", "x", "0.000"},          {"2.5", "1", "2.000"},  {"3.5", "1", "4.000"},  // halves to even
        {"7", "0.4", "0.000"},        // the divisor rounds to zero
    };
    for (const auto& c : cases)
        EXPECT_EQ(bonus::keisan(c.dividend, c.divisor), QString::fromUtf8(c.quotient))
            << c.dividend << " ÷ " << c.divisor;
}

}  // namespace
