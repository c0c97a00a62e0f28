#pragma once

#include "db/CompanyConnection.h"
#include "masters/MasterEditors.h"
#include "ui/common/RecordEditor.h"

#include <array>

class QLabel;
class QLineEdit;
class QTableView;

namespace masters {

// The editor of one code master on the record-editor pattern: Code, the name and, for a dated
// master, 設定年月日, with a grid of the rows in the order of the code's number. A changed code is
// carried into the tables that hold it and a deleted one takes its coefficient rows along, in the
// editor's one transaction; a code still in use is not deleted.
class MasterEditor : public ui::RecordEditor {
    Q_OBJECT

public:
    const EditedMaster& master() const { return master_; }
    const QString& OldMasterCode() const { return oldCode(); }

    // The field checks (0 Code, 1 the name, 2 設定年月日), run when a box is left and again by 更新:
    // true when the box passes.
    bool CheckField(int box);

protected:
    // nameItem: the name's label and the item its messages name.
    MasterEditor(const EditedMaster& master, const QString& objectName, const QString& caption,
                 const QString& nameItem, db::CompanyConnection& connection, QWidget* parent);

    bool refuseDeletion() override;
    void carryCodeChange(db::CompanyConnection& connection, const QString& oldCode, const QString& newCode) override;
    void carryDeletion(db::CompanyConnection& connection, const QString& code) override;

private:
    void buildScreen();
    void Form_Load();

    const EditedMaster& master_;
    QString nameItem_;
    std::array<QLineEdit*, 3> txtFields_{};
    QTableView* DataGrid1_ = nullptr;
};

}  // namespace masters
