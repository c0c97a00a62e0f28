#pragma once

#include "db/CompanyConnection.h"

#include <QDialog>

namespace bonus {

// 賞与配分メニュー: starts a bonus run through the take-in and the execution menu.
class frmMenuSSyouyo : public QDialog {
    Q_OBJECT

public:
    explicit frmMenuSSyouyo(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());

    static constexpr int kHelpContext = 7503;

private:
    void startRun();
    db::CompanyConnection& cn_;
};

}  // namespace bonus
