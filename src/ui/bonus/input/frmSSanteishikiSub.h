#pragma once

#include "db/CompanyConnection.h"

#include <QDialog>

namespace bonus {

class AllocationPicker;

// 配分基準指定: category and basis of the evaluation take-in of a run.
class frmSSanteishikiSub : public QDialog {
    Q_OBJECT

public:
    explicit frmSSanteishikiSub(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());
    AllocationPicker* picker() const { return picker_; }

    static constexpr int kHelpContext = 7029;

private:
    void next();

    AllocationPicker* picker_;
    db::CompanyConnection& cn_;
};

}  // namespace bonus
