/*
 * Lets the user choose whether grades are taken in from the evaluation results of one date, then
 * opens the grade page. The constructor reads which tables of the basis need grades into needs_
 * and the shared run variables, and blocks the way on when none does. Choosing the first option
 * fills the date list through showDates(). next() runs both take-ins and the grade page inside one
 * transaction, and closes this dialog too if the page was cancelled.
 */
#include "ui/bonus/input/frmSJikkou04Sub.h"

#include "bonus/run/EvaluationTakeIn.h"
#include "core/Dates.h"
#include "ui/bonus/input/frmSJikkou04.h"
#include "ui/bonus/picker/AllocationPicker.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/Controls.h"
#include "ui/common/Handler.h"
#include "ui/common/Help.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Opener.h"
#include "ui/common/Placement.h"
#include "ui/common/ScreenSetup.h"
#include "ui/common/Variables.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace bonus {

namespace {

const QString kNotice = QStringLiteral("確認");

}  // namespace

frmSJikkou04Sub::frmSJikkou04Sub(QWidget* parent, db::CompanyConnection& connection)
    : QDialog(parent), cn_(connection) {
    ui::RunVariables& run = ui::runVars();
    heading_ = ui::addLabel(this, QStringLiteral("Label1"), QStringLiteral("%1／%2").arg(run.AllocCategoryName, run.AllocBasisName),
                            60, 60, 5595, 195);
    frame_ = new QGroupBox(QStringLiteral("評価結果を"), this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    frame_->setGeometry(ui::twipsRect(2460, 960, 2535, 1215));
    // The order matters: next() takes index 0 as the wish to take grades in, and the click
    // handlers show the dates for 0 and hide them for 1.
    const char* const captions[] = {"取り込む", "取り込まない"};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(captions[i]), frame_);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        option->setGeometry(ui::twipsRect(300, 420 + 360 * i, 2115, 240));
        options_[static_cast<std::size_t>(i)] = option;
    }
    // Not taking in is the default. setChecked() does not emit clicked, so neither the notice nor
    // the date query runs while the dialog is being built.
    options_[1]->setChecked(true);
    noSetting_ = ui::addLabel(this, QStringLiteral("Label3"), QStringLiteral("この処理を必要とする設定はありません"), 1500,
                              1920, 4575, 195);
    datePrompt_ = ui::addLabel(this, QStringLiteral("Label2"), QStringLiteral("評価結果の基準日"), 2520, 2280, 2415, 195);
    dates_ = PickerList::create(this, QStringLiteral("DataList1"), 2460, 2520, 2535, 960);
    next_ = ui::addButton(this, QStringLiteral("Command2"), QStringLiteral("次へ(&N)"), 6360, 3120, 1215, 555);
    QPushButton* cancel = ui::addButton(this, QStringLiteral("Command1"), QStringLiteral("キャンセル(&C)"), 6360, 3720, 1215, 555);
    connect(options_[0], &QRadioButton::clicked, this, [this] { showDates(); });
    connect(options_[1], &QRadioButton::clicked, this, [this] {
        dates_->hide();
        datePrompt_->hide();
    });
    connect(next_, &QPushButton::clicked, this, [this] { next(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    ui::ScreenSetup setup{QStringLiteral("frmSJikkou04Sub"), QStringLiteral("評価結果取込"), ui::Placement::Menu,
                          QString::fromUtf8(ui::kHelpBonus), kHelpContext, {6900, 60}, QStringLiteral("Command3")};
    QPushButton* help = ui::setUpScreen(this, setup, {cancel});
    // Each call places its second widget after its first, so the chain has to be built from front
    // to back. The help button comes from setUpScreen(), which is why the order is set only after
    // it.
    setTabOrder(options_[0], options_[1]);
    setTabOrder(options_[1], dates_);
    setTabOrder(dates_, help);
    setTabOrder(help, next_);
    setTabOrder(next_, cancel);

    dates_->hide();
    datePrompt_->hide();
    noSetting_->hide();
    ui::runHandler(this, [this, &run] {
        // The shared flags are cleared first, so that a read that throws does not leave them set
        // for a basis chosen before.
        run.NeedEvalPayCoefficient = run.NeedEvalCoefficientPerPerson = run.NeedEvalCoefficientTotal = false;
        needs_ = evaluationNeedsOfBasis(cn_, run.AllocCategoryCode, run.AllocBasisCode);
        run.NeedEvalPayCoefficient = needs_.payCoefficient;
        run.NeedEvalCoefficientPerPerson = needs_.coefficientPerPerson;
        run.NeedEvalCoefficientTotal = needs_.coefficientTotal;
    });
    // Without a need the notice takes the place of the option frame, and "次へ" is disabled, so
    // neither a take-in nor the grade page can start from here.
    if (!needs_.any()) {
        frame_->hide();
        noSetting_->show();
        next_->setEnabled(false);
    }
}

// Runs on each click of the first option, even when it is already chosen, so the notice appears
// again and the list is filled afresh from the current base date.
void frmSJikkou04Sub::showDates() {
    ui::MessageBox::information(
        QStringLiteral("配分実行基準日の前日までに確定したデータを表示します。\n※ただし、昇給の評価結果は表示しません"), kNotice,
        this);
    ui::runHandler(this, [this] {
        std::vector<db::CodeName> rows;
        // The ISO form goes in as the row's code, which next() turns back into a date; the slash
        // form goes in as its name.
        for (const QDate& date : evaluationResultDates(cn_, core::toDate(ui::runVars().RunBaseDate)))
            rows.push_back({core::isoDate(date), core::slashDate(date)});
        dates_->fill(rows);
        // An empty result has no row to select. The list is still shown, and next() asks for a
        // date if the bound code does not give a valid one.
        if (!rows.empty())
            dates_->setCurrentRow(0);  // the earliest date is chosen
        dates_->show();
        datePrompt_->show();
    });
}

// Returns after the notice when the table needs no grades, so that table is left alone. Otherwise
// the number written decides the message: 0 reports that nobody matched, 12 reports 12 people.
void frmSJikkou04Sub::takeIn(db::CompanyConnection& cn, RunTable table, bool needed, const QDate& resultDate) {
    const QString method = table == RunTable::PerPerson ? QStringLiteral("個人別計算") : QStringLiteral("総額配分");
    if (!needed) {
        ui::MessageBox::information(method + QStringLiteral("は処理の対象外です。"), kNotice, this);
        return;
    }
    int written = 0;
    {
        // The inner block ends the busy cursor before a message box waits for the user.
        ui::BusyCursor busy;
        written = TakeInEvaluationResults(cn, table, ui::runVars().run(), resultDate);
    }
    if (written == 0)
        ui::MessageBox::information(method + QStringLiteral("は該当者はいません。"), kNotice, this);
    else
        ui::MessageBox::information(method + QStringLiteral("は該当者が%1人います。").arg(written), kNotice, this);
}

void frmSJikkou04Sub::next() {
    const bool takingIn = options_[0]->isChecked();
    // Read whether or not grades are taken in, but checked and used only when they are; a missing
    // date does not hinder the second option.
    const QDate resultDate = core::dateFromSql(dates_->boundCode());
    // Starts as Rejected, so that leaving the transaction body before the page opens cannot look
    // like kCancelled below.
    int pageResult = QDialog::Rejected;
    // The grades saved on the page nest in this transaction, so that both are durable together.
    const bool committed = ui::runInTransaction(this, cn_, [&](db::CompanyConnection& cn) {
        if (takingIn) {
            if (!resultDate.isValid()) {
                ui::MessageBox::plain(QStringLiteral("評価結果の基準日を指定してください。"), QStringLiteral("基準日指定の確認"),
                                      this);
                // Leaves only the transaction body, before anything is written. The dialog stays
                // open and a date can be chosen.
                return;
            }
            // Both calls are made whatever the needs are, so the user gets one message for each
            // table, first 個人別計算 and then 総額配分.
            takeIn(cn, RunTable::PerPerson, needs_.perPersonGrades(), resultDate);
            takeIn(cn, RunTable::TotalAllocation, needs_.coefficientTotal, resultDate);
        }
        // The page opens after the take-in and on the same connection, so it can see the grades
        // just written. It also opens when nothing is taken in. The transaction stays open for as
        // long as the page does.
        pageResult = ui::openScreen<frmSJikkou04>(this, cn);
    });
    // kCancelled is 2, distinct from Rejected (0) and Accepted (1), so closing the page by its
    // close box leaves this dialog open. The commit comes first: cancelling the page closes the
    // dialogs but does not undo the take-in.
    if (committed && pageResult == frmSJikkou04::kCancelled)
        reject();
}

}  // namespace bonus
