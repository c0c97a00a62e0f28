/*
 * Works out from the settings whether a category and basis need evaluation grades, and which words
 * a grade can take. Two routes share the same setting conditions: evaluationNeedsOfBasis also asks
 * for the basis's method flag, while evaluationInputSetting goes by the settings alone and adds
 * the grade scale. That scale is what gradeWords turns into a word list. Nothing here writes, and
 * the setting queries bind the category before the basis.
 */
#include "bonus/settings/EvaluationSettings.h"

#include "db/CompanyConnection.h"

namespace bonus {

namespace {

// The settings that raise the three flags, for the category and basis bound twice each time.
const QString kPayByGrade = QStringLiteral(
    "SELECT 1 FROM S支給係数設定 WHERE 配分区分 = ? AND 配分基準 = ? AND 設定方法 = '3'");
// Kind '04' is 評価 in the coefficient kind table. The remaining %1 takes the calculation method, 1
// or 2, and is filled before the text goes into a larger statement.
const QString kAutomaticEvaluation = QStringLiteral(
    "SELECT 1 FROM S係数設定 WHERE 配分区分Code = ? AND 配分基準Code = ? AND 設定名称 = '04' "
    "AND 入力区分Code = '2' AND 算定方式 = '%1'");

}  // namespace

EvaluationNeeds evaluationNeedsOfBasis(db::CompanyConnection& cn, const QString& categoryCode,
                                       const QString& basisCode) {
    // A scalar subquery that yields one method flag. With no matching row it yields NULL, which
    // COALESCE turns into 0, so an unknown basis gives false flags and not an error.
    const QString basis = QStringLiteral(
        "(SELECT %1 FROM S配分基準 WHERE 配分区分 = ? AND Code = ? ORDER BY ID LIMIT 1)");
    const QVariantList key{categoryCode, basisCode};
    // Each of the three columns holds a setting query and a basis subquery, each with its own
    // category and basis: six pairs, twelve values. The 個人別計算 flag (%4) is used in two columns and
    // so needs its pair twice.
    QSqlQuery q = cn.exec(QStringLiteral("SELECT EXISTS (%1) AND COALESCE(%4, 0), EXISTS (%2) AND COALESCE(%4, 0), "
                                         "EXISTS (%3) AND COALESCE(%5, 0)")
                              .arg(kPayByGrade, kAutomaticEvaluation.arg(1), kAutomaticEvaluation.arg(2),
                                   basis.arg(QStringLiteral("個人別計算")), basis.arg(QStringLiteral("総額配分"))),
                          key + key + key + key + key + key);  // a category and basis for each "?" pair
    EvaluationNeeds needs;
    if (q.next()) {
        needs.payCoefficient = db::isTrue(q.value(0));
        needs.coefficientPerPerson = db::isTrue(q.value(1));
        needs.coefficientTotal = db::isTrue(q.value(2));
    }
    return needs;
}

EvaluationInput evaluationInputSetting(db::CompanyConnection& cn, const QString& categoryCode,
                                       const QString& basisCode) {
    const QVariantList key{categoryCode, basisCode};
    EvaluationInput input;
    // One query gives both answers: that a row exists raises the flag, and its 評語タイプ is the scale
    // for now.
    QSqlQuery pay = cn.exec(QStringLiteral("SELECT 評語タイプ FROM S支給係数設定 "
                                           "WHERE 配分区分 = ? AND 配分基準 = ? AND 設定方法 = '3' ORDER BY ID LIMIT 1"),
                            key);
    if (pay.next()) {
        input.needs.payCoefficient = true;
        input.gradeScale = db::fieldText(pay, 0);
    }
    input.needs.coefficientPerPerson =
        db::isTrue(cn.scalar(QStringLiteral("SELECT EXISTS (%1)").arg(kAutomaticEvaluation.arg(1)), key));
    input.needs.coefficientTotal =
        db::isTrue(cn.scalar(QStringLiteral("SELECT EXISTS (%1)").arg(kAutomaticEvaluation.arg(2)), key));
    // The coefficient's scale replaces the one from the pay coefficient, so when both need grades
    // the words come from S係数評価段階設定. A missing row there throws even if the pay coefficient has
    // already supplied a scale.
    if (input.needs.coefficientPerPerson || input.needs.coefficientTotal) {
        QSqlQuery scale = cn.exec(QStringLiteral("SELECT 評語タイプ FROM S係数評価段階設定 "
                                                 "WHERE 配分区分 = ? AND 配分基準 = ? ORDER BY ID LIMIT 1"),
                                  key);
        if (!scale.next())
            throw db::DbError(QStringLiteral("配分区分 %1・配分基準 %2 の評価係数の評語タイプが S係数評価段階設定 にありません。")
                                  .arg(categoryCode, basisCode));
        input.gradeScale = db::fieldText(scale, 0);
    }
    return input;
}

QStringList gradeWords(db::CompanyConnection& cn, const QString& gradeScale) {
    // ORDER BY ID keeps the words in stored order, not alphabetical order. A scale without rows
    // gives an empty list, not an error.
    QSqlQuery q = cn.exec(QStringLiteral("SELECT 評語 FROM S評価2テーブル WHERE 評語タイプ = ? ORDER BY ID"), {gradeScale});
    QStringList words;
    while (q.next())
        words << db::fieldText(q, 0);
    return words;
}

}  // namespace bonus
