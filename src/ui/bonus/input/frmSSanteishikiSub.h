#pragma once

#include <QDialog>

namespace bonus {

class AllocationPicker;

// 配分基準指定: category and basis of the evaluation take-in of a run.
class frmSSanteishikiSub : public QDialog {
    Q_OBJECT

public:
    explicit frmSSanteishikiSub(QWidget* parent = nullptr);
    AllocationPicker* picker() const { return picker_; }

    static constexpr int kHelpContext = 7029;

private:
    void next();

    AllocationPicker* picker_;
};

}  // namespace bonus
