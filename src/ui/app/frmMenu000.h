#pragma once

#include "db/CompanyConnection.h"

#include <QDialog>

namespace app {

// The top menu, open while a company is selected: company information, the master menu, the
// personnel menu, the bonus menu and the list of take-in dates.
class frmMenu000 : public QDialog {
    Q_OBJECT

public:
    explicit frmMenu000(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());

    static constexpr int kHelpContext = 1001;

private:
    // Command6: the list of take-in dates, previewed; an error is shown with its description.
    void showTakeInDateList();

    db::CompanyConnection& cn_;
};

}  // namespace app
