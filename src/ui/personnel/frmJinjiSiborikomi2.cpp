/*
 * Lists the retirees of a date range and hands all of them, or the current one, to a follow-up.
 * The search purpose found in the shared personnel variables at construction fixes the mode for
 * the dialog's whole life: preview of the retiree list, or restore. Command1_Click fills targets_
 * and keeps the period as text. The selection buttons then go through select, which gives
 * TargetList::select a callback leading to showRetireeList or restoreSelected. A single selection
 * reaches these two through CurrentEmployeeCode in the shared variables, so that code has to be
 * set before the callback runs.
 */
#include "ui/personnel/frmJinjiSiborikomi2.h"

#include "core/Dates.h"
#include "personnel/Retirement.h"
#include "personnel/SelectionLists.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/Controls.h"
#include "ui/common/Handler.h"
#include "ui/common/Help.h"
#include "ui/common/InputAids.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Placement.h"
#include "ui/common/ScreenSetup.h"
#include "ui/common/Shell.h"
#include "ui/common/Variables.h"
#include "ui/personnel/DateBoxes.h"
#include "ui/personnel/TargetList.h"
#include "ui/reports/ReportWindow.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace personnel {

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

const char* const kRestoreTitle = "復活の確認";

}  // namespace

frmJinjiSiborikomi2::frmJinjiSiborikomi2(QWidget* parent, db::CompanyConnection& connection)
    : QDialog(parent), cn_(connection), restoreMode_(ui::personnelVars().Search == ui::SearchPurpose::RetireeRestore) {
    // Creates every widget and targets_, so it has to run before the lines below touch the boxes
    // and the button.
    build();
    Text2_->setText(core::slashDate(QDate::currentDate()));
    // A restore is done for one retiree at a time.
    Command4_->setEnabled(!restoreMode_);
    Text1_->setFocus();
}

// Defaulted here and not in the header, because the header only forward-declares TargetList and
// unique_ptr needs the complete type to delete it.
frmJinjiSiborikomi2::~frmJinjiSiborikomi2() = default;

const db::RecordSet& frmJinjiSiborikomi2::targetList() const { return targets_->list(); }

void frmJinjiSiborikomi2::build() {
    using ui::addButton;
    using ui::addLabel;
    addLabel(this, QStringLiteral("Label5"), u("退職日:"), 120, 120, 795, 255);
    addLabel(this, QStringLiteral("Label17"), u("入力例： 2001/3/31"), 960, 120, 1935, 255);
    Text1_ = ui::addTextBox(this, QStringLiteral("Text1"), 300, 420, 2175, 300);
    addLabel(this, QStringLiteral("Label6"), u("から"), 2520, 450, 435, 255);
    Text2_ = ui::addTextBox(this, QStringLiteral("Text2"), 2940, 420, 2175, 300);
    for (QLineEdit* box : {Text1_, Text2_})
        ui::InputAids::setInputMethodOff(box);
    addLabel(this, QStringLiteral("Label7"), u("までに退職した社員をリストアップします"), 360, 780, 3735, 255);
    Command2_ = addButton(this, QStringLiteral("Command2"), u("キャンセル(&C)"), 5100, 1020, 1215, 555);
    // The captions wrap: the buttons are narrower than their captions.
    Command1_ = ui::addWrappingButton(this, QStringLiteral("Command1"), u("対象者リストの表示(&F)"), 6360, 1020, 1215, 555);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(ui::twipsRect(120, 1725, 7440, 30));
    targets_ = std::make_unique<TargetList>(this, 120, 1920, 4695, 2355);
    Label1_ = addLabel(this, QStringLiteral("Label1"), {}, 5160, 2040, 2415, 255);
    Command4_ = ui::addWrappingButton(this, QStringLiteral("Command4"), u("対象者全員を選択　次へ(&Z)"), 6360, 2520, 1215, 555);
    Command5_ = ui::addWrappingButton(this, QStringLiteral("Command5"), u("対象者１名を選択　次へ(&I)"), 6360, 3120, 1215, 555);
    Command6_ = addButton(this, QStringLiteral("Command6"), u("閉じる(&B)"), 6360, 3720, 1215, 555);
    setFixedSize(ui::twipsToPixels(7680), ui::twipsToPixels(4395));

    connect(Command1_, &QPushButton::clicked, this, &frmJinjiSiborikomi2::Command1_Click);
    connect(Command2_, &QPushButton::clicked, this, &frmJinjiSiborikomi2::Command2_Click);
    connect(Command4_, &QPushButton::clicked, this, &frmJinjiSiborikomi2::Command4_Click);
    connect(Command5_, &QPushButton::clicked, this, &frmJinjiSiborikomi2::Command5_Click);
    connect(Command6_, &QPushButton::clicked, this, &QDialog::reject);

    ui::ScreenSetup setup{QStringLiteral("frmJinjiSiborikomi2"), u("退職者検索"), ui::Placement::Screen,
                          QString::fromUtf8(ui::kHelpPersonnel), kHelpContext, {6900, 60}, QStringLiteral("Command3")};
    ui::setUpScreen(this, setup, {Command2_, Command6_});
    ui::InputAids* aids = ui::InputAids::of(this);
    aids->keepEnterAndSelection();
    aids->setCheck(Text1_, [this] { return checkDateBox(Text1_, false, this); });
    aids->setCheck(Text2_, [this] { return checkDateBox(Text2_, true, this); });
}

// The end date is required and settled first. The start date may be blank: a Text1 of three spaces
// trims to nothing, passes the test and sends an invalid QDate to searchRetirees as an open start.
// Other text that does not parse is refused and takes the focus back to Text1.
void frmJinjiSiborikomi2::Command1_Click() {
    const std::optional<QDate> to = settleDateBox(Text2_, this);
    if (!to)
        return;
    const QDate from = core::parseDate(Text1_->text());
    if (!Text1_->text().trimmed().isEmpty() && !from.isValid()) {
        showBadDate(this);
        Text1_->setFocus();
        return;
    }
    // The search fills a separate record set. The list shown and the stored period are replaced
    // only once it has succeeded, so after a failure the earlier rows and their dates still belong
    // together.
    auto list = std::make_unique<db::RecordSet>();
    const bool searched = ui::runHandler(this, [&] {
        ui::BusyCursor busy;
        searchRetirees(cn_, from, *to, *list);
    });
    if (!searched)
        return;
    // The texts are copied because the boxes can be edited after the search, while the report has
    // to name the period its rows came from.
    ListFromDate_ = Text1_->text();
    ListToDate_ = Text2_->text();
    const int found = targets_->show(std::move(list));
    // An empty result also replaces the former list and shows a count of 0 before the message;
    // only the move to the grid is left out.
    Label1_->setText(QStringLiteral("対象者数： %1 人").arg(found));
    if (found == 0) {
        ui::MessageBox::critical(u("該当する社員データはありません。"), u("検索結果"), this);
        return;
    }
    targets_->grid()->setFocus();
}

// Unlike at opening, the end box stays blank and is not set to today. ListFromDate_ and
// ListToDate_ keep the texts of the last search until another one succeeds.
void frmJinjiSiborikomi2::Command2_Click() {
    Text1_->clear();
    Text2_->clear();
    targets_->clear();
    Label1_->setText(u("対象者数："));
}

void frmJinjiSiborikomi2::Command4_Click() { select(true); }

void frmJinjiSiborikomi2::Command5_Click() { select(false); }

// 社員絞込 receives every listed retiree in both modes; the list mode builds the snapshot as of
// the end box's date first.
void frmJinjiSiborikomi2::select(bool allListed) {
    // The button is already disabled in this mode; the test also covers direct calls of the public
    // Command4_Click.
    if (restoreMode_ && allListed)
        return;
    // The callback captures allListed by reference, so it may run only during this call and must
    // not be stored. It ignores the date it is given, since the report takes its period from the
    // stored texts.
    targets_->select(cn_, allListed, Text2_, !restoreMode_, [&](const QDate&) {
        if (restoreMode_)
            restoreSelected();
        else
            showRetireeList(allListed);
    });
}

// The retiree list, with the period of the last search.
void frmJinjiSiborikomi2::showRetireeList(bool allListed) {
    ui::runHandler(this, [&] {
        // A single selection narrows the report to the code left in the shared variables; with all
        // selected that code is not read.
        const ListScope scope = allListed ? ListScope::all() : ListScope::one(ui::personnelVars().CurrentEmployeeCode);
        const EmployeeListText text = retireeListText(core::parseDate(ListFromDate_), core::parseDate(ListToDate_),
                                                      ui::statusPanel(ui::PanelCompanyName));
        // The lambda limits the busy cursor to reading and building the report, so the normal
        // cursor is back before the window opens.
        reports::ReportPreview report = [&] {
            ui::BusyCursor busy;
            return employeeListReport(readRetireeList(cn_, scope), text);
        }();
        ui::ReportWindow::show(report, this);
    });
}

// The restore of the selected retiree; the list is not read again.
void frmJinjiSiborikomi2::restoreSelected() {
    // Copied once, so that the lookup and the restore concern the same employee even if the shared
    // variable changes while the question is open.
    const QString code = ui::personnelVars().CurrentEmployeeCode;
    std::optional<QString> name;
    // A failed lookup leaves here, which keeps it apart from an empty name. The empty name means
    // there is nothing left to restore, as when a retiree restored a moment ago is picked again
    // from the unchanged list.
    if (!ui::runHandler(this, [&] { name = retiredName(cn_, code); }))
        return;
    if (!name) {
        ui::MessageBox::information(u("復活処理済です。"), u(kRestoreTitle), this);
        return;
    }
    if (!ui::MessageBox::question(*name + u(" を復活させますか？"), u(kRestoreTitle), this, core::MsgIcon::None))
        return;
    // The completion message depends on the handler's result, so a restore that failed is not
    // reported as finished.
    if (ui::runHandler(this, [&] { restoreEmployee(cn_, code); }))
        ui::MessageBox::information(u("処理が終了しました。"), u("処理終了確認"), this);
}

}  // namespace personnel
