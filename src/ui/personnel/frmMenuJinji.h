#pragma once

#include "db/CompanyConnection.h"

#include <QDialog>

namespace personnel {

// 人事情報メニュー: the input settings, the personnel registration menu and the retirement menu.
class frmMenuJinji : public QDialog {
    Q_OBJECT

public:
    explicit frmMenuJinji(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());

    static constexpr int kHelpContext = 1002;

private:
    db::CompanyConnection& cn_;
};

}  // namespace personnel
