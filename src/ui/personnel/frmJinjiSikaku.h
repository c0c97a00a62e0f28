#pragma once

#include "db/CompanyConnection.h"
#include "db/RecordSet.h"
#include "personnel/InputSettings.h"
#include "ui/common/RecordEditor.h"

class QLabel;
class QLineEdit;
class QTableView;

namespace personnel {

// 資格・免許保有状況: the qualifications and licences of the employee CurrentEmployeeCode, one row
// of 資格・免許テーブル each, with a grid of the rows named by their masters. The acquisition date
// is used while the setting 取得年月日 allows it and lies on or after the employee's stored birth
// date, which the screen puts into CurrentBirthDate when it opens.
class frmJinjiSikaku : public ui::RecordEditor {
    Q_OBJECT

public:
    explicit frmJinjiSikaku(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());

    static constexpr int kHelpContext = 3006;

    const QString& OldQualificationCode() const { return oldCode(); }
    const db::RecordSet& list() const { return adoListRS_; }

    // The field checks of the combo and the date box, run when they are left and again by 更新:
    // true when the field passes.
    bool DataCombo1_Validate();
    bool Text1_Validate();

protected:
    db::ColumnValues extraValues(bool adding) const override;
    QString deletionQuestion() const override;
    void readRows() override;

private:
    void buildScreen();
    void Form_Load();

    InputSettings settings_;
    QString employeeCode_;
    db::RecordSet adoListRS_;
    ui::CodeCombo* DataCombo1_ = nullptr;
    QLineEdit* Text1_ = nullptr;
    ui::OptionGroup* Frame1_ = nullptr;
    QLabel* Label4_ = nullptr;
    QTableView* DataGrid1_ = nullptr;
};

}  // namespace personnel
