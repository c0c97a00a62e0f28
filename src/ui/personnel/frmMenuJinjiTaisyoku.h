#pragma once

#include "db/CompanyConnection.h"
#include "ui/common/Variables.h"

#include <QDialog>

namespace personnel {

// 退職処理メニュー: the personnel search for the planned-retiree list and for retirement, and the
// retiree search for the retiree list and for restoring a retiree.
class frmMenuJinjiTaisyoku : public QDialog {
    Q_OBJECT

public:
    explicit frmMenuJinjiTaisyoku(QWidget* parent = nullptr,
                                  db::CompanyConnection& connection = db::sharedConnection());

    static constexpr int kHelpContext = 1004;

private:
    void openSearch(ui::SearchPurpose purpose);

    db::CompanyConnection& cn_;
};

}  // namespace personnel
