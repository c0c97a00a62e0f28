/*
 * Fills the pay-coefficient panel from the settings and the values stored last time, applies its
 * corrections to one employee's coefficient, and stores what was used. Both decidedPayCoefficient
 * and writePaySnapshot ask mode() which rows count, so the calculation and its snapshot follow the
 * same choice. The snapshot tables close the circle: what writePaySnapshot stores for a run is
 * what preparePayCoefficientPanel offers as corrected values the next time.
 */
#include "bonus/calc/PayCoefficientPanel.h"

#include "bonus/calc/CalculationError.h"
#include "db/CompanyConnection.h"

#include "core/Numbers.h"

#include <QHash>
#include <QSqlQuery>

namespace bonus {

// A closed panel gives RunValues even if rows are still filled, and so does an open one without
// rows. Mode::Uniform guarantees that uniform holds a value, which the callers rely on when they
// dereference it.
PayCoefficientPanel::Mode PayCoefficientPanel::mode() const {
    if (open && uniform)
        return Mode::Uniform;
    if (open && !grades.empty())
        return Mode::ByGrade;
    return Mode::RunValues;
}

namespace {

// Dividing doubles by 0 would give infinity or no number instead of an error, so the zero is
// refused first, with the row's label in the message.
double ratio(double corrected, double registered, const QString& row) {
    if (registered == 0)
        throw CalculationError(QStringLiteral("%1の支給係数の登録値が 0 のため計算できません。").arg(row));
    return corrected / registered;
}

core::Message confirmation(const QString& text, core::MsgIcon icon = core::MsgIcon::Critical) {
    return {text, QStringLiteral("確認"), icon};
}

// A coefficient as the panel shows it ("##,##0.000") and reads it back.
double shown(const QVariant& value, const QString& item) {
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (value.isNull() || !ok)
        throw core::Error(QStringLiteral("%1に数値がありません。").arg(item));
    // Formatting and reading back rounds to three decimals: 1.23456 becomes 1.235. A registered
    // 0.0004 becomes 0, which ratio refuses later.
    return core::parseNumber(core::formatNumber(v, 3)).value_or(v);
}

}  // namespace

PanelPreparation preparePayCoefficientPanel(db::CompanyConnection& cn, const AllocationRun& run) {
    PanelPreparation result;  // rows emptied, the panel closed
    const QVariantList basis{run.categoryCode, run.basisCode};
    const QVariantList key = run.bound();

    QStringList evaluation;
    QSqlQuery eval = cn.exec(QStringLiteral("SELECT 係数 FROM S係数設定 WHERE 配分区分Code = ? AND 配分基準Code = ? "
                                            "AND 設定名称 = '04' AND 算定方式 = '1'"),
                             basis);
    while (eval.next())
        evaluation << db::fieldText(eval, 0);
    if (evaluation.size() >= 2)
        return result;
    // True means exactly one element, so evaluation[0] may be read in the branches below.
    const bool evaluationInUse = evaluation.size() == 1;
    if (evaluationInUse &&
        cn.scalar(QStringLiteral("SELECT COUNT(*) FROM S係数評価 WHERE 配分区分 = ? AND 配分基準 = ?"), basis).toInt() < 2) {
        result.messages.push_back(confirmation(evaluation[0] + QStringLiteral("係数が未設定です。")));
        return result;
    }

    QSqlQuery setting = cn.exec(QStringLiteral("SELECT 設定方法, 評語タイプ, 一律係数 FROM S支給係数設定 "
                                               "WHERE 配分区分 = ? AND 配分基準 = ? ORDER BY ID LIMIT 1"),
                                basis);
    if (!setting.next()) {
        result.messages.push_back(confirmation(QStringLiteral("支給係数が未設定です。")));
        return result;
    }
    const QString method = db::fieldText(setting, 0);
    result.panel.gradeScale = db::fieldText(setting, 1);
    if (method == QLatin1String("1")) {
        result.messages.push_back(confirmation(QStringLiteral("支給係数は実行時入力です。\nシミュレーションは行いません。"),
                                               core::MsgIcon::Information));
        // The panel stays closed here, so mode() gives RunValues and a calculation takes the run
        // rows' coefficients unchanged.
        result.showCalculate = true;
        return result;
    }
    // Must be tested before the general "3" branch below, which would open the panel with the
    // grade rows.
    if (method == QLatin1String("3") && evaluationInUse) {
        result.messages.push_back(confirmation(evaluation[0] + QStringLiteral("係数を設定する場合は、支給係数の設定方法に\n"
                                                                               "「評価別係数」を選ばないでください。\n"
                                                                               "このまま計算すると評価を２重に乗じてしまいます。")));
        result.showCalculate = true;
        return result;
    }
    if (method == QLatin1String("2")) {
        PanelUniformRow row;
        row.registered = shown(setting.value(2), QStringLiteral("支給係数の一律係数"));
        const QVariant stored = cn.scalar(QStringLiteral("SELECT 一律係数 FROM Sshikyuukeisuu "
                                                         "WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ? ORDER BY ID LIMIT 1"),
                                          key);
        // Starting at the registered value makes the ratio 1, so an untouched panel leaves the run
        // values as they are.
        row.corrected = stored.isNull() ? row.registered : shown(stored, QStringLiteral("前回の一律係数"));
        result.panel.uniform = row;
    } else if (method == QLatin1String("3")) {
        // The run's last corrected values by grade code; a grade without one starts at its registered value.
        QHash<QString, QVariant> stored;
        QSqlQuery last = cn.exec(QStringLiteral("SELECT 評価Code, 支給係数 FROM SshikyuukeisuuHA "
                                                "WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ? ORDER BY ID"),
                                 key);
        int storedRows = 0;
        while (last.next()) {
            ++storedRows;
            // The first row by ID wins for a grade code stored twice, though storedRows counts
            // both.
            if (!stored.contains(db::fieldText(last, 0)))
                stored.insert(db::fieldText(last, 0), last.value(1));
        }
        // Codes are ordered as numbers, so "2" comes before "10"; as text they would be the other
        // way round.
        QSqlQuery grades = cn.exec(QStringLiteral("SELECT 評価, 支給係数, 評価Code FROM S支給係数評価あり "
                                                  "WHERE 配分区分 = ? AND 配分基準 = ? "
                                                  "ORDER BY CAST(評価Code AS INTEGER), ID"),
                                   basis);
        std::vector<PanelGradeRow> rows;
        while (grades.next()) {
            PanelGradeRow row;
            row.grade = db::fieldText(grades, 0);
            row.gradeCode = db::fieldText(grades, 2);
            row.registered = shown(grades.value(1), QStringLiteral("評価「%1」の支給係数").arg(row.grade));
            const auto found = stored.constFind(row.gradeCode);
            // With fewer than two stored rows, every grade starts at its registered value, even
            // one whose code is stored.
            row.corrected = storedRows >= 2 && found != stored.constEnd()
                                ? shown(*found, QStringLiteral("評価「%1」の前回の支給係数").arg(row.grade))
                                : row.registered;
            rows.push_back(row);
        }
        // Checked after all rows are read, so that the message can give the real count; nine rows
        // pass and ten throw.
        if (rows.size() > static_cast<std::size_t>(kPanelGradeRows))
            throw core::Error(QStringLiteral("評価別の支給係数は%1件までです（%2件あります）。")
                                  .arg(kPanelGradeRows)
                                  .arg(rows.size()));
        // A single grade row is dropped: the panel still opens, but mode() then gives RunValues.
        if (rows.size() >= 2)
            result.panel.grades = std::move(rows);
    } else {
        return result;  // no method the panel knows: nothing happens
    }
    // Reached for the methods "2" and "3"; the earlier returns leave the panel closed.
    result.panel.open = true;
    result.showCalculate = true;
    return result;
}

// With corrected 2.5, registered 2.0 and a run value of 1.2, the ratio is 1.25 and the result 1.5.
std::optional<double> decidedPayCoefficient(const PayCoefficientPanel& panel, const QString& grade, double runValue) {
    switch (panel.mode()) {
    case PayCoefficientPanel::Mode::RunValues:
        return runValue;
    case PayCoefficientPanel::Mode::Uniform:
        return ratio(panel.uniform->corrected, panel.uniform->registered, QStringLiteral("一律")) * runValue;
    case PayCoefficientPanel::Mode::ByGrade:
        break;
    }
    const PanelGradeRow* found = nullptr;
    // Matches on the grade's text, not its code, and goes on after a match so that a second row of
    // the same grade is noticed.
    for (const PanelGradeRow& row : panel.grades) {
        if (row.grade != grade)
            continue;
        if (found)
            throw CalculationError(QStringLiteral("評価「%1」の支給係数が複数あります。").arg(grade));
        found = &row;
    }
    if (!found)
        return std::nullopt;
    return ratio(found->corrected, found->registered, QStringLiteral("評価「%1」").arg(grade)) * runValue;
}

void writePaySnapshot(db::CompanyConnection& cn, const AllocationRun& run, const PayCoefficientPanel& panel) {
    const QVariantList basis{run.categoryCode, run.basisCode};
    const QVariantList key = run.bound();
    QSqlQuery setting = cn.exec(QStringLiteral("SELECT 設定方法, 評語タイプ, 一律係数 FROM S支給係数設定 "
                                               "WHERE 配分区分 = ? AND 配分基準 = ? ORDER BY ID LIMIT 1"),
                                basis);
    // Checked before anything is deleted, so a missing setting leaves the old snapshot in place.
    if (!setting.next())
        throw CalculationError(QStringLiteral("支給係数が未設定です。"));
    // The stored value has to be read before the delete below, which removes the row it comes
    // from.
    QVariant uniform;
    if (panel.mode() == PayCoefficientPanel::Mode::Uniform)
        uniform = panel.uniform->corrected;
    else
        uniform = cn.scalar(QStringLiteral("SELECT 一律係数 FROM Sshikyuukeisuu "
                                           "WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ? ORDER BY ID LIMIT 1"),
                            key);
    // Nothing from the panel or the stored row: the setting's value is used, and 1 where that is
    // Null too.
    if (uniform.isNull())
        uniform = setting.value(2).isNull() ? QVariant(1.0) : setting.value(2);

    cn.exec(QStringLiteral("DELETE FROM Sshikyuukeisuu WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ?"), key);
    // key[0] is the base date, the first of the run's bound values; basis supplies the category
    // and the basis.
    cn.exec(QStringLiteral("INSERT INTO Sshikyuukeisuu (配分区分, 配分基準, 設定方法, 評語タイプ, 一律係数, 基準日) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            basis + QVariantList{setting.value(0), setting.value(1), uniform, key[0]});

    // Deleted in every mode, before the return below. Otherwise grade rows of an earlier
    // calculation would remain after one that used the uniform row or the run values.
    cn.exec(QStringLiteral("DELETE FROM SshikyuukeisuuHA WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ?"), key);
    if (panel.mode() != PayCoefficientPanel::Mode::ByGrade)
        return;
    QSqlQuery grade = cn.prepare(QStringLiteral("SELECT 評価 FROM S支給係数評価あり "
                                                "WHERE 配分区分 = ? AND 配分基準 = ? AND 評価Code = ? ORDER BY ID LIMIT 1"));
    QSqlQuery insert = cn.prepare(QStringLiteral("INSERT INTO SshikyuukeisuuHA (配分区分, 配分基準, 評価, 支給係数, 評価Code, "
                                                 "基準日) VALUES (?, ?, ?, ?, ?, ?)"));
    for (const PanelGradeRow& row : panel.grades) {
        // The grade's text is taken from the setting by code, not from the panel row, and the
        // lowest ID decides when the code occurs twice.
        db::CompanyConnection::run(grade, basis + QVariantList{row.gradeCode});
        // By now the old rows are gone and some new ones may be written, so undoing this depends
        // on the caller's transaction being rolled back.
        if (!grade.next())
            throw CalculationError(QStringLiteral("評価Code %1 の支給係数の設定がありません。").arg(row.gradeCode));
        db::CompanyConnection::run(insert, basis + QVariantList{grade.value(0), row.corrected, row.gradeCode, key[0]});
    }
}

}  // namespace bonus
