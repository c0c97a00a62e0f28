#pragma once

#include "bonus/run/TakeIn.h"
#include "db/CompanyConnection.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace bonus {

// 人事データ取込: takes a new base date in (snapshot, date row and run rows) or reads an earlier
// one again, and deletes earlier dates with their run data. Accepted when a take-in succeeded: the
// caller then opens the execution menu.
class frmSDatatorikomi : public QDialog {
    Q_OBJECT

public:
    explicit frmSDatatorikomi(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());

    static constexpr int kHelpContext = 7001;

private:
    void build();
    void showFirstLayout();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click(int index);
    void Command4_0_Click();
    void Command4_1_Click();
    void Command7_Click();
    bool checkDateBox(int index);
    bool reloadDateList();
    void enterEarlierDateLayout();
    QString chosenDate() const;
    TakeInDate takeInDates();
    void SelectIntoX();
    void finishTakeIn();

    db::CompanyConnection& cn_;
    QString TakeInBaseDate;
    bool NewDateEntry = false;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3[3];
    QLabel* Label4;
    QLineEdit* Text1[3];
    QListWidget* DataList1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3[2];
    QPushButton* Command4[2];
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* Command7;
};

}  // namespace bonus
