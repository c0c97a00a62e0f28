#pragma once

#include "db/CompanyConnection.h"

#include <QDate>
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace personnel {

// 退職処理: the retirement date of the employee CurrentEmployeeCode, not before the hire date,
// stored after a confirmation together with 退職フラグ. Accepted when the retirement was stored.
class frmJinjiTaisyokusyori : public QDialog {
    Q_OBJECT

public:
    explicit frmJinjiTaisyokusyori(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());

    static constexpr int kHelpContext = 3007;

    void Command1_Click();  // 退職処理

private:
    void build();
    void Form_Load();
    bool checkDate();

    db::CompanyConnection& cn_;
    QString code_;  // empty when the employee could not be read
    QDate hiredOn_;
    QLabel* Label4_ = nullptr;
    QLabel* Label5_ = nullptr;
    QLineEdit* Text1_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
};

}  // namespace personnel
