/*
 * Takes personnel data into a run, either for a newly typed base date or for one stored earlier.
 * One dialog holds three layouts that share the same space: the start, the date boxes and the list
 * of stored dates; the handlers switch between them by showing and hiding controls. Both ways get
 * their dates from takeInDates(), which tells them apart by whether the first box is hidden.
 * RunBaseDate has to be set after a successful take-in and before finishTakeIn(), which displays
 * it and closes the dialog.
 */
#include "ui/bonus/run/frmSDatatorikomi.h"

#include "bonus/run/PersonnelSnapshot.h"
#include "bonus/run/TakeIn.h"
#include "core/Dates.h"
#include "core/TextCheck.h"
#include "db/CompanyConnection.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/Controls.h"
#include "ui/common/Handler.h"
#include "ui/common/Help.h"
#include "ui/common/InputAids.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Placement.h"
#include "ui/common/ScreenSetup.h"
#include "ui/common/Shell.h"
#include "ui/common/TextFields.h"
#include "ui/common/Variables.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace bonus {

using ui::BusyCursor;

namespace {

const char* const kInputErrorTitle = "入力エラー";
const char* const kBaseDateTitle = "基準日指定の確認";

}  // namespace

frmSDatatorikomi::frmSDatatorikomi(QWidget* parent, db::CompanyConnection& connection)
    : QDialog(parent), cn_(connection) {
    // build() creates the controls of all layouts at once; showFirstLayout() must follow to hide
    // those that do not belong to the start.
    build();
    showFirstLayout();
}

void frmSDatatorikomi::build() {
    using ui::addButton;
    using ui::addLabel;
    Label1 = addLabel(this, QStringLiteral("Label1"), QStringLiteral("新しい日付でデータを取り込みます。"), 240, 300, 3900, 300);
    Command1 = addButton(this, QStringLiteral("Command1"), QStringLiteral("新規取込ﾃﾞｰﾀ(&N)"), 4320, 210, 2175, 495);
    Label2 = addLabel(this, QStringLiteral("Label2"), QStringLiteral("既存取込データの日付一覧から選択します。"), 240, 900, 3900, 300);
    Command2 = addButton(this, QStringLiteral("Command2"), QStringLiteral("既存ﾃﾞｰﾀ　読込(&R)"), 4320, 810, 2175, 495);
    Label4 = addLabel(this, QStringLiteral("Label4"), {}, 240, 1500, 7200, 420);
    Label4->setWordWrap(true);
    static const char* const captions[] = {"基準日:", "年齢算出年月日:", "勤続年数算出年月日:"};
    // The index i links label, box and date check: 0 is the base date, 1 the date for the age, 2
    // the date for the years of service.
    for (int i = 0; i < 3; ++i) {
        Label3[i] = addLabel(this, QStringLiteral("Label3_%1").arg(i), QString::fromUtf8(captions[i]), 240, 2070 + i * 480, 2100, 300);
        Label3[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Text1[i] = ui::addTextBox(this, QStringLiteral("Text1_%1").arg(i), 2460, 2040 + i * 480, 1695, 360);
        ui::InputAids::setInputMethodOff(Text1[i]);
    }
    DataList1 = new QListWidget(this);
    DataList1->setObjectName(QStringLiteral("DataList1"));
    // Lies over the date boxes, which run from 2040 to 2040 + 2 * 480 + 360 = 3360 twips, so the
    // list and the boxes must not be shown together.
    DataList1->setGeometry(ui::twipsRect(2460, 2040, 1695, 1335));
    // Both buttons of this pair have the same place, as do the two cancel buttons below; the
    // layout decides which one of a pair is shown.
    Command4[0] = addButton(this, QStringLiteral("Command4_0"), QStringLiteral("ﾃﾞｰﾀ取込(&I)"), 4560, 2040, 1455, 495);
    Command4[1] = addButton(this, QStringLiteral("Command4_1"), QStringLiteral("ﾃﾞｰﾀ読込(&I)"), 4560, 2040, 1455, 495);
    Command3[0] = addButton(this, QStringLiteral("Command3_0"), QStringLiteral("キャンセル(&C)"), 4560, 2640, 1455, 495);
    Command3[1] = addButton(this, QStringLiteral("Command3_1"), QStringLiteral("キャンセル(&C)"), 4560, 2640, 1455, 495);
    Command7 = addButton(this, QStringLiteral("Command7"), QStringLiteral("削除(&D)"), 4560, 3240, 1455, 495);
    Command6 = addButton(this, QStringLiteral("Command6"), QStringLiteral("閉じる(&C)"), 6120, 3720, 1455, 495);
    setFixedSize(ui::twipsToPixels(7770), ui::twipsToPixels(4770));

    connect(Command1, &QPushButton::clicked, this, &frmSDatatorikomi::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmSDatatorikomi::Command2_Click);
    connect(Command3[0], &QPushButton::clicked, this, [this] { Command3_Click(0); });
    connect(Command3[1], &QPushButton::clicked, this, [this] { Command3_Click(1); });
    connect(Command4[0], &QPushButton::clicked, this, &frmSDatatorikomi::Command4_0_Click);
    connect(Command4[1], &QPushButton::clicked, this, &frmSDatatorikomi::Command4_1_Click);
    connect(Command7, &QPushButton::clicked, this, &frmSDatatorikomi::Command7_Click);
    connect(Command6, &QPushButton::clicked, this, &QDialog::reject);

    ui::ScreenSetup setup{QStringLiteral("frmSDatatorikomi"), QStringLiteral("人事データ取込"), ui::Placement::Screen,
                          QString::fromUtf8(ui::kHelpBonus), kHelpContext};
    setup.helpName = QStringLiteral("Command5");
    // ﾃﾞｰﾀ取込 runs every date check itself, so pressing it straight from a box skips none.
    Command5 = ui::setUpScreen(this, setup, {Command3[0], Command3[1], Command6, Command4[0]});
    for (int i = 0; i < 3; ++i)
        ui::InputAids::of(this)->setCheck(Text1[i], [this, i] { return checkDateBox(i); });
}

// Used at the start, on cancel and when a new date finds nobody. It hides the controls of both
// other layouts, so it works from either of them.
void frmSDatatorikomi::showFirstLayout() {
    Command1->setEnabled(true);
    Command2->setEnabled(true);
    Command6->show();
    // The casts give the differently typed pointers one common type, which the braced list of a
    // range-for needs.
    for (QWidget* w : {static_cast<QWidget*>(Label4), static_cast<QWidget*>(DataList1), static_cast<QWidget*>(Command7),
                       static_cast<QWidget*>(Command3[0]), static_cast<QWidget*>(Command3[1]),
                       static_cast<QWidget*>(Command4[0]), static_cast<QWidget*>(Command4[1])})
        w->hide();
    for (int i = 0; i < 3; ++i) {
        Label3[i]->hide();
        Text1[i]->hide();
    }
    NewDateEntry = false;
}

void frmSDatatorikomi::Command1_Click() {
    BusyCursor busy;
    // Passed to CheckTakeInDates() with every check of a box, so it has to be set before the user
    // can type.
    NewDateEntry = true;
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Command6->hide();
    Command7->hide();
    for (int i = 0; i < 3; ++i) {
        // Cancel does not empty the boxes, so entries of an earlier attempt are removed here.
        Text1[i]->clear();
        Text1[i]->show();
        Label3[i]->show();
    }
    Label4->setText(QStringLiteral("年月日（入力例：2000/4/1）を入力し、ﾃﾞｰﾀ取込ボタンを押してください。"));
    Label4->show();
    Command3[0]->show();
    Command4[0]->show();
    Text1[0]->setFocus();
}

bool frmSDatatorikomi::reloadDateList() {
    return ui::runHandler(this, [this] {
        // The dates are read before the list is cleared, so a failed read leaves the old rows in
        // place. Each row shows the date as text and keeps the QDate itself as data, so no text
        // has to be parsed later.
        const QList<TakeInDate> dates = listTakeInDates(cn_);
        DataList1->clear();
        for (const TakeInDate& d : dates) {
            auto* item = new QListWidgetItem(core::slashDate(d.baseDate), DataList1);
            item->setData(Qt::UserRole, d.baseDate);
        }
    });
}

// Entered from the start layout and again after the delete button, so each step can be repeated
// without harm to the layout. The date boxes are hidden already, which takeInDates() relies on.
void frmSDatatorikomi::enterEarlierDateLayout() {
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Command6->hide();
    Label4->setText(QStringLiteral("読み込むﾃﾞｰﾀの基準日を選択し、ﾃﾞｰﾀ読込ボタンを押してください。"));
    Label4->show();
    DataList1->show();
    Command3[1]->show();
    Command4[1]->show();
    Command7->show();
    DataList1->setFocus();
}

void frmSDatatorikomi::Command2_Click() {
    BusyCursor busy;
    // If the dates cannot be read, the start layout stays with both its buttons enabled.
    if (reloadDateList())
        enterEarlierDateLayout();
}

void frmSDatatorikomi::Command3_Click(int index) {
    // Index 1 is the cancel button of the stored dates; their rows are dropped, as opening that
    // layout reads them again.
    if (index == 1)
        DataList1->clear();
    showFirstLayout();
}

// False covers two cases, a check that failed to run and a date that was refused; the box with the
// message is shown here for the second. An empty message means that the date passed.
bool frmSDatatorikomi::checkDateBox(int index) {
    QString message;
    if (!ui::runHandler(this, [&] {
            // The box number is cast directly, so the values of TakeInBox have to follow the order
            // of the boxes.
            message = CheckTakeInDates(cn_, static_cast<TakeInBox>(index), Text1[index]->text(), NewDateEntry);
        }))
        return false;
    if (message.isEmpty())
        return true;
    ui::MessageBox::critical(message, QString::fromUtf8(kInputErrorTitle), this);
    return false;
}

QString frmSDatatorikomi::chosenDate() const {
    const QListWidgetItem* item = DataList1->currentItem();
    // A list can have a current row that is not selected, for example after it receives the focus,
    // so the current item alone does not count as a choice.
    return item && item->isSelected() ? item->text() : QString();
}

// The dates of the take-in, kept in TakeInBaseDate and the run variables: those in the boxes (a new
// date) or the chosen earlier date with its stored calculation dates.
TakeInDate frmSDatatorikomi::takeInDates() {
    ui::RunVariables& run = ui::runVars();
    QDate base, age, service;
    // Tests the box's own hidden state: the boxes are shown in the layout for new dates and hidden
    // in the one for stored dates.
    if (!Text1[0]->isHidden()) {
        base = core::toDate(Text1[0]->text());
        age = core::toDate(Text1[1]->text());
        service = core::toDate(Text1[2]->text());
    } else {
        // Needs a current row; Command4_1_Click() makes sure of it through chosenDate().
        base = DataList1->currentItem()->data(Qt::UserRole).toDate();
        bool found = false;
        // The rows of the list hold the base date alone, so the two calculation dates are looked
        // up again in the database.
        for (const TakeInDate& d : listTakeInDates(cn_)) {
            if (d.baseDate == base) {
                age = d.ageCalcDate;
                service = d.serviceCalcDate;
                found = true;
            }
        }
        // The date may have gone since the list was filled. Throwing here leaves TakeInBaseDate
        // and the run variables as they were, and the caller's handler ends the take-in.
        if (!found)
            throw db::DbError(QStringLiteral("基準日 %1 の取込データが見つかりません。").arg(core::slashDate(base)));
    }
    // RunBaseDate is left to the callers, which set it once the data has been written.
    TakeInBaseDate = core::slashDate(base);
    run.BonusAgeCalcDate = core::slashDate(age);
    run.BonusServiceCalcDate = core::slashDate(service);
    return {base, age, service, {}};
}

// Builds the snapshot of the take-in's dates.
void frmSDatatorikomi::SelectIntoX() {
    const TakeInDate date = takeInDates();
    BuildPersonnelSnapshot(cn_, date.baseDate, date.ageCalcDate, date.serviceCalcDate);
}

void frmSDatatorikomi::Command4_0_Click() {
    // Stops at the first box that fails, with its text selected for retyping, so at most one
    // message appears.
    for (int i = 0; i < 3; ++i) {
        if (!checkDateBox(i)) {
            Text1[i]->setFocus();
            ui::SelectAllText(Text1[i]);
            return;
        }
    }
    BusyCursor busy;
    // The snapshot and the date change together or not at all.
    bool anybody = false;
    if (!ui::runInTransaction(this, cn_, [&](db::CompanyConnection& cn) {
            anybody = takeInNewBaseDate(cn, takeInDates());
        }))
        return;
    // Nobody to take in is a normal result and not an error: the dialog returns to its start and
    // RunBaseDate keeps its value.
    if (!anybody) {
        ui::MessageBox::exclamation(nobodyToTakeInMessage(), QString::fromUtf8(kBaseDateTitle), this);
        showFirstLayout();
        return;
    }
    ui::runVars().RunBaseDate = TakeInBaseDate;
    finishTakeIn();
}

void frmSDatatorikomi::Command4_1_Click() {
    const QString chosen = chosenDate();
    // Comes before anything that uses the current row, which may not exist in an empty list.
    if (chosen.isEmpty()) {
        ui::MessageBox::plain(QStringLiteral("基準日を指定してください。"), QString::fromUtf8(kBaseDateTitle), this);
        return;
    }
    if (ui::MessageBox::show(QStringLiteral("『") + chosen + QStringLiteral("』でデータを取り込みます。"),
                                 core::MsgButtons::YesNo, core::MsgIcon::None,
                                 QStringLiteral("データ取込日の確認"), this) != core::MsgResult::Yes)
        return;
    BusyCursor busy;
    // On failure the dialog stays in this layout with RunBaseDate unchanged, so another date can
    // be chosen.
    if (!ui::runHandler(this, [this] { SelectIntoX(); }))
        return;
    ui::runVars().RunBaseDate = TakeInBaseDate;
    finishTakeIn();
}

void frmSDatatorikomi::finishTakeIn() {
    // The date is read back from RunBaseDate and turned into its long form for the status panel.
    ui::setStatusPanel(ui::PanelRunContext,
                           QStringLiteral("配分実行基準日: ") + core::longDate(core::toDate(ui::runVars().RunBaseDate)));
    accept();
}

void frmSDatatorikomi::Command7_Click() {
    const QString chosen = chosenDate();
    if (chosen.isEmpty()) {
        ui::MessageBox::plain(QStringLiteral("基準日を指定してください。"), QString::fromUtf8(kBaseDateTitle), this);
        return;
    }
    // Taken by value from the row, because reloadDateList() deletes the rows further down.
    const QDate date = DataList1->currentItem()->data(Qt::UserRole).toDate();
    TakeInBaseDate = core::slashDate(date);
    ui::runVars().RunBaseDate = TakeInBaseDate;
    const bool yes = ui::MessageBox::show(TakeInBaseDate + QStringLiteral("  を削除しますか？"), core::MsgButtons::YesNo,
                                              core::MsgIcon::None, QStringLiteral("削除の確認"),
                                              this) == core::MsgResult::Yes;
    BusyCursor busy;
    if (yes) {
        // Two outcomes are kept apart: a failed transaction leaves the method at once, while a
        // date that was not found gets its own message and goes on to the reload.
        bool deleted = false;
        if (!ui::runInTransaction(this, cn_, [&](db::CompanyConnection& cn) { deleted = deleteBaseDate(cn, date); }))
            return;
        if (!deleted)
            ui::MessageBox::exclamation(
                QStringLiteral("基準日 ") + TakeInBaseDate + QStringLiteral(" の取込データが見つからないため、削除できません。"),
                QString::fromUtf8(kBaseDateTitle), this);
    }
    // Runs after a No as well. The list is rebuilt without a selection, so the next action needs a
    // new choice.
    if (reloadDateList())
        enterEarlierDateLayout();
}

}  // namespace bonus
