#pragma once

#include "db/CompanyConnection.h"

#include <QDialog>

namespace bonus {

class AllocationPicker;

// 算定方式指定: category, basis and calculation method of the per-person input of a run, for
// correction or for run-time input (CorrectionMode, set by the execution menu and passed on).
class frmSSanteishitei : public QDialog {
    Q_OBJECT

public:
    explicit frmSSanteishitei(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());
    AllocationPicker* picker() const { return picker_; }

    static constexpr int kHelpContext = 7030;

private:
    void next();

    AllocationPicker* picker_;
    db::CompanyConnection& cn_;
};

}  // namespace bonus
