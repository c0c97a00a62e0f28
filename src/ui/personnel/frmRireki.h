#pragma once

#include "db/CompanyConnection.h"

#include "personnel/InputSettings.h"
#include "personnel/RirekiData.h"
#include "ui/common/RecordEditor.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace db {
class CompanyConnection;
}

namespace personnel {

// 履歴書: the personnel record of the employees, one row of 履歴書テーブル each, opened on all
// current employees (ShowAllEmployees), on those the search listed (ShowNarrowedEmployees with
// 社員絞込) or on the one employee CurrentEmployeeCode. The transfer, family and qualification
// editors are opened from here for the employee shown.
class frmRireki : public ui::RecordEditor {
    Q_OBJECT

public:
    explicit frmRireki(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());

    static constexpr int kHelpContext = 3028;

    RirekiLoadMode loadMode() const { return mode_; }
    const QString& OldEmployeeCode() const { return oldCode(); }
    // The input settings as read when the screen was loaded.
    const InputSettings& settings() const { return settings_; }

    // The field checks, run when a box or combo is left and again by 更新: true when the field's
    // content passes; a refusal shows its message (critical icon).
    bool CheckField(int box);
    bool DataCombo1_Validate(int index);

    // The sub-editor buttons: the shown employee handed on through the personnel variables.
    void Command2_Click();  // 異動
    void Command3_Click();  // 家族
    void Command4_Click();  // 資格・免許

protected:
    bool checkRecord() override;
    void carryCodeChange(db::CompanyConnection& connection, const QString& oldCode, const QString& newCode) override;
    void carryDeletion(db::CompanyConnection& connection, const QString& code) override;
    db::ColumnValues extraValues(bool adding) const override;
    void rowShown() override;
    void updateAvailability() override;

private:
    enum class SubEditor { Transfers, Family, Qualifications };

    void buildScreen();
    void Form_Load();
    // The fields of the items the company does not use get the grey background.
    void greyUnusedItems();
    bool checkCode();
    void showYears(int box);
    void codeEdited(const QString& text);
    void passEmployee(SubEditor editor);

    RirekiLoadMode mode_ = RirekiLoadMode::AllEmployees;
    InputSettings settings_;
    std::array<QLineEdit*, 10> txtFields_{};
    std::array<QLabel*, 19> lblLabels_{};
    std::array<ui::CodeCombo*, 9> DataCombo1_{};
    std::array<ui::OptionGroup*, 3> Frame1_{};
    QLabel* Label5_ = nullptr;
    QLabel* Label6_ = nullptr;
    QTableView* DataGrid1_ = nullptr;
    QPushButton* Command1_ = nullptr;
    std::array<QPushButton*, 3> subButtons_{};
};

}  // namespace personnel
