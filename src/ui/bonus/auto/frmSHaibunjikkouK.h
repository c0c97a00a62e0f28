#pragma once

#include "bonus/auto/JudgementList.h"
#include "db/CompanyConnection.h"

#include <QDialog>
#include <optional>

class QLabel;
class QPushButton;

namespace bonus {

class AllocationPicker;

// 自動入力: category, basis and one of the two calculated methods of the open run; "自動入力(&A)"
// fills the base amounts and coefficients of the basis's run rows for that method, and "一覧表"
// then lists what the last committed run found for each employee.
class frmSHaibunjikkouK : public QDialog {
    Q_OBJECT

public:
    explicit frmSHaibunjikkouK(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());
    AllocationPicker* picker() const { return picker_; }

    static constexpr int kHelpContext = 7003;

private:
    void Command1_Click();
    void Command4_Click();
    void hideList();

    AllocationPicker* picker_;
    QPushButton* list_;    // Command4 "一覧表"
    QLabel* listMarker_;   // Image3
    std::optional<AutoInputRecord> lastRun_;  // the last committed run, which heads the list
    db::CompanyConnection& cn_;
};

}  // namespace bonus
