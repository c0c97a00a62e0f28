/*
 * Builds the editing screen of one code master from its EditedMaster description and adds the
 * master's own rules to RecordEditor. The constructor creates the boxes and the grid, binds the
 * boxes to their columns and then loads the rows. CheckField judges the content of a box,
 * refuseDeletion looks for uses of a code, and the two carry methods pass a changed or deleted
 * code on through masterCodeMap.
 */
#include "ui/masters/MasterEditor.h"

#include "core/Dates.h"
#include "ui/common/Controls.h"
#include "ui/common/Handler.h"
#include "ui/common/Help.h"
#include "ui/common/InputAids.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Placement.h"
#include "ui/common/TextFields.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace masters {

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

ui::RecordEditor::Table tableOf(const EditedMaster& master) {
    return {u(master.table), {u("Code")}, u("Code"), u(master.nameColumn)};
}

}  // namespace

// master is kept by reference, so it must outlive the editor.
MasterEditor::MasterEditor(const EditedMaster& master, const QString& objectName, const QString& caption,
                           const QString& nameItem, db::CompanyConnection& connection, QWidget* parent)
    // No help topic is given for the master editors: the button opens the book.
    : RecordEditor(tableOf(master),
                   {objectName, caption, ui::Placement::Screen, QString::fromUtf8(ui::kHelpPersonnel), 0, {4980, 60},
                    QStringLiteral("Command1")},
                   connection, parent),
      master_(master),
      nameItem_(nameItem) {
    // The boxes and the grid must exist before Form_Load fills them.
    buildScreen();
    Form_Load();
}

void MasterEditor::buildScreen() {
    const QString labels[3] = {u("Code:"), nameItem_ + u(":"), u("設定年月日:")};
    const int widths[3] = {700, 2700, 1800};
    // An undated master gets two rows, so txtFields_[2] stays null and must not be used for it.
    // The tops are 240, 660 and 1080 twips.
    for (int i = 0; i < (master_.dated ? 3 : 2); ++i) {
        const int top = 240 + 420 * i;
        ui::addLabel(this, QStringLiteral("lblLabels_%1").arg(i), labels[i], 240, top + 30, 1080, 300);
        txtFields_[i] = ui::addTextBox(this, QStringLiteral("txtFields_%1").arg(i), 1320, top, widths[i], 330);
    }
    // Two digits typed; a longer paste stays whole for the code check to refuse.
    inputAids()->setDigitsOnly(txtFields_[0], {}, 2);
    if (master_.dated)
        ui::addLabel(this, QStringLiteral("Label2"), u("入力例： 2000/4/1"), 3240, 1110, 1800, 300);

    DataGrid1_ = new QTableView(this);
    DataGrid1_->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1_->setGeometry(ui::twipsRect(240, 1560, 5295, 3600));
    DataGrid1_->verticalHeader()->setDefaultSectionSize(ui::twipsToPixels(285));
    picButtons()->setGeometry(ui::twipsRect(240, 5280, 5295, 375));
    picStatBox()->setGeometry(ui::twipsRect(240, 5730, 5295, 375));

    // By the code's number (then its text), also right after a code is added or changed.
    setRowOrder([](const QVariantList& a, const QVariantList& b) {
        // toInt gives 0 for text that is not a number, so such codes sort as 0. "2" comes before
        // "10" by number; "01" and "1" are equal as numbers, and the text puts "01" first.
        const int x = a.at(0).toString().toInt();
        const int y = b.at(0).toString().toInt();
        return x != y ? x < y : a.at(0).toString() < b.at(0).toString();
    });
    bindText(txtFields_[0], u("Code"), u("Code"));
    bindText(txtFields_[1], u(master_.nameColumn), nameItem_);
    if (master_.dated)
        bindDate(txtFields_[2], u("設定年月日"), u("設定年月日"));
    // i is captured by value, because the checks run after this loop has ended.
    for (int i = 0; i < (master_.dated ? 3 : 2); ++i)
        setFieldCheck(txtFields_[i], [this, i] { return CheckField(i); });

    resize(ui::twipsToPixels(5775), ui::twipsToPixels(6255));
}

void MasterEditor::Form_Load() {
    const bool loaded = ui::runHandler(this, [this] {
        records().load(connection(), masterRowsSql(master_));
        if (master_.dated)
            records().setDateColumn(u("設定年月日"));
        // A free master is headed by the item's name, not by its column 自由N.
        records().setHeading(u(master_.nameColumn), nameItem_);
        setGrid(DataGrid1_);
        // The column widths match the widths of the code and name boxes above the grid.
        DataGrid1_->setColumnWidth(0, ui::twipsToPixels(700));
        DataGrid1_->setColumnWidth(1, ui::twipsToPixels(2700));
        finishLoad();
    });
    // The failed handler may have stopped before finishLoad, so it is run here; adding is then
    // blocked, as the existing rows were not read.
    if (!loaded) {
        finishLoad();
        button("cmdAdd")->setEnabled(false);
    }
}

// The name (box 1) is settled in its own branch. Boxes 0 and 2 share one path: each collects a
// refusal, and whatever was collected is shown at the end.
bool MasterEditor::CheckField(int box) {
    QLineEdit* field = txtFields_[box];
    const QString text = field->text();
    if (box == 1) {
        // The name is required as every field of the master editors is, by the item's name.
        if (text.isEmpty()) {
            ui::MessageBox::critical(u("未入力は許されません。･･･") + nameItem_, u("入力エラー"), this);
            return false;
        }
        // The empty text was refused above with its own message, so this call judges the rest,
        // with a limit of 20 bytes.
        return ui::CheckTextField(text, 20, false, u("･･･") + nameItem_, this);
    }
    std::optional<core::Message> refusal;
    if (box == 0) {
        MasterCodeCheck check;
        // A check that could not be carried out counts as not passed, so a code that was never
        // looked up is not accepted.
        if (!ui::runHandler(this, [&] { check = checkMasterCode(connection(), master_, text, AddNewMode(), oldCode()); }))
            return false;
        // The check may return the code in another form. The box takes that form even when a
        // refusal follows, and is left alone when nothing changed.
        if (check.code != text)
            field->setText(check.code);
        refusal = check.refusal;
    } else if (text.isEmpty()) {
        refusal = core::Message{u("未入力は許されません。･･･設定年月日"), u("入力エラー"), core::MsgIcon::Critical};
    } else if (!core::isDate(text)) {
        refusal = core::Message{u("日付の入力が正しくありません。･･･設定年月日"), u("入力エラー"), core::MsgIcon::Critical};
    }
    if (refusal)
        ui::MessageBox::show(*refusal, this);
    return !refusal;
}

bool MasterEditor::refuseDeletion() {
    bool inUse = true;  // a failed look keeps the code
    // When the look itself fails, the deletion is refused without the message below, which would
    // claim a use that was not found.
    if (!ui::runHandler(this, [&] { inUse = masterCodeInUse(connection(), master_, records().value(u("Code")).toString()); }))
        return true;
    if (inUse)
        ui::MessageBox::critical(u("履歴書に使用中のデータがあるため削除できません。"), u("削除制限"), this);
    return inUse;
}

// Works on the connection passed in, so that the tables holding the code change in the same
// transaction as the master row.
void MasterEditor::carryCodeChange(db::CompanyConnection& connection, const QString& oldCode, const QString& newCode) {
    carryCode(connection, masterCodeMap(master_), oldCode, newCode);
}

void MasterEditor::carryDeletion(db::CompanyConnection& connection, const QString& code) {
    deleteCode(connection, masterCodeMap(master_), code);
}

}  // namespace masters
