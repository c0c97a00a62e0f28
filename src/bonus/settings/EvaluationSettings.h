#pragma once

#include <QString>
#include <QStringList>

namespace db {
class CompanyConnection;
}

// Whether the settings of a category and basis need evaluation grades (評価), and which grade
// words a grade is chosen from.
namespace bonus {

// The three evaluation-needed flags, under the names the screens keep them by.
struct EvaluationNeeds {
    bool payCoefficient = false;        // NeedEvalPayCoefficient: the pay coefficient is set by grade
    bool coefficientPerPerson = false;  // NeedEvalCoefficientPerPerson: kind "04" filled automatically, 個人別計算
    bool coefficientTotal = false;      // NeedEvalCoefficientTotal: the same for 総額配分

    bool any() const { return payCoefficient || coefficientPerPerson || coefficientTotal; }
    // The grades of S実行個人別計算 are needed (the first two flags).
    bool perPersonGrades() const { return payCoefficient || coefficientPerPerson; }
    bool operator==(const EvaluationNeeds&) const = default;
};

// The flags of the evaluation take-in: a setting (S支給係数設定 設定方法 "3"; S係数設定 kind "04" with
// 入力区分Code "2" under 算定方式 "1" or "2") that the basis's own method flag (S配分基準, its first
// row: 個人別計算 for the first two, 総額配分 for the third) confirms.
EvaluationNeeds evaluationNeedsOfBasis(db::CompanyConnection& connection, const QString& categoryCode,
                                       const QString& basisCode);

// What the grade input works on: the flags by the settings alone, without the basis's method
// flags, and the grade scale (評語タイプ) its boxes offer: that of S係数評価段階設定 (its first row)
// when a coefficient flag is set, else that of the pay-coefficient setting (its first row by
// grade), empty without any. Throws DbError when a coefficient needs grades and the category and
// basis have no S係数評価段階設定 row.
struct EvaluationInput {
    EvaluationNeeds needs;
    QString gradeScale;
};
EvaluationInput evaluationInputSetting(db::CompanyConnection& connection, const QString& categoryCode,
                                       const QString& basisCode);

// The grade words (評語) of a scale in S評価2テーブル, in the table's stored order.
QStringList gradeWords(db::CompanyConnection& connection, const QString& gradeScale);

}  // namespace bonus
