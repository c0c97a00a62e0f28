#pragma once

#include "bonus/run/AllocationRun.h"
#include "core/Message.h"

#include <QString>
#include <optional>
#include <vector>

namespace db {
class CompanyConnection;
}

namespace bonus {

// The pay-coefficient simulation panel of the calculation screen as a plain value: what it shows
// and what the per-person calculation takes from it.
struct PanelUniformRow {
    double registered = 1;  // 登録値 as the panel shows it (three decimals)
    double corrected = 1;   // 修正値
};

struct PanelGradeRow {
    QString grade;      // 評価
    QString gradeCode;  // 評価Code
    double registered = 1;
    double corrected = 1;
};

inline constexpr int kPanelGradeRows = 9;

struct PayCoefficientPanel {
    bool open = false;                       // the screen is 11055 twips wide
    std::optional<PanelUniformRow> uniform;  // the row " 評価 なし" with its box shown
    std::vector<PanelGradeRow> grades;       // the filled grade rows, in 評価Code order
    QString gradeScale;                      // PanelGradeScale: 評語タイプ of the setting

    // Which corrected values the per-person calculation takes: the uniform row when the panel is
    // open and shows it, else the grade rows when it is open and shows some, else none.
    enum class Mode { RunValues, Uniform, ByGrade };
    Mode mode() const;
};

// The decided pay coefficient of one employee: the run row's value scaled by corrected ÷ registered
// of the row that applies (the uniform row, or the grade row whose grade is the employee's), the
// quotient taken first; the run value itself when the panel offers no corrected values. nullopt
// when the grade mode finds no row for the grade (the caller names the employee). Throws
// CalculationError, naming the grade, for a row that applies with a registered value of 0 and for a
// grade on more than one row.
std::optional<double> decidedPayCoefficient(const PayCoefficientPanel& panel, const QString& grade, double runValue);

// What 支給係数修正 leads to: the messages to show in order, whether 計算 takes 支給係数修正's place,
// and the panel afterwards (its rows emptied at least; open with the uniform row or the grade rows
// where the setting has them).
struct PanelPreparation {
    std::vector<core::Message> messages;
    bool showCalculate = false;
    PayCoefficientPanel panel;
};

// The preparation of the panel for a run, from the basis's settings and the values its last
// per-person calculation used:
// - the evaluation coefficient of the per-person method (S係数設定 "04", 算定方式 "1"): one setting row
//   with fewer than two S係数評価 rows → its name + "係数が未設定です。"; two setting rows or more →
//   nothing happens;
// - S支給係数設定: none → "支給係数が未設定です。"; "1" → "支給係数は実行時入力です。" and
//   "シミュレーションは行いません。" (information), 計算 shown; "2" → the uniform row, registered the
//   setting's 一律係数, corrected the run's stored one or else the registered; "3" → the grade rows of
//   S支給係数評価あり by 評価Code, each corrected by the run's stored value of the same 評価Code when the
//   run has two or more, else the registered (fewer than two grade rows: the panel opens empty), or
//   with the evaluation coefficient in use the warning against multiplying the evaluation twice,
//   計算 shown; any other method → nothing happens.
// Values are taken as the panel shows them, to three decimals. Throws core::Error for more than
// nine grade rows and for a coefficient the setting leaves empty.
PanelPreparation preparePayCoefficientPanel(db::CompanyConnection& connection, const AllocationRun& run);

// The run's pay-coefficient snapshot of a per-person calculation, rewritten from the panel: one
// Sshikyuukeisuu row with 設定方法 and 評語タイプ of the basis's S支給係数設定 row and the 一律係数 the
// calculation used (the corrected value while the uniform row applies; otherwise the run's stored
// value, or the setting's, or 1), and one SshikyuukeisuuHA row per grade row that applies, with the
// grade of its 評価Code in S支給係数評価あり. Throws CalculationError without a setting row or for a
// grade code the setting no longer has. Runs inside the caller's transaction.
void writePaySnapshot(db::CompanyConnection& connection, const AllocationRun& run, const PayCoefficientPanel& panel);

}  // namespace bonus
