#pragma once

#include "ui/app/CompanyList.h"

namespace app {

// Compaction of the database files of a company.
class frmSaitekika : public CompanyListScreen {
    Q_OBJECT

public:
    explicit frmSaitekika(QWidget* parent = nullptr);

public Q_SLOTS:
    void run() override;
};

}  // namespace app
