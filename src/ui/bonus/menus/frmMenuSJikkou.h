#pragma once

#include "db/CompanyConnection.h"

#include "bonus/settings/RoundingSetting.h"

#include <QDialog>

class QButtonGroup;

namespace bonus {

// 配分実行メニュー: the steps of the run of RunBaseDate, and its unit and rounding, which only
// "配分計算(&K)" stores.
class frmMenuSJikkou : public QDialog {
    Q_OBJECT

public:
    explicit frmMenuSJikkou(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());

    // The chosen unit (Option1) and rounding (Option2) buttons; -1 when none is chosen.
    QButtonGroup* unitGroup() const { return units_; }
    QButtonGroup* roundingGroup() const { return roundings_; }

    static constexpr int kHelpContext = 7500;

private:
    void openPicker(bool correction);
    void calculate();

    QButtonGroup* units_;
    QButtonGroup* roundings_;
    RoundingSetting setting_;
    db::CompanyConnection& cn_;
};

}  // namespace bonus
