#pragma once

#include "bonus/calc/BudgetRow.h"
#include "bonus/calc/PayCoefficientPanel.h"
#include "bonus/settings/AllocationSettings.h"
#include "db/CompanyConnection.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bonus {

class AllocationPicker;

// 配分計算: category, basis and calculated method of the open run, the run's budgets and totals,
// and "計算(&K)", which calculates the chosen method for the basis.
class frmSHaibunjikkouK2 : public QDialog {
    Q_OBJECT

public:
    explicit frmSHaibunjikkouK2(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());
    AllocationPicker* picker() const { return picker_; }

    static constexpr int kHelpContext = 7004;
    static constexpr int kNarrowTwips = 7770;  // the simulation panel closed
    static constexpr int kWideTwips = 11055;   // the simulation panel open
    // The panel is open exactly while the screen is this wide.
    bool panelOpen() const;

private:
    void categoryClicked();
    void basisClicked();
    void Command1_Click();
    void setPanelOpen(bool open);
    // The budget row shown: the budgets, the totals, what the basis does not use as 0.
    void showBudget(const Budget& budget);
    // BudgetTotalsRefresh on what the frame shows.
    void refreshTotals();
    bool checkBudget(QLineEdit* box);
    PayCoefficientPanel panelState() const;

    AllocationPicker* picker_;
    db::CompanyConnection& cn_;
    QPushButton* calculate_;          // Command1
    QGroupBox* budgetFrame_;          // Frame3
    QLineEdit* totalBudget_;          // Text1 予算総額
    QLineEdit* allocationBudget_;     // Text2 総額配分予算
    std::array<QLabel*, 6> amounts_;  // Label6(0) to Label6(5)
    QLabel* remainingCaption_;        // Label7(2) 総額配分予定
    QLabel* lumpSumCaption_;          // Label7(0) 金一封
    QLabel* specialCaption_;          // Label7(1) 特別加算金
    MethodFlags flags_{};             // of the chosen basis
};

}  // namespace bonus
