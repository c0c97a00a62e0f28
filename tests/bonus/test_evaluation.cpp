#include "perperson_fixture.h"

#include "bonus/run/EvaluationTakeIn.h"
#include "bonus/settings/EvaluationSettings.h"
#include "db/DbError.h"

using bonus::EvaluationNeeds;
using bonus::RunTable;
using perperson_testing::kBaseIso;
using perperson_testing::kBasis;
using perperson_testing::kCategory;

namespace {

class EvaluationTest : public perperson_testing::RunFixture {
protected:
    // One basis of category kCategory with its two method flags ("TF": 個人別計算 only).
    void basis(const QString& code, const char* methods) {
        cn->exec(QStringLiteral("INSERT INTO S配分基準 (Code, 配分区分, 配分基準, 表示, 個人別計算, 総額配分) "
                                "VALUES (?, ?, ?, 1, ?, ?)"),
                 {code, kCategory, QStringLiteral("基準") + code, methods[0] == 'T', methods[1] == 'T'});
    }
    void payByGrade(const QString& basis, const QString& how, const QString& scale) {
        cn->exec(QStringLiteral("INSERT INTO S支給係数設定 (配分区分, 配分基準, 設定方法, 評語タイプ) VALUES (?, ?, ?, ?)"),
                 {kCategory, basis, how, scale});
    }
    void kind(const QString& basis, const QString& kindCode, const QString& method, const QString& inputKind) {
        cn->exec(QStringLiteral("INSERT INTO S係数設定 (配分区分Code, 配分基準Code, 設定名称, 算定方式, 入力区分Code) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {kCategory, basis, kindCode, method, inputKind});
    }
    void evaluationScale(const QString& basis, const QString& scale) {
        cn->exec(QStringLiteral("INSERT INTO S係数評価段階設定 (配分区分, 配分基準, 評語タイプ) VALUES (?, ?, ?)"),
                 {kCategory, basis, scale});
    }
    void result(const QString& code, const QString& date, const QString& kindCode, const QString& grade) {
        cn->exec(QStringLiteral("INSERT INTO Ｈ評価実績 (社員Code, 基準日, 分類Code, 評価) VALUES (?, ?, ?, ?)"),
                 {code, date, kindCode, grade});
    }
    QString grade(const char* table, const char* code) {
        return runValue(QString::fromUtf8(table), QStringLiteral("評価"), QString::fromUtf8(code)).toString();
    }
};

std::string flags(const EvaluationNeeds& n) {
    return std::string(n.payCoefficient ? "P" : "-") + (n.coefficientPerPerson ? "K" : "-") +
           (n.coefficientTotal ? "T" : "-");
}

// Each case is a basis of its own: its settings, its method flags, then the chooser's flags (the
// basis's methods confirm) and the page's flags (the settings alone) with the page's scale.
TEST_F(EvaluationTest, FlagsAndGradeScaleOfTheTwoRules) {
    basis("01", "TT");
    payByGrade("01", "3", "2");
    basis("02", "FT");
    payByGrade("02", "3", "2");
    basis("03", "TT");
    kind("03", "04", "1", "2");
    evaluationScale("03", "5");
    basis("04", "TF");
    kind("04", "04", "2", "2");
    evaluationScale("04", "5");
    basis("05", "TT");  // both scales: the evaluation coefficient's wins
    payByGrade("05", "3", "2");
    kind("05", "04", "1", "2");
    kind("05", "04", "2", "2");
    evaluationScale("05", "6");
    basis("06", "TT");
    kind("06", "04", "1", "1");  // entered at run time: no grades needed
    kind("06", "03", "2", "2");  // another kind
    payByGrade("06", "2", "2");  // uniform
    kind("07", "04", "2", "2");  // no S配分基準 row: the chooser finds no method
    evaluationScale("07", "5");
    const struct {
        const char* basis;
        const char* chooser;
        const char* page;
        const char* scale;
    } cases[] = {
        {"01", "P--", "P--", "2"}, {"02", "---", "P--", "2"}, {"03", "-K-", "-K-", "5"},
        {"04", "---", "--T", "5"}, {"05", "PKT", "PKT", "6"}, {"06", "---", "---", ""},
        {"07", "---", "--T", "5"}, {"99", "---", "---", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.basis);
        EXPECT_EQ(flags(bonus::evaluationNeedsOfBasis(*cn, kCategory, c.basis)), c.chooser);
        const bonus::EvaluationInput input = bonus::evaluationInputSetting(*cn, kCategory, c.basis);
        EXPECT_EQ(flags(input.needs), c.page);
        EXPECT_EQ(input.gradeScale, QString::fromUtf8(c.scale));
    }
    // A coefficient that needs grades without a scale of its own.
    basis("08", "TT");
    kind("08", "04", "1", "2");
    payByGrade("08", "3", "2");
    EXPECT_EQ(flags(bonus::evaluationNeedsOfBasis(*cn, kCategory, "08")), "PK-");
    EXPECT_THROW(bonus::evaluationInputSetting(*cn, kCategory, "08"), db::DbError);
}

TEST_F(EvaluationTest, GradeWordsInTheirStoredOrder) {
    for (const char* row : {"2|1|S", "1|1|A", "2|3|A", "2|2|B"}) {
        const QStringList f = QString::fromUtf8(row).split(QLatin1Char('|'));
        cn->exec(QStringLiteral("INSERT INTO S評価2テーブル (評語タイプ, Code, 評語) VALUES (?, ?, ?)"), {f[0], f[1], f[2]});
    }
    EXPECT_EQ(bonus::gradeWords(*cn, "2"), (QStringList{"S", "A", "B"}));
    EXPECT_TRUE(bonus::gradeWords(*cn, "").isEmpty());
}

// 000002 has a pay-rise and a later ordinary result on the date; 000009 has a result and no run
// row; 000004 has none; 000005 belongs to another basis.
TEST_F(EvaluationTest, DatesOfferedAndGradesTakenIn) {
    for (const char* code : {"000001", "000002", "000003", "000004"})
        runRows(code);
    runRows("000005", 50000, QStringLiteral("09"));
    cn->exec(QStringLiteral("UPDATE S実行個人別計算 SET 評価 = 'Z'"));
    cn->exec(QStringLiteral("DELETE FROM S実行総額配分 WHERE 社員Code = '000001'"));
    result("000001", "2024-03-31", "01", "A");
    result("000002", "2024-03-31", "03", "B");
    result("000002", "2024-03-31", "02", "C");
    result("000009", "2024-03-31", "01", "S");
    result("000005", "2024-03-31", "01", "D");
    result("000003", "2024-05-31", "03", "B");  // a date of pay-rise results only
    result("000003", kBaseIso, "01", "B");       // the base date itself
    result("000004", "2023-12-31", "01", "E");

    EXPECT_EQ(bonus::evaluationResultDates(*cn, QDate(2024, 6, 30)),
              (QList<QDate>{QDate(2023, 12, 31), QDate(2024, 3, 31)}));
    EXPECT_EQ(bonus::evaluationResultDates(*cn, QDate(2023, 12, 31)), QList<QDate>{});

    EXPECT_EQ(bonus::TakeInEvaluationResults(*cn, RunTable::PerPerson, run(), QDate(2024, 3, 31)), 2);
    EXPECT_EQ(grade("S実行個人別計算", "000001"), "A");
    EXPECT_EQ(grade("S実行個人別計算", "000002"), "C");  // the last stored
    EXPECT_EQ(grade("S実行個人別計算", "000003"), "Z");
    EXPECT_EQ(grade("S実行個人別計算", "000004"), "Z");
    EXPECT_EQ(grade("S実行個人別計算", "000005"), "Z");
    EXPECT_EQ(grade("S実行総額配分", "000002"), "");

    // The other table, with other employees.
    EXPECT_EQ(bonus::TakeInEvaluationResults(*cn, RunTable::TotalAllocation, run(), QDate(2024, 3, 31)), 1);
    EXPECT_EQ(grade("S実行総額配分", "000002"), "C");
    EXPECT_EQ(bonus::TakeInEvaluationResults(*cn, RunTable::TotalAllocation, run(), QDate(2024, 4, 1)), 0);
    EXPECT_THROW(bonus::TakeInEvaluationResults(*cn, RunTable::Assignment, run(), QDate(2024, 3, 31)), db::DbError);
}

}  // namespace
