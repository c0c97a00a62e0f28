#pragma once

#include "db/CompanyConnection.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace bonus {

class PickerList;

// 係数の指定: the coefficient kinds of the run's category, basis and method that the mode deals
// with (run-time input or correction). "次へ(&F)" keeps the chosen kind in CoefficientCode and
// CoefficientName and opens its coefficient page; the chooser stays, with its list and choice,
// until "戻る(&B)". Opened by the input item choice for 係数.
class frmSJikkou03Sub : public QDialog {
    Q_OBJECT

public:
    explicit frmSJikkou03Sub(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());

    PickerList* kindList() const { return list_; }
    QLabel* heading() const { return heading_; }

    static constexpr int kHelpContext = 7012;

private:
    void next();

    QLabel* heading_;
    PickerList* list_;
    db::CompanyConnection& cn_;
};

}  // namespace bonus
