#pragma once

#include "db/CompanyConnection.h"

#include "ui/bonus/input/PerPersonScreen.h"

class QLabel;
class QLineEdit;

namespace bonus {

// Per-person input of one coefficient kind (InputItemCode "3", the kind of CoefficientCode) of
// S実行個人別計算 (CalcMethodCode "1") or S実行総額配分 ("2"), or of the pay coefficient 支給係数 of
// S実行個人別計算 (InputItemCode "4"). 更新 offers to copy a kind's values into the other method's
// run rows when that method enters the kind at run time, in the same transaction. Below the page
// the ratio calculator 【計算】 shows Text2 ÷ Text3 in Label6. Opened by the coefficient chooser and,
// for the pay coefficient, by the input item choice.
class frmSJikkou03 : public PerPersonScreen {
    Q_OBJECT

public:
    explicit frmSJikkou03(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());

    QLineEdit* dividendBox() const { return text2_; }
    QLineEdit* divisorBox() const { return text3_; }
    QLabel* quotient() const { return label6_; }

    // Shows the quotient of the two ratio boxes in Label6.
    void keisan();

    static constexpr int kHelpContext = 7011;

protected:
    void write(db::CompanyConnection& connection, const std::vector<RunValue>& values) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ratioChanged(QLineEdit* box);

    QLineEdit* text2_;
    QLineEdit* text3_;
    QLabel* label6_;
};

}  // namespace bonus
