#pragma once

#include "db/CompanyConnection.h"
#include "db/RecordSet.h"

#include <QDate>
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

namespace bonus {

class PickerList;

// 対象者　⇔　配分基準の対応: the employees of the run's snapshot with their category and basis on
// RunBaseDate (the snapshot is rebuilt for the date on opening), and the assignment of the chosen
// employees to a chosen basis, or their removal from the run, each in one transaction. This is
// where an employee without rows of an earlier date (a company's first date, a new hire) enters a
// run. Opened by the execution menu.
class frmSAssignment : public QDialog {
    Q_OBJECT

public:
    explicit frmSAssignment(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());

    QTableView* grid() const { return grid_; }
    const db::RecordSet& rows() const { return *rows_; }
    QCheckBox* unassignedOnly() const { return unassignedOnly_; }
    PickerList* categoryList() const { return categories_; }
    PickerList* basisList() const { return bases_; }
    QLabel* methodLine() const { return methods_; }
    QLabel* countLine() const { return count_; }

    // The employee codes of the rows chosen in the grid, in the grid's order.
    QStringList chosenEmployees() const;

    static constexpr int kHelpContext = 7032;
    static QString caption();

private:
    void reload();
    void categoryClicked();
    void basisClicked();
    void assign();
    void remove();

    db::CompanyConnection& cn_;
    QDate baseDate_;
    db::RecordSet* rows_;
    QTableView* grid_;
    QCheckBox* unassignedOnly_;
    QLabel* count_;
    PickerList* categories_;
    PickerList* bases_;
    QLabel* methods_;
};

}  // namespace bonus
