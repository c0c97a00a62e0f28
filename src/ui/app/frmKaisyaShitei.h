#pragma once

#include "db/CompanyConnection.h"

#include "ui/app/CompanyList.h"

namespace app {

// Company selection: opens the chosen company of the Data folder on the shared connection and puts
// its names into the status bar. Accepted when a company was opened.
class frmKaisyaShitei : public CompanyListScreen {
    Q_OBJECT

public:
    explicit frmKaisyaShitei(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());

public Q_SLOTS:
    void run() override;

private:
    db::CompanyConnection& cn_;
};

}  // namespace app
