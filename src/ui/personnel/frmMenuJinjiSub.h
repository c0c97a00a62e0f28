#pragma once

#include "db/CompanyConnection.h"
#include "ui/common/Variables.h"

#include <QDialog>

namespace personnel {

// 人事情報登録メニュー: the record editor on all current employees, and the personnel search for
// editing, the ledger, the family and qualification lists and their spreadsheets.
class frmMenuJinjiSub : public QDialog {
    Q_OBJECT

public:
    explicit frmMenuJinjiSub(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());

    static constexpr int kHelpContext = 1003;

private:
    void Command1_Click();  // 全員表示
    void openPersonnelSearch(ui::SearchPurpose purpose);

    db::CompanyConnection& cn_;
};

}  // namespace personnel
