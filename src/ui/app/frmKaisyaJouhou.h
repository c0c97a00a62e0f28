#pragma once

#include "db/CompanyConnection.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

namespace app {

// Company information: the company's name and the display names of the five free items, the one
// row of 会社テーブル.
class frmKaisyaJouhou : public QDialog {
    Q_OBJECT

public:
    explicit frmKaisyaJouhou(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());

    static constexpr int kHelpContext = 2001;

    QLineEdit* field(int index) const { return fields_.at(index); }

public Q_SLOTS:
    void update();

private:
    bool checkField(int index);

    std::array<QLineEdit*, 6> fields_{};  // 0 the company name, 1-5 the free items
    QPushButton* update_;
    db::CompanyConnection& cn_;
};

}  // namespace app
