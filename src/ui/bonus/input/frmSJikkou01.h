#pragma once

#include "db/CompanyConnection.h"

#include "ui/bonus/input/PerPersonScreen.h"

namespace bonus {

// Per-person input of the special amounts of a run: 金一封 (CalcMethodCode "3") or 特別加算金 ("4")
// of S配分基準対応社員, with their sum in the run's S実行予算 row. Opened by the allocation picker.
class frmSJikkou01 : public PerPersonScreen {
    Q_OBJECT

public:
    explicit frmSJikkou01(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());

    static constexpr int kHelpContext = 7009;

protected:
    void write(db::CompanyConnection& connection, const std::vector<RunValue>& values) override;
};

}  // namespace bonus
