#include "bonus/calc/PayCoefficientPanel.h"

#include "bonus/calc/CalculationError.h"
#include "db/CompanyConnection.h"

#include <QSqlQuery>

namespace bonus {

PayCoefficientPanel::Mode PayCoefficientPanel::mode() const {
    if (open && uniform)
        return Mode::Uniform;
    if (open && !grades.empty())
        return Mode::ByGrade;
    return Mode::RunValues;
}

namespace {

double ratio(double corrected, double registered, const QString& row) {
    if (registered == 0)
        throw CalculationError(QStringLiteral("%1の支給係数の登録値が 0 のため計算できません。").arg(row));
    return corrected / registered;
}

}  // namespace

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
    if (!setting.next())
        throw CalculationError(QStringLiteral("支給係数が未設定です。"));
    QVariant uniform;
    if (panel.mode() == PayCoefficientPanel::Mode::Uniform)
        uniform = panel.uniform->corrected;
    else
        uniform = cn.scalar(QStringLiteral("SELECT 一律係数 FROM Sshikyuukeisuu "
                                           "WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ? ORDER BY ID LIMIT 1"),
                            key);
    if (uniform.isNull())
        uniform = setting.value(2).isNull() ? QVariant(1.0) : setting.value(2);

    cn.exec(QStringLiteral("DELETE FROM Sshikyuukeisuu WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ?"), key);
    cn.exec(QStringLiteral("INSERT INTO Sshikyuukeisuu (配分区分, 配分基準, 設定方法, 評語タイプ, 一律係数, 基準日) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            basis + QVariantList{setting.value(0), setting.value(1), uniform, key[0]});

    cn.exec(QStringLiteral("DELETE FROM SshikyuukeisuuHA WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ?"), key);
    if (panel.mode() != PayCoefficientPanel::Mode::ByGrade)
        return;
    QSqlQuery grade = cn.prepare(QStringLiteral("SELECT 評価 FROM S支給係数評価あり "
                                                "WHERE 配分区分 = ? AND 配分基準 = ? AND 評価Code = ? ORDER BY ID LIMIT 1"));
    QSqlQuery insert = cn.prepare(QStringLiteral("INSERT INTO SshikyuukeisuuHA (配分区分, 配分基準, 評価, 支給係数, 評価Code, "
                                                 "基準日) VALUES (?, ?, ?, ?, ?, ?)"));
    for (const PanelGradeRow& row : panel.grades) {
        db::CompanyConnection::run(grade, basis + QVariantList{row.gradeCode});
        if (!grade.next())
            throw CalculationError(QStringLiteral("評価Code %1 の支給係数の設定がありません。").arg(row.gradeCode));
        db::CompanyConnection::run(insert, basis + QVariantList{grade.value(0), row.corrected, row.gradeCode, key[0]});
    }
}

}  // namespace bonus
