/*
 * Checks how the automatic input turns an employee's values into coefficients: age, service and
 * codes through the coefficient tables, the run row's 評価 through the grade tables, and the pay
 * coefficient through its own settings. The table-driven tests first set the run column to 1.5, a
 * value no row or setting offers, so 1.5 afterwards means the column was left alone. Each case has
 * its own basis and employee, because the rows of earlier cases stay in the database until the
 * test ends. Value and mark are checked separately, since a run can leave both untouched or mark a
 * value as not found.
 */
#include "AutoInputFixture.h"

#include <vector>

namespace {

using namespace auto_testing;
using Coefficients = AutoInputFixture;

// How the case's kind is set in S係数設定 for method "1".
enum class Setting { AutomaticA, AutomaticB, RunTime, Twice, Neither };

// A row of the coefficient table that belongs to the case's kind. The key is a variant because
// ages and years of service are given as numbers and codes as text, where "03" and "3" count as
// the same key.
struct Row {
    QVariant key;
    QVariant value;
    bool otherBasis = false;  // the row belongs to another basis of the category
};

// The kind number selects three things at once: the field that withValue fills, the table that
// receives the rows and the run column that is checked.
struct Case {
    const char* name;
    int kind;
    QVariant value;  // the employee's snapshot value or free code of the kind
    std::vector<Row> rows;
    Setting setting;
    double expected;  // the run column afterwards; it held 1.5 before
    QString mark;     // null: none written
};

// Builds an employee who differs from the defaults of Person only in the field the kind looks at.
// A kind without such a field, for example 4, which works on the run row's grade, fails the test
// but still returns the default employee.
Person withValue(const QString& code, int kind, const QVariant& value) {
    Person p{code};
    switch (kind) {
    case 1: p.age = value; break;
    case 2: p.service = value; break;
    case 3: p.grade = value; break;
    case 6: p.employeeClass = value; break;
    case 7: p.department = value; break;
    case 8: p.post = value; break;
    case 9: p.job = value; break;
    case 10: p.course = value; break;
    case 11:
    case 12:
    case 13:
    case 14:
    // Kinds 11 to 15 map to the array positions 0 to 4, so kind 13 fills freeItems[2], which is
    // 自由3.
    case 15: p.freeItems[std::size_t(kind - 11)] = value; break;
    default: ADD_FAILURE() << "no value for kind " << kind;
    }
    return p;
}

// Keys are compared as whole numbers: grade "3" finds "03", and the rows "02" and "2" are the same
// key, of which the first decides and gives 0.8 instead of 0.7. A value that is looked up without
// success is marked × and keeps 1.5, while a kind that is not automatic gets no mark at all.
TEST_F(Coefficients, ValueAgainstCoefficientRowsByCase) {
    const std::vector<Row> codes = {{"01", 0.9}, {"03", 1.03}, {"05", 1.05}};
    const std::vector<Row> ages = {{30, 1.1}, {40, 1.2}, {50, 1.3}};
    const QString null;
    const Case cases[] = {
        {"age found", 1, 40, ages, Setting::AutomaticA, 1.2, kFound},
        {"age not found keeps the value", 1, 41, ages, Setting::AutomaticA, 1.5, kNotFound},
        {"service 0", 2, 0, {{1, 1.1}, {0, 0.9}}, Setting::AutomaticA, 0.9, kFound},
        {"grade 3 finds key 03", 3, "3", {{"03", 1.05}}, Setting::AutomaticA, 1.05, kFound},
        {"grade 03 finds key 3", 3, "03", {{"3", 1.06}}, Setting::AutomaticA, 1.06, kFound},
        {"an empty code is not looked up", 8, "", {{"1", 1.4}}, Setting::AutomaticA, 1.5, kNotFound},
        {"a null code is not looked up", 8, QVariant(), {{"1", 1.4}}, Setting::AutomaticA, 1.5, kNotFound},
        {"the first row of a key decides", 6, "02", {{"02", 0.8}, {"2", 0.7}}, Setting::AutomaticA, 0.8, kFound},
        {"first in ascending key order", 7, "5", {{"9", 2.0}, {"5", 1.1}, {"1", 0.5}}, Setting::AutomaticA, 1.1, kFound},
        {"coefficient 0 is copied", 9, "2", {{"2", 0.0}}, Setting::AutomaticA, 0.0, kFound},
        {"a large coefficient is copied", 10, "1", {{"1", 1234.5678}}, Setting::AutomaticA, 1234.5678, kFound},
        {"rows of another basis only", 7, "1", {{"1", 1.3, true}}, Setting::AutomaticA, 1.5, kNotFound},
        {"set for base amount B only", 3, "4", {{"4", 1.2}}, Setting::AutomaticB, 1.2, kFound},
        {"entered at run time", 1, 40, ages, Setting::RunTime, 1.5, null},
        {"two settings fill nothing", 1, 40, ages, Setting::Twice, 1.5, null},
        {"set for neither base amount", 1, 40, ages, Setting::Neither, 1.5, null},
        {"free code found", 11, "03", codes, Setting::AutomaticA, 1.03, kFound},
        {"free code not found keeps the value", 12, "04", codes, Setting::AutomaticA, 1.5, kNotFound},
        {"an empty free code", 13, "", codes, Setting::AutomaticA, 1.5, kNotFound},
        {"a null free code", 14, QVariant(), codes, Setting::AutomaticA, 1.5, kNotFound},
        {"free code 3 finds key 03", 15, "3", codes, Setting::AutomaticA, 1.03, kFound},
        {"a free item for base amount B only", 12, "05", codes, Setting::AutomaticB, 1.05, kFound},
        {"a free item entered at run time", 11, "01", codes, Setting::RunTime, 1.5, null},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString basis = QString::number(++n);
        const QString code = QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
        const bonus::CoefficientKind& kind = bonus::coefficientKind(c.kind);
        member(basis, withValue(code, c.kind, c.value));
        // A fresh run row holds 1.0, which could be taken for a real coefficient, so the column is
        // moved to 1.5 before the run.
        setRunValue("1", kind.run(), code, 1.5);
        switch (c.setting) {
        case Setting::AutomaticA: kindSetting(basis, "1", kind.code(), true, false); break;
        case Setting::AutomaticB: kindSetting(basis, "1", kind.code(), false, true); break;
        // Both base amounts are switched on here, so the input kind "1" is the only reason for the
        // column to stay unfilled.
        case Setting::RunTime: kindSetting(basis, "1", kind.code(), true, true, "1"); break;
        case Setting::Twice:
            // The same setting goes in two times with the default arguments, automatic and for
            // base amount A; either row alone would fill the column.
            kindSetting(basis, "1", kind.code());
            kindSetting(basis, "1", kind.code());
            break;
        case Setting::Neither: kindSetting(basis, "1", kind.code(), false, false); break;
        }
        // Basis "99" lies beyond the numbers the cases count up to, so these rows never belong to
        // a case that runs.
        for (const Row& r : c.rows)
            coefficientRow(c.kind, r.otherBasis ? QStringLiteral("99") : basis, r.key, r.value);

        autoInput(basis);
        EXPECT_DOUBLE_EQ(runValue("1", kind.run(), code).toDouble(), c.expected) << c.name;
        EXPECT_EQ(mark(kind.run(), code), c.mark) << c.name;
        // The employee also has a row in the method "2" table, which a method "1" run must leave
        // at its initial 1.0.
        EXPECT_DOUBLE_EQ(runValue("2", kind.run(), code).toDouble(), 1.0) << c.name;
    }
}

// The four employees share one run, so a hit or miss of one must not carry over to the next.
// Employee "000004" also shows that kinds are judged apart: post "2" gives 1.25 with ○, while age
// 33 finds no row and gets × in its own column.
TEST_F(Coefficients, EveryEmployeeIsDecidedAlone) {
    // Posts "2", none and "7" with a row for "2" only; a fourth employee's age has no row.
    member("1", {"000001", 40, 10, "3", "01", "1", "2"});
    // The values follow the field order of Person, so the last one is the post; moving a field
    // there would silently change what these lines set.
    member("1", {"000002", 40, 10, "3", "01", "1", ""});
    member("1", {"000003", 40, 10, "3", "01", "1", "7"});
    member("1", {"000004", 33, 10, "3", "01", "1", "2"});
    kindSetting("1", "2", "08", true, true);
    // Age is set for base amount B only, which is enough for the column to be filled.
    kindSetting("1", "2", "01", false, true);
    coefficientRow(8, "1", "2", 1.25);
    coefficientRow(1, "1", 40, 1.1);

    autoInput("1", "2");
    const QString marks[] = {mark("役職係数", "000001"), mark("役職係数", "000002"), mark("役職係数", "000003"),
                             mark("役職係数", "000004")};
    EXPECT_EQ(QStringList(std::begin(marks), std::end(marks)), QStringList({kFound, kNotFound, kNotFound, kFound}));
    EXPECT_DOUBLE_EQ(runValue("2", "役職係数", "000004").toDouble(), 1.25);
    // Post "7" has no row, so the initial 1.0 remains; only the mark tells this apart from a
    // coefficient of 1.0 that was found.
    EXPECT_DOUBLE_EQ(runValue("2", "役職係数", "000003").toDouble(), 1.0);
    EXPECT_EQ(mark("年齢係数", "000004"), kNotFound);
    EXPECT_DOUBLE_EQ(runValue("2", "年齢係数", "000001").toDouble(), 1.1);
    // Method "1" rows are not touched by a method "2" run.
    EXPECT_DOUBLE_EQ(runValue("1", "役職係数", "000001").toDouble(), 1.0);
}

// A row that goes unchanged into both grade tables, S係数評価 and S支給係数評価あり.
struct Grade {
    QVariant order;  // 評価Code
    QVariant grade;
    QVariant value;
};

// One expected value and one mark serve both columns, because the two lookups follow the same
// matching rules.
struct GradeCase {
    const char* name;
    QVariant grade;  // the run row's 評価
    std::vector<Grade> rows;
    double expected;  // 評価係数 and 支給係数 afterwards; both held 1.5 before
    QString mark;
};

// Grades are compared as exact text, so "A" matches neither "a" nor the full-width "Ａ". Among
// several matching rows the last by numeric 評価Code wins: 10 comes after 2 and gives 1.1, while
// text order would put "2" last and give 0.9. An employee without a grade matches a row with an
// empty 評価, but not one where it is NULL.
TEST_F(Coefficients, GradeAgainstGradeRowsByCase) {
    const std::vector<Grade> ab = {{"1", "A", 1.2}, {"2", "B", 1.1}};
    const GradeCase cases[] = {
        {"grade A", "A", ab, 1.2, kFound},
        {"grade Z matches no row", "Z", ab, 1.5, kNotFound},
        {"grade B", "B", ab, 1.1, kFound},
        {"the comparison is exact", "A", {{"1", "a", 1.3}, {"2", "Ａ", 1.4}}, 1.5, kNotFound},
        {"no grade matches an empty row", "", {{"1", QVariant(), 1.3}, {"2", "", 0.8}}, 0.8, kFound},
        {"a missing grade matches an empty row", QVariant(), {{"1", "", 0.7}}, 0.7, kFound},
        {"no grade matches no null row", "", {{"1", QVariant(), 1.3}}, 1.5, kNotFound},
        {"the last in numeric order of 評価Code", "S", {{"10", "S", 1.1}, {"2", "S", 0.9}}, 1.1, kFound},
        {"rows of another basis only", "A", {}, 1.5, kNotFound},
    };
    int n = 0;
    for (const GradeCase& c : cases) {
        const QString basis = QString::number(++n);
        const QString code = QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
        member(basis, {code});
        setRunValue("1", "評価", code, c.grade);
        setRunValue("1", "評価係数", code, 1.5);
        setRunValue("1", "支給係数", code, 1.5);
        kindSetting(basis, "1", "04");
        paySetting(basis, "3");
        // A row with the employee's own grade under another basis acts as a decoy: a lookup that
        // ignored the basis could pick up 2.0.
        gradeRow("S係数評価", "99", "1", c.grade, 2.0);
        gradeRow("S支給係数評価あり", "99", "1", c.grade, 2.0);
        for (const Grade& g : c.rows) {
            gradeRow("S係数評価", basis, g.order, g.grade, g.value);
            gradeRow("S支給係数評価あり", basis, g.order, g.grade, g.value);
        }

        const bonus::AutoInputOutcome outcome = autoInput(basis);
        for (const char* column : {"評価係数", "支給係数"}) {
            EXPECT_DOUBLE_EQ(runValue("1", column, code).toDouble(), c.expected) << c.name << " " << column;
            EXPECT_EQ(mark(column, code), c.mark) << c.name << " " << column;
        }
        // The flag follows the setting and not the result, so it is expected even where no grade
        // matches.
        EXPECT_TRUE(outcome.flags[bonus::ItemProducedFlags::PayCoefficient]) << c.name;
    }
}

// A single uniform setting goes before the grades, so 1.1 is written although grade A would give
// 1.3. Two uniform settings apply none, and a uniform 0 is written but marked ×.
TEST_F(Coefficients, PayCoefficientBySettingCase) {
    // Hides the enum of the same name inside this test.
    struct Setting {
        const char* how;
        QVariant uniform;
    };
    struct Case {
        const char* name;
        std::vector<Setting> settings;
        QString method;
        double expected;  // 支給係数 afterwards; it held 1.5 and the employee's grade is A (1.3)
        QString mark;
        bool flag;
    };
    const QString null;
    const Case cases[] = {
        {"uniform 1.2", {{"2", 1.2}}, "1", 1.2, kFound, true},
        {"uniform 0 is written", {{"2", 0}}, "1", 0, kNotFound, true},
        {"a missing uniform value writes nothing", {{"2", QVariant()}}, "1", 1.5, kNotFound, true},
        {"the uniform value wins over the grades", {{"3", {}}, {"2", 1.1}}, "1", 1.1, kFound, true},
        {"by grade", {{"3", {}}}, "1", 1.3, kFound, true},
        {"entered at run time", {{"1", {}}}, "1", 1.5, null, false},
        {"two uniform settings apply none", {{"2", 1.2}, {"2", 1.4}}, "1", 1.5, null, false},
        {"no pay coefficient for 総額配分", {{"2", 1.2}, {"3", {}}}, "2", 1.5, null, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString basis = QString::number(++n);
        const QString code = QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
        member(basis, {code});
        setRunValue("1", "評価", code, "A");
        setRunValue("1", "支給係数", code, 1.5);
        // The grade row is there in every case, so a lookup by grade that should not happen would
        // show as 1.3.
        gradeRow("S支給係数評価あり", basis, "1", "A", 1.3);
        for (const Setting& s : c.settings)
            paySetting(basis, QString::fromLatin1(s.how), s.uniform);

        const bonus::AutoInputOutcome outcome = autoInput(basis, c.method);
        // The column is read from the method "1" table in the method "2" case too, where it must
        // keep its 1.5.
        EXPECT_DOUBLE_EQ(runValue("1", "支給係数", code).toDouble(), c.expected) << c.name;
        EXPECT_EQ(mark("支給係数", code), c.mark) << c.name;
        EXPECT_EQ(outcome.flags[bonus::ItemProducedFlags::PayCoefficient], c.flag) << c.name;
    }
}

}  // namespace
