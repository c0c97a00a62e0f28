#pragma once

#include "db/CompanyConnection.h"
#include "db/RecordSet.h"
#include "personnel/PersonnelSearch.h"
#include "personnel/SearchSnapshot.h"
#include "personnel/SelectionLists.h"
#include "ui/personnel/TargetList.h"
#include "ui/common/Variables.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <array>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace ui {
class CodeCombo;
}

namespace personnel {

// 検索条件: the personnel search. The user lists the current employees who meet the conditions as
// of a base date and takes all of them, or the one of the current row, on to what the personnel
// menu opened the search for (SearchPurpose).
class frmJinjiSiborikomi : public QDialog {
    Q_OBJECT

public:
    explicit frmJinjiSiborikomi(QWidget* parent = nullptr, db::CompanyConnection& connection = db::sharedConnection());
    ~frmJinjiSiborikomi() override;

    static constexpr int kHelpContext = 3004;

    // The target list; its current row is the grid's.
    const db::RecordSet& targetList() const { return targets_->list(); }
    // The base date of the current list, as the search read it from Text1.
    const QString& ListBaseDate() const { return ListBaseDate_; }

    void Command1_Click();  // 対象者リストの表示
    void Command2_Click();  // キャンセル
    void Command4_Click();  // 対象者全員を選択　次へ
    void Command5_Click();  // 対象者１名を選択　次へ

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a selection button does in one search purpose: whether the follow-up reads the
    // snapshot's names (SelectIntoZ or SelectIntoZZ) and the follow-up itself.
    struct Block {
        ui::SearchPurpose purpose;
        bool readsSnapshot;
        void (frmJinjiSiborikomi::*run)(bool allListed);
    };
    static const Block kBlocks[];

    void build();
    void Form_Load();
    void refreshMasterList(int list);
    bool acceptDigits(QLineEdit* box, int length);
    bool checkEmployeeCode();
    void formatRange(QLineEdit* box);
    void setConditionsEnabled(bool enabled);
    SearchConditions conditions() const;
    void select(bool allListed);

    // The follow-ups.
    ListScope scopeOf(bool allListed) const;
    void showEmployeeLedger(bool allListed);
    void showFamilyList(bool allListed);
    void showQualificationList(bool allListed);
    void openRecordEditor(bool allListed);
    void openRetirement(bool allListed);
    void sendEmployeeSheet(bool allListed);
    void sendFamilySheet(bool allListed);
    void sendQualificationSheet(bool allListed);

    db::CompanyConnection& cn_;
    QString ListBaseDate_;
    // The base date of the last selection, for its follow-up.
    QDate selectionDate_;
    std::unique_ptr<TargetList> targets_;

    std::array<QLineEdit*, 2> txtFields_{};
    std::array<QRadioButton*, 3> Option_{};
    std::array<ui::CodeCombo*, kSearchMasterCount> DataCombo1_{};
    std::array<QLineEdit*, 5> Text_{};  // Text1 … Text5
    QLabel* Label18_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QPushButton* Command4_ = nullptr;
    QPushButton* Command5_ = nullptr;
    QPushButton* Command6_ = nullptr;
};

}  // namespace personnel
