#pragma once

#include "db/CompanyConnection.h"

#include <QDialog>

namespace bonus {

class AllocationPicker;

// 算定方式指定 of the input-status check: category, basis and one of the two calculated methods of
// the open run, then "Excelにデータを送る" writes the check's sheet and the screen stays open.
class frmSJCheck : public QDialog {
    Q_OBJECT

public:
    explicit frmSJCheck(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());
    AllocationPicker* picker() const { return picker_; }

    static constexpr int kHelpContext = 7200;

private:
    void Command1_Click();

    AllocationPicker* picker_;
    db::CompanyConnection& cn_;
};

}  // namespace bonus
