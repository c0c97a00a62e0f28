/*
 * Asks for one employee's retirement date and stores it. The constructor builds the controls and
 * then reads the employee named by the shared personnel variables, keeping the code and hire date
 * in members for later use. The same date check runs as the box's own check and again when the
 * store button is clicked. Only a passed check, a confirmed question and a store without failure,
 * in that order, close the dialog as accepted. Cancelling rejects it and stores nothing.
 */
#include "ui/personnel/frmJinjiTaisyokusyori.h"

#include "core/Dates.h"
#include "personnel/Retirement.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/Controls.h"
#include "ui/common/Handler.h"
#include "ui/common/Help.h"
#include "ui/common/InputAids.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Placement.h"
#include "ui/common/ScreenSetup.h"
#include "ui/common/Variables.h"
#include "ui/personnel/DateBoxes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace personnel {

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

}  // namespace

frmJinjiTaisyokusyori::frmJinjiTaisyokusyori(QWidget* parent, db::CompanyConnection& connection)
    : QDialog(parent), cn_(connection) {
    // The controls come first, because Form_Load writes into the labels and the date box and may
    // disable the button.
    build();
    Form_Load();
}

void frmJinjiTaisyokusyori::build() {
    using ui::addLabel;
    QLabel* codeCaption = addLabel(this, QStringLiteral("Label1"), u("社員Code:"), 240, 300, 1200, 300);
    Label4_ = addLabel(this, QStringLiteral("Label4"), {}, 1560, 300, 1500, 300);
    QLabel* nameCaption = addLabel(this, QStringLiteral("Label2"), u("氏名:"), 240, 720, 1200, 300);
    Label5_ = addLabel(this, QStringLiteral("Label5"), {}, 1560, 720, 3900, 300);
    addLabel(this, QStringLiteral("Label6"), u("退職日を入力して「退職処理」ボタンを押してください。"), 240, 1260, 6100, 300);
    QLabel* dateCaption = addLabel(this, QStringLiteral("Label3"), u("退職日:"), 240, 1740, 1200, 300);
    for (QLabel* caption : {codeCaption, nameCaption, dateCaption})
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text1_ = ui::addTextBox(this, QStringLiteral("Text1"), 1560, 1680, 1800, 360);
    ui::InputAids::setInputMethodOff(Text1_);
    addLabel(this, QStringLiteral("Label7"), u("入力例： 2000/3/31"), 3480, 1740, 2400, 300);
    Command1_ = ui::addButton(this, QStringLiteral("Command1"), u("退職処理(&T)"), 3480, 2400, 1455, 495);
    Command2_ = ui::addButton(this, QStringLiteral("Command2"), u("キャンセル(&C)"), 5040, 2400, 1455, 495);
    setFixedSize(ui::twipsToPixels(6600), ui::twipsToPixels(3120));

    connect(Command1_, &QPushButton::clicked, this, &frmJinjiTaisyokusyori::Command1_Click);
    connect(Command2_, &QPushButton::clicked, this, &QDialog::reject);

    ui::ScreenSetup setup{QStringLiteral("frmJinjiTaisyokusyori"), u("退職処理"), ui::Placement::Screen,
                          QString::fromUtf8(ui::kHelpPersonnel), kHelpContext, {5820, 60}, QStringLiteral("Command3")};
    ui::setUpScreen(this, setup, {Command2_});
    // The date box is the one box of these screens that selects its text on entry.
    ui::InputAids* aids = ui::InputAids::of(this);
    aids->keepEnterAndSelection({Text1_});
    // The lambda reads hiredOn_ when the check runs, so it may be registered before Form_Load has
    // set that date.
    aids->setCheck(Text1_, [this] { return checkDate(); });
}

void frmJinjiTaisyokusyori::Form_Load() {
    const QString code = ui::personnelVars().CurrentEmployeeCode;
    RetirementRecord record;
    // record is filled by reference inside the handler. When reading fails, code_ stays empty and
    // hiredOn_ stays a null date, so the store button must not be usable.
    if (!ui::runHandler(this, [&] { record = readRetirementRecord(cn_, code); })) {
        // Nobody to retire: the screen opens empty.
        Command1_->setEnabled(false);
        return;
    }
    code_ = record.code;
    hiredOn_ = record.hiredOn;
    Label4_->setText(record.code);
    Label5_->setText(record.name);
    Text1_->setText(core::slashDate(record.retiredOn));
    // Only a notice: the button stays enabled, so the date of an employee already retired can be
    // stored again.
    if (record.retired)
        ui::MessageBox::information(record.name + u(" は退職処理済です。"), u("退職処理済データ"), this);
    Text1_->setFocus();
}

// Any text that is no date is refused, the empty one too, and a date before the hire date.
bool frmJinjiTaisyokusyori::checkDate() {
    if (!core::isDate(Text1_->text())) {
        showBadDate(this);
        return false;
    }
    // parseDate is reached only with text that isDate has accepted. A filled optional means
    // refusal and carries the message to show.
    if (const auto refusal = retirementDateRefusal(core::parseDate(Text1_->text()), hiredOn_)) {
        ui::MessageBox::show(*refusal, this);
        return false;
    }
    return true;
}

void frmJinjiTaisyokusyori::Command1_Click() {
    // Checked here too: the box may never have been entered.
    if (!checkDate()) {
        Text1_->setFocus();
        return;
    }
    const QString name = Label5_->text();
    // The date as it is stored: blanks or a Tab pasted around it are not repeated in the question.
    const QString typed = Text1_->text().trimmed();
    if (!ui::MessageBox::question(name + u(" の退職日を") + typed + u("で登録します。") + QLatin1Char('\n') + u("よろしいですか。"),
                                  u("更新の確認"), this))
        return;
    // The busy cursor object lives only inside the lambda, so it is gone before the closing
    // message appears. If storing fails, the dialog stays open with the typed date still in the
    // box.
    const bool stored = ui::runHandler(this, [&] {
        ui::BusyCursor busy;
        storeRetirement(cn_, code_, core::parseDate(typed));
    });
    if (!stored)
        return;
    ui::MessageBox::information(u("処理が終了しました。"), u("処理終了確認"), this);
    accept();
}

}  // namespace personnel
