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
// "計算(&K)", which calculates the chosen method for the basis, and for 個人別計算 first
// "支給係数修正(&S)", which prepares the pay-coefficient simulation panel right of the normal width;
// then the payment list of the basis, printed ("一覧表") or sent to a sheet.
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
    // The panel as it stands: what was prepared, with the corrected values of its boxes.
    PayCoefficientPanel panelState() const;

private:
    void categoryClicked();
    void basisClicked();
    void Command1_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    // 一覧表 and the sheet, with their marker; offered after a calculation and for a basis that
    // needs none.
    void showListButtons(bool shown);
    // The run variables from the lists, the preparation in its transaction; false when it failed
    // (the rollback message shown).
    bool prepareList();
    void methodClicked(int method);
    // 計算 or 支給係数修正 in their shared place.
    void showCalculate(bool calculate);
    void setPanelOpen(bool open);
    void buildPanel();
    void showPanel(const PayCoefficientPanel& panel);
    bool checkCoefficient(QLineEdit* box);
    // The budget row shown: the budgets, the totals, what the basis does not use as 0.
    void showBudget(const Budget& budget);
    // BudgetTotalsRefresh on what the frame shows.
    void refreshTotals();
    bool checkBudget(QLineEdit* box);

    AllocationPicker* picker_;
    db::CompanyConnection& cn_;
    QPushButton* calculate_;          // Command1
    QPushButton* prepare_;            // Command6 支給係数修正
    QPushButton* list_;               // Command4 一覧表
    QPushButton* sheet_;              // Command5
    QLabel* listMarker_;              // Image3
    QGroupBox* budgetFrame_;          // Frame3
    QLineEdit* totalBudget_;          // Text1 予算総額
    QLineEdit* allocationBudget_;     // Text2 総額配分予算
    std::array<QLabel*, 6> amounts_;  // Label6(0) to Label6(5)
    QLabel* remainingCaption_;        // Label7(2) 総額配分予定
    QLabel* lumpSumCaption_;          // Label7(0) 金一封
    QLabel* specialCaption_;          // Label7(1) 特別加算金
    MethodFlags flags_{};             // of the chosen basis
    // The simulation panel (Frame4): grade rows Label12 (grade), Label13 (registered), Text3
    // (corrected); the uniform row Label14 and Text4.
    std::array<QLabel*, kPanelGradeRows> grades_{};
    std::array<QLabel*, kPanelGradeRows> registered_{};
    std::array<QLineEdit*, kPanelGradeRows> corrected_{};
    QLabel* uniformRegistered_ = nullptr;
    QLineEdit* uniformCorrected_ = nullptr;
    PayCoefficientPanel panel_;  // as last prepared; the grade codes stay with its rows
};

}  // namespace bonus
