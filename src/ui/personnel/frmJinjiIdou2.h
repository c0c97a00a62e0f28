#pragma once

#include "db/CompanyConnection.h"
#include "personnel/InputSettings.h"
#include "ui/common/RecordEditor.h"

#include <QDate>
#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace personnel {

// 異動履歴: the transfer rows of the employee CurrentEmployeeCode, newest first. The masters' lists
// offer the codes set on or before the row's transfer date, the sections those of the row's
// department (every section while 所属小 is out of use); a transfer date lies on or after the hire
// date CurrentHireDate and once per employee.
class frmJinjiIdou2 : public ui::RecordEditor {
    Q_OBJECT

public:
    explicit frmJinjiIdou2(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());

    static constexpr int kHelpContext = 3002;

    const InputSettings& settings() const { return settings_; }
    // The transfer date of the row as it stood when editing began.
    QDate OldTransferDate() const;

    // The checks of the boxes (0 異動日, 2 等級) and the combos, run when they are left and again by
    // 更新: true when the field passes; a refusal shows its message (critical icon).
    bool CheckField(int box);
    bool DataCombo1_Validate(int index);

protected:
    db::ColumnValues extraValues(bool adding) const override;
    QString deletionQuestion() const override;
    bool deletionDefaultsToNo() const override { return true; }
    void rowShown() override;
    void updateAvailability() override;

private:
    void buildScreen();
    void Form_Load();
    // The list of a combo read again as of the transfer date in the box (the sections also of the
    // department chosen), unless it was last read for these; not while the box holds no date. An
    // empty list is reported by name and the focus goes to the date box: true then.
    bool refreshList(int combo);
    // Every list as of the date in the box; true when one was reported empty.
    bool listsAsOfDate();
    bool sectionPopupAllowed();
    // After "コースマスタが未設定です。": a pending edit is cancelled and the screen closes.
    void closeWithoutCourses();

    InputSettings settings_;
    QString employeeCode_;
    QString hireDate_;
    bool closing_ = false;
    std::array<QString, 7> listedFor_{};  // the date and department each list was read for
    std::array<QLineEdit*, 3> txtFields_{};  // 0 異動日, 2 等級 (1 is the comment box)
    QPlainTextEdit* comment_ = nullptr;
    std::array<ui::CodeCombo*, 7> DataCombo1_{};
    QLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
};

}  // namespace personnel
