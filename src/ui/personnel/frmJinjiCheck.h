#pragma once

#include "db/CompanyConnection.h"
#include "personnel/InputSettings.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QPushButton;

namespace personnel {

// 入力項目の設定: one check box per optional item of the four personnel tables, ticked when the
// company enters the item. A free item the company has not set up ("未設定") cannot be ticked and is
// stored False as soon as the screen opens; the ticks changed are saved by 更新 after a question (a
// box left as shown keeps its stored value, a blank one too).
class frmJinjiCheck : public QDialog {
    Q_OBJECT

public:
    explicit frmJinjiCheck(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());

    static constexpr int kHelpContext = 3001;

    // The box of a position of the settings row (InputSettings::columns()); the boxes are the array
    // Check1 0–17 and 21–28.
    QCheckBox* box(int position) const { return boxes_.at(static_cast<size_t>(position)); }
    static int Check1Index(int position) { return position < 18 ? position : position + 3; }

    void Command1_Click();  // 更新

private:
    void Form_Load();

    db::CompanyConnection& cn_;
    InputSettings stored_;  // as read (and as forced at opening)
    std::array<QCheckBox*, InputSettings::kItems> boxes_{};
    QPushButton* Command1_ = nullptr;
};

}  // namespace personnel
