#pragma once

#include <QDialog>

namespace app {

// The version dialog of the Help menu.
class frmVersion : public QDialog {
    Q_OBJECT

public:
    explicit frmVersion(QWidget* parent = nullptr);
};

}  // namespace app
