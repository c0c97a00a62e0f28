#pragma once

#include "db/CompanyConnection.h"
#include "db/RecordSet.h"
#include "personnel/InputSettings.h"
#include "ui/common/RecordEditor.h"

#include <array>

class QLabel;
class QLineEdit;
class QTableView;

namespace personnel {

// 家族情報: the family members of the employee CurrentEmployeeCode, one row of 家族テーブル each,
// with a grid of the rows named by their masters. The settings 氏名, フリガナ and 生年月日 decide
// whether those boxes are used.
class frmJinjiKazoku : public ui::RecordEditor {
    Q_OBJECT

public:
    explicit frmJinjiKazoku(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());

    static constexpr int kHelpContext = 3003;

    const QString& OldRelationCode() const { return oldCode(); }
    const db::RecordSet& list() const { return adoListRS_; }

    // The field checks (txtFields 2 氏名, 3 フリガナ, 6 生年月日; the 続柄 combo), run when a field is
    // left and again by 更新: true when the field passes.
    bool CheckField(int box);
    bool DataCombo1_Validate();

protected:
    db::ColumnValues extraValues(bool adding) const override;
    QString deletionQuestion() const override;
    void readRows() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildScreen();
    void Form_Load();
    bool uses(const char* setting) const { return !settings_.isFalse(QString::fromUtf8(setting)); }
    // Enter in the 障害 group: back to the first name box in use, else to 続柄.
    void enterFromLastGroup(QWidget* from);

    InputSettings settings_;
    QString employeeCode_;
    db::RecordSet adoListRS_;
    std::array<QLineEdit*, 7> txtFields_{};  // 2 氏名, 3 フリガナ, 6 生年月日
    ui::CodeCombo* DataCombo1_ = nullptr;
    std::array<ui::OptionGroup*, 4> Frame1_{};
    QTableView* DataGrid1_ = nullptr;
};

}  // namespace personnel
