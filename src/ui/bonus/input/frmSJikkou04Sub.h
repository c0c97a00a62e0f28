#pragma once

#include "db/CompanyConnection.h"

#include "bonus/run/RunRoster.h"
#include "bonus/settings/EvaluationSettings.h"

#include <QDate>
#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace bonus {

class PickerList;

// 評価結果取込: whether the grades of the run's employees are taken in from the evaluation results of
// a date before the base date, for the methods whose settings need grades and whose basis uses
// them. "次へ(&N)" begins a transaction, takes the grades in, opens the grade input
// (frmSJikkou04) and commits when it returns: the take-in and the grades saved there are durable
// together, and an error takes everything back. Opened by the basis picker of the take-in
// (frmSSanteishikiSub).
class frmSJikkou04Sub : public QDialog {
    Q_OBJECT

public:
    explicit frmSJikkou04Sub(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());

    QLabel* heading() const { return heading_; }
    QGroupBox* choiceFrame() const { return frame_; }
    QRadioButton* option(int index) const { return options_[static_cast<std::size_t>(index)]; }
    QLabel* noSettingLine() const { return noSetting_; }
    PickerList* dateList() const { return dates_; }
    QPushButton* nextButton() const { return next_; }
    const EvaluationNeeds& needs() const { return needs_; }

    static constexpr int kHelpContext = 7014;

private:
    void showDates();
    void next();
    // The take-in for one method, or the notice that the method does not need it.
    void takeIn(db::CompanyConnection& connection, RunTable table, bool needed, const QDate& resultDate);

    QLabel* heading_;
    QGroupBox* frame_;
    std::array<QRadioButton*, 2> options_{};
    QLabel* noSetting_;
    QLabel* datePrompt_;
    PickerList* dates_;
    QPushButton* next_;
    EvaluationNeeds needs_;
    db::CompanyConnection& cn_;
};

}  // namespace bonus
