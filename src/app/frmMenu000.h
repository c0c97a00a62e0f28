#pragma once

#include <QDialog>

namespace app {

// The top menu, open while a company is selected: company information, the master menu, the
// personnel menu, the bonus menu and the list of take-in dates.
class frmMenu000 : public QDialog {
    Q_OBJECT

public:
    explicit frmMenu000(QWidget* parent = nullptr);

    static constexpr int kHelpContext = 1001;
};

}  // namespace app
