#pragma once

#include "db/CompanyConnection.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class RecordSet;
}

namespace personnel {

class TargetList;

// 退職者検索: the retirees of a range of retirement dates, printed as the retiree list
// (SearchPurpose::RetireeList) or restored one at a time (SearchPurpose::RetireeRestore).
class frmJinjiSiborikomi2 : public QDialog {
    Q_OBJECT

public:
    explicit frmJinjiSiborikomi2(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());
    ~frmJinjiSiborikomi2() override;

    static constexpr int kHelpContext = 3005;

    const db::RecordSet& targetList() const;
    // The range of the last search, as its boxes held it.
    const QString& ListFromDate() const { return ListFromDate_; }
    const QString& ListToDate() const { return ListToDate_; }

    void Command1_Click();  // 対象者リストの表示
    void Command2_Click();  // キャンセル
    void Command4_Click();  // 対象者全員を選択　次へ
    void Command5_Click();  // 対象者１名を選択　次へ

private:
    void build();
    void select(bool allListed);
    void showRetireeList(bool allListed);
    void restoreSelected();

    db::CompanyConnection& cn_;
    bool restoreMode_ = false;
    QString ListFromDate_;
    QString ListToDate_;
    std::unique_ptr<TargetList> targets_;
    QLineEdit* Text1_ = nullptr;
    QLineEdit* Text2_ = nullptr;
    QLabel* Label1_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QPushButton* Command4_ = nullptr;
    QPushButton* Command5_ = nullptr;
    QPushButton* Command6_ = nullptr;
};

}  // namespace personnel
