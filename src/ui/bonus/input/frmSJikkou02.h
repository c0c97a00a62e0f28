#pragma once

#include "db/CompanyConnection.h"

#include "ui/bonus/input/PerPersonScreen.h"

namespace bonus {

// Per-person input of 基礎額Ａ (InputItemCode "1") or 基礎額Ｂ ("2") of a run, in S実行個人別計算
// (CalcMethodCode "1") or S実行総額配分 ("2"). Opened by the input item choice.
class frmSJikkou02 : public PerPersonScreen {
    Q_OBJECT

public:
    explicit frmSJikkou02(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());

    static constexpr int kHelpContext = 7010;
};

}  // namespace bonus
