/*
 * Edits the company's name and the names of its five free items in one dialog. The constructor
 * builds six text boxes, registers a check for each and fills them from the database; update()
 * repeats the checks, asks for confirmation, writes the values and closes the dialog as accepted.
 * Index 0 means the company name and 1 to 5 the free items throughout, in labels, object names,
 * boxes and checks, while freeMasterNames counts from 0, so box i pairs with name i - 1.
 */
#include "ui/app/frmKaisyaJouhou.h"

#include "company/CompanyInfo.h"
#include "core/TextCheck.h"
#include "db/CompanyConnection.h"
#include "ui/common/Controls.h"
#include "ui/common/Handler.h"
#include "ui/common/Help.h"
#include "ui/common/InputAids.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Placement.h"
#include "ui/common/ScreenSetup.h"
#include "ui/common/Shell.h"
#include "ui/common/TextFields.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace app {

namespace {

QString itemName(int index) {
    return index == 0 ? QStringLiteral("会社名") : QStringLiteral("自由項目%1").arg(index);
}

}  // namespace

frmKaisyaJouhou::frmKaisyaJouhou(QWidget* parent, db::CompanyConnection& connection) : QDialog(parent), cn_(connection) {
    ui::addLabel(this, QStringLiteral("lblLabels_0"), itemName(0), 240, 300, 1200, 300);
    fields_[0] = ui::addTextBox(this, QStringLiteral("txtFields_0"), 1440, 240, 4560, 360);

    auto* frame = new QGroupBox(QStringLiteral("自由項目の名称（使わない項目は「未設定」）"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(ui::twipsRect(240, 840, 5760, 3000));
    for (int i = 1; i <= 5; ++i) {
        // Rows stand 500 twips apart, measured inside the frame: item 1 is at 360 and item 5 at
        // 2360, so its box ends at 2720 within the frame's 3000.
        const int top = 360 + (i - 1) * 500;
        ui::addLabel(frame, QStringLiteral("lblLabels_%1").arg(i), itemName(i), 240, top + 60, 1200, 300);
        fields_[i] = ui::addTextBox(frame, QStringLiteral("txtFields_%1").arg(i), 1440, top, 2400, 360);
    }

    update_ = ui::addButton(this, QStringLiteral("cmdUpdate"), QStringLiteral("更新(&U)"), 6240, 2700, 1335, 495);
    QPushButton* close = ui::addButton(this, QStringLiteral("cmdClose"), QStringLiteral("閉じる(&C)"), 6240, 3360, 1335, 495);

    connect(update_, &QPushButton::clicked, this, &frmKaisyaJouhou::update);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    ui::setUpScreen(this, {QStringLiteral("frmKaisyaJouhou"), QStringLiteral("会社情報"), ui::Placement::Menu,
                           QString::fromUtf8(ui::kHelpPersonnel), kHelpContext},
                    {close});
    for (int i = 0; i < 6; ++i)
        ui::InputAids::of(this)->setCheck(fields_[i], [this, i] { return checkField(i); });

    // The row is read before a box is filled, so a failed read leaves the boxes empty; the update
    // button is then disabled to keep those blanks from replacing the stored names.
    const bool read = ui::runHandler(this, [this] {
        const company::CompanyInfo info = company::readCompanyInfo(cn_);
        fields_[0]->setText(info.name);
        for (int i = 0; i < 5; ++i)
            fields_[i + 1]->setText(info.freeMasterNames[i]);
    });
    update_->setEnabled(read);
}

// The limit is in bytes, not characters, and the name has its own. The item's label goes along in
// brackets, for example 【自由項目3】 for index 3.
bool frmKaisyaJouhou::checkField(int index) {
    const int bytes = index == 0 ? company::kCompanyNameBytes : company::kFreeMasterNameBytes;
    return ui::CheckTextField(fields_[index]->text(), bytes, false, QStringLiteral("【%1】").arg(itemName(index)),
                                  this);
}

void frmKaisyaJouhou::update() {
    // Every box must pass before anything is asked or written; the first that fails gets the focus
    // and ends the update.
    for (int i = 0; i < 6; ++i) {
        if (!checkField(i)) {
            fields_[i]->setFocus();
            return;
        }
    }
    if (!ui::MessageBox::question(QStringLiteral("会社情報を更新しますか？"), QStringLiteral("更新の確認"), this))
        return;
    company::CompanyInfo info;
    info.name = fields_[0]->text();
    for (int i = 0; i < 5; ++i)
        info.freeMasterNames[i] = fields_[i + 1]->text();
    if (!ui::runHandler(this, [&] { company::writeCompanyInfo(cn_, info); }))
        return;
    // Reached only after a successful write, so the status bar does not show a name that was not
    // stored; a failed write leaves the dialog open with its texts.
    ui::setStatusPanel(ui::PanelCompanyName, info.name);
    accept();
}

}  // namespace app
