#pragma once

#include "db/CompanyConnection.h"

#include <QDialog>

namespace masters {

// マスタ管理メニュー: the editors of the employee classes and the five free masters, and the list
// of all masters.
class frmMenuMasta : public QDialog {
    Q_OBJECT

public:
    explicit frmMenuMasta(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());

    static constexpr int kHelpContext = 1005;

private:
    void showMasterList();

    db::CompanyConnection& cn_;
};

}  // namespace masters
