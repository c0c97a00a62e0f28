/*
 * Checks how the pay-coefficient panel is prepared for a run, and how values corrected in it pass
 * through a calculation and come back. Preparation reads the setting of the run's basis, its
 * grades and the values stored for the run date, and returns a panel, messages and whether
 * calculating is offered. The first test compares these for a table of settings; the last one
 * edits the returned panel, hands it to calculate and prepares again, so that what a calculation
 * stores is what the next preparation reads.
 */
#include "CalcFixture.h"

#include <gtest/gtest.h>

namespace {

using PayPanel = CalcFixture;

// The panel as text: "closed" or "open", then "U reg/corr" for the uniform row and "G code reg/corr"
// for each grade row.
QString describe(const bonus::PayCoefficientPanel& p) {
    QStringList parts{p.open ? "open" : "closed"};
    // The default number format would show 1.23456 in full, so an expected 1.235 means that the
    // panel itself holds the rounded value. Whole numbers lose their decimals: 1.0 prints as 1.
    if (p.uniform)
        parts << QStringLiteral("U %1/%2").arg(p.uniform->registered).arg(p.uniform->corrected);
    for (const bonus::PanelGradeRow& g : p.grades)
        parts << QStringLiteral("%1%2 %3/%4").arg(g.grade, g.gradeCode).arg(g.registered).arg(g.corrected);
    return parts.join(", ");
}

struct Grade {
    const char* grade;
    double coefficient;
    const char* code;
};

TEST_F(PayPanel, PreparationFromTheSettingAndTheRunsLastValues) {
    const char* const twice = "評価係数を設定する場合は、支給係数の設定方法に\n「評価別係数」を選ばないでください。\n"
                              "このまま計算すると評価を２重に乗じてしまいます。";
    const std::vector<Grade> five = {{"S", 1.5, "1"}, {"A", 1.2, "2"}, {"B", 1, "3"}, {"C", 0.85, "4"}, {"D", 0.7, "5"}};
    struct Case {
        const char* name;
        const char* method;  // 設定方法; nullptr: no S支給係数設定 row
        double uniform;
        std::vector<Grade> grades;   // S支給係数評価あり
        QVariant storedUniform;      // the run's Sshikyuukeisuu row
        std::vector<Grade> stored;   // the run's SshikyuukeisuuHA rows
        int evaluationSettings;      // S係数設定 rows of kind 04, method 1
        int evaluationGrades;        // S係数評価 rows
        const char* messages;        // joined by "|"
        core::MsgIcon icon;
        bool showCalculate;
        const char* panel;
    };
    const core::MsgIcon none = core::MsgIcon::None, info = core::MsgIcon::Information, stop = core::MsgIcon::Critical;
    const Case cases[] = {
        {"entered at run time", "1", 1, {}, {}, {}, 0, 0, "支給係数は実行時入力です。\nシミュレーションは行いません。", info,
         true, "closed"},
        {"uniform, first time", "2", 1.2, {}, {}, {}, 0, 0, "", none, true, "open, U 1.2/1.2"},
        {"uniform after a run with 1.5", "2", 1.2, {}, 1.5, {}, 0, 0, "", none, true, "open, U 1.2/1.5"},
        {"uniform shown to three decimals", "2", 1.23456, {}, {}, {}, 0, 0, "", none, true, "open, U 1.235/1.235"},
        {"five grades, nothing stored", "3", 1, five, {}, {}, 0, 0, "", none, true,
         "open, S1 1.5/1.5, A2 1.2/1.2, B3 1/1, C4 0.85/0.85, D5 0.7/0.7"},
        // Stored S and A and a grade gone since; B is new: matched by code, not by position.
        {"stored values after the grades changed", "3", 1, {{"S", 1.5, "1"}, {"A", 1.2, "2"}, {"B", 1, "3"}}, {},
         {{"S", 1.6, "1"}, {"X", 9, "7"}, {"A", 1.3, "2"}}, 0, 0, "", none, true, "open, S1 1.5/1.6, A2 1.2/1.3, B3 1/1"},
        {"a single stored value is not taken", "3", 1, five, {}, {{"S", 1.6, "1"}}, 0, 0, "", none, true,
         "open, S1 1.5/1.5, A2 1.2/1.2, B3 1/1, C4 0.85/0.85, D5 0.7/0.7"},
        {"one grade row", "3", 1, {{"S", 1.5, "1"}}, {}, {}, 0, 0, "", none, true, "open"},
        {"by grade with the evaluation coefficient", "3", 1, five, {}, {}, 1, 2, twice, stop, true, "closed"},
        {"uniform with the evaluation coefficient", "2", 1.1, {}, {}, {}, 1, 2, "", none, true, "open, U 1.1/1.1"},
        {"evaluation coefficient with one grade", "2", 1, {}, {}, {}, 1, 1, "評価係数が未設定です。", stop, false, "closed"},
        {"evaluation coefficient set twice", "2", 1, {}, {}, {}, 2, 5, "", none, false, "closed"},
        {"no setting", nullptr, 1, {}, {}, {}, 0, 0, "支給係数が未設定です。", stop, false, "closed"},
        {"an unknown method", "4", 1, {}, {}, {}, 0, 0, "", none, false, "closed"},
    };
    int code = 10;
    for (const Case& c : cases) {
        // Each case gets a basis code of its own, from 11 on, so the rows of earlier cases can
        // stay in the tables without mixing in.
        const QString b = QString::number(++code);
        basis("01", b, c.name, "TFFF");
        const QVariantList key{"01", b};
        if (c.method)
            cn->exec("INSERT INTO S支給係数設定 (配分区分, 配分基準, 設定方法, 評語タイプ, 一律係数) VALUES (?, ?, ?, '1', ?)",
                     key + QVariantList{c.method, c.uniform});
        for (const Grade& g : c.grades)
            cn->exec("INSERT INTO S支給係数評価あり (配分区分, 配分基準, 評価, 支給係数, 評価Code) VALUES (?, ?, ?, ?, ?)",
                     key + QVariantList{g.grade, g.coefficient, g.code});
        if (c.storedUniform.isValid())
            cn->exec("INSERT INTO Sshikyuukeisuu (配分区分, 配分基準, 設定方法, 一律係数, 基準日) VALUES (?, ?, '2', ?, ?)",
                     key + QVariantList{c.storedUniform, kDate});
        // With S 1.6, X 9 and A 1.3 stored, S and A take their stored values, X is dropped and B
        // keeps its registered 1. A lone stored row is ignored.
        for (const Grade& g : c.stored)
            cn->exec("INSERT INTO SshikyuukeisuuHA (配分区分, 配分基準, 評価, 支給係数, 評価Code, 基準日) VALUES (?, ?, ?, ?, ?, ?)",
                     key + QVariantList{g.grade, g.coefficient, g.code, kDate});
        // Two rows make the case "set twice", which expects no message but no calculation either.
        // With one row, two grades are accepted and a single grade is refused.
        for (int i = 0; i < c.evaluationSettings; ++i)
            cn->exec("INSERT INTO S係数設定 (配分区分Code, 配分基準Code, 設定名称, 算定方式, 係数) VALUES (?, ?, '04', '1', '評価')", key);
        for (int i = 0; i < c.evaluationGrades; ++i)
            cn->exec("INSERT INTO S係数評価 (配分区分, 配分基準, 評価, 係数値, 評価Code) VALUES (?, ?, 'A', 1, ?)",
                     key + QVariantList{i + 1});

        const bonus::PanelPreparation p = bonus::preparePayCoefficientPanel(*cn, run(b));
        QStringList texts;
        // Without messages the loop body does not run, so the icon given for such a case is not
        // compared.
        for (const core::Message& m : p.messages) {
            texts << m.text;
            EXPECT_EQ(m.title, "確認") << c.name;
            EXPECT_EQ(m.icon, c.icon) << c.name;
        }
        EXPECT_EQ(texts.join("|"), QString::fromUtf8(c.messages)) << c.name;
        EXPECT_EQ(p.showCalculate, c.showCalculate) << c.name;
        EXPECT_EQ(describe(p.panel), QString::fromUtf8(c.panel)) << c.name;
    }
}

TEST_F(PayPanel, MoreThanNineGradesCannotBeShown) {
    for (int g = 1; g <= 10; ++g)
        payGrade(QStringLiteral("G%1").arg(g), 1, QString::number(g));
    // The fixture starts basis 01 as uniform, method 2; the panel by grade needs method 3.
    cn->exec("UPDATE S支給係数設定 SET 設定方法 = '3'");
    try {
        bonus::preparePayCoefficientPanel(*cn, run());
        // If nothing is thrown, FAIL records the failure and leaves the test, so the catch block
        // is reached only by an error from preparation.
        FAIL() << "no error";
    } catch (const core::Error& e) {
        EXPECT_EQ(e.description(), "評価別の支給係数は9件までです（10件あります）。");
    }
}

TEST_F(PayPanel, TheValuesUsedComeBackAtTheNextPreparation) {
    coefficient("01", "01", "1", "01", "1", true, false);
    member("000001", "佐藤 太郎", {{"基礎額Ａ", 10000}, {"支給係数", 2}});
    cn->exec("UPDATE S支給係数設定 SET 一律係数 = 2");
    bonus::PanelPreparation p = bonus::preparePayCoefficientPanel(*cn, run());
    ASSERT_TRUE(p.panel.uniform);
    p.panel.uniform->corrected = 3;
    ASSERT_EQ(calculate({run(), bonus::PerPerson, {}, {}, p.panel}), "");
    EXPECT_EQ(number("S実行個人別計算決定", "支給係数", "000001"), 3);  // run value 2 × 3 ÷ 2
    // The setting still registers 2; the 3 comes from the values the calculation stored for this
    // date.
    EXPECT_EQ(describe(bonus::preparePayCoefficientPanel(*cn, run()).panel), "open, U 2/3");

    // By grade: A registered 0.5, corrected 1.0, run value 1.1 → 2.2.
    cn->exec("UPDATE S支給係数設定 SET 設定方法 = '3'");
    // Grade A in the run row picks the panel's A row. Here 1.1 × 1.0 ÷ 0.5 = 2.2 differs from the
    // corrected value itself, whereas in the uniform part above both give 3.
    cn->exec("UPDATE S実行個人別計算 SET 評価 = 'A', 支給係数 = 1.1");
    // Two grades are needed, because a single grade row gives an open panel without rows.
    payGrade("S", 1.5, "1");
    payGrade("A", 0.5, "2");
    // The panel held so far is the uniform one, so it is prepared anew after the change of method.
    // Its rows come as S, A, which puts A at index 1.
    p = bonus::preparePayCoefficientPanel(*cn, run());
    ASSERT_EQ(p.panel.grades.size(), 2u);
    p.panel.grades[1].corrected = 1.0;
    ASSERT_EQ(calculate({run(), bonus::PerPerson, {}, {}, p.panel}), "");
    EXPECT_DOUBLE_EQ(number("S実行個人別計算決定", "支給係数", "000001"), 2.2);
    // S was not corrected but must be stored too: a lone stored row would be ignored, and A would
    // show 0.5/0.5.
    EXPECT_EQ(describe(bonus::preparePayCoefficientPanel(*cn, run()).panel), "open, S1 1.5/1.5, A2 0.5/1");
}

}  // namespace
