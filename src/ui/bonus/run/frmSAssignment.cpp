/*
 * Shows the employees of a run in a grid and moves the chosen ones to a basis or out of the run.
 * The constructor rebuilds the snapshot for baseDate_ before the first reload(), as the grid is
 * read from that snapshot. assign() and remove() share one pattern: collect the choice, refuse an
 * incomplete one, write in a transaction, then call reload() so that the grid shows what is
 * stored. rows_ is the model of the grid and the source of the employee codes, so both follow each
 * load.
 */
#include "ui/bonus/run/frmSAssignment.h"

#include "bonus/run/Assignment.h"
#include "bonus/settings/AllocationSettings.h"
#include "core/Dates.h"
#include "ui/bonus/picker/AllocationPicker.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/Controls.h"
#include "ui/common/Handler.h"
#include "ui/common/Help.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Placement.h"
#include "ui/common/ScreenSetup.h"
#include "ui/common/Variables.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

namespace bonus {

namespace {

constexpr int kWidthTwips = 10200;
constexpr int kHeightTwips = 5700;

PickerList* list(QWidget* screen, const QString& name, int left, int top) {
    return PickerList::create(screen, name, left, top, 3120, 1080);
}

}  // namespace

QString frmSAssignment::caption() { return QStringLiteral("対象者　⇔　配分基準の対応"); }

frmSAssignment::frmSAssignment(QWidget* parent, db::CompanyConnection& connection)
    : QDialog(parent), cn_(connection), rows_(new db::RecordSet(this)) {
    // Read once: every later load and change uses this date, even if the run variable should
    // change while the screen is open.
    baseDate_ = core::parseDate(ui::runVars().RunBaseDate);
    ui::addLabel(this, QStringLiteral("Label1"), QStringLiteral("配分実行基準日: ") + core::slashDate(baseDate_), 120, 120,
                 6600, 240);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DataGrid1"));
    grid_->setGeometry(ui::twipsRect(120, 480, 6660, 4440));
    grid_->setModel(rows_);
    // Whole rows are needed because chosenEmployees() asks for selectedRows(), which leaves out
    // rows that are selected in part.
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(ui::twipsToPixels(285));
    unassignedOnly_ = new QCheckBox(QStringLiteral("配分基準のない社員だけを表示する"), this);
    unassignedOnly_->setObjectName(QStringLiteral("Check1"));
    unassignedOnly_->setGeometry(ui::twipsRect(120, 5040, 4500, 300));
    count_ = ui::addLabel(this, QStringLiteral("Label2"), {}, 4680, 5040, 2100, 300);
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    ui::addLabel(this, QStringLiteral("Label3"), QStringLiteral("配分区分"), 6960, 840, 3120, 240);
    categories_ = list(this, QStringLiteral("DataList1"), 6960, 1080);
    ui::addLabel(this, QStringLiteral("Label4"), QStringLiteral("配分基準"), 6960, 2280, 3120, 240);
    bases_ = list(this, QStringLiteral("DataList2"), 6960, 2520);
    methods_ = ui::addLabel(this, QStringLiteral("Label5"), {}, 6960, 3600, 3120, 420);
    methods_->setWordWrap(true);
    methods_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPushButton* assign =
        ui::addButton(this, QStringLiteral("Command1"), QStringLiteral("対応させる(&A)"), 6960, 4080, 1500, 450);
    QPushButton* remove =
        ui::addButton(this, QStringLiteral("Command2"), QStringLiteral("対象から外す(&D)"), 8580, 4080, 1500, 450);
    QPushButton* close = ui::addButton(this, QStringLiteral("Command3"), QStringLiteral("閉じる(&Ｃ)"), 8580, 4860, 1500, 450);

    connect(unassignedOnly_, &QCheckBox::toggled, this, [this] { reload(); });
    connect(categories_, &PickerList::listClicked, this, [this] { categoryClicked(); });
    connect(bases_, &PickerList::listClicked, this, [this] { basisClicked(); });
    // The this-> is required: the local button pointers assign and remove hide the methods of the
    // same name.
    connect(assign, &QPushButton::clicked, this, [this] { this->assign(); });
    connect(remove, &QPushButton::clicked, this, [this] { this->remove(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    ui::ScreenSetup setup{QStringLiteral("frmSAssignment"), caption(), ui::Placement::Screen,
                          QString::fromUtf8(ui::kHelpBonus), kHelpContext, {9420, 60}, QStringLiteral("Command4")};
    ui::setUpScreen(this, setup, {close});
    setFixedSize(ui::twipsToPixels(kWidthTwips), ui::twipsToPixels(kHeightTwips));

    ui::BusyCursor busy;
    // Both steps share one handler, so a failed rebuild also leaves the category list empty.
    // reload() runs afterwards in either case.
    ui::runHandler(this, [this] {
        RebuildRunSnapshot(cn_, baseDate_);
        categories_->fill(allocationCategories(cn_));
    });
    reload();
}

// Loads by the current state of the check box, so the count is the number of rows shown: with the
// box ticked it covers just the employees without a basis.
void frmSAssignment::reload() {
    ui::BusyCursor busy;
    ui::runHandler(this, [this] { loadRunAssignments(cn_, *rows_, baseDate_, unassignedOnly_->isChecked()); });
    grid_->resizeColumnsToContents();
    count_->setText(QStringLiteral("%1人").arg(rows_->count()));
}

QStringList frmSAssignment::chosenEmployees() const {
    QModelIndexList chosen = grid_->selectionModel()->selectedRows();
    // Qt does not promise an order for the selected rows, so they are sorted by row number.
    // Without a selection the result is an empty list, which both actions refuse.
    std::sort(chosen.begin(), chosen.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList codes;
    for (const QModelIndex& index : chosen)
        codes << rows_->value(index.row(), QStringLiteral("社員Code")).toString();
    return codes;
}

void frmSAssignment::categoryClicked() {
    // The line describes the basis clicked before, and the refill below drops that choice.
    methods_->clear();
    ui::runHandler(this, [this] { bases_->fill(allocationBases(cn_, categories_->boundCode())); });
}

void frmSAssignment::basisClicked() {
    methods_->clear();
    const QString basis = bases_->boundCode();
    // A click on the empty part with no basis chosen ends here, with the line already cleared.
    if (basis.isEmpty())
        return;
    ui::runHandler(this, [this, &basis] {
        // flags and methodNames share the method number as index. Flags set for 0 and 2 give
        // "算定方式: 個人別計算・金一封"; no flag at all gives the text that nothing is set.
        const MethodFlags flags = basisMethodFlags(cn_, categories_->boundCode(), basis);
        const char* const methodNames[kCalcMethodCount] = {"個人別計算", "総額配分", "金一封", "特別加算金"};
        QStringList names;
        for (int m = 0; m < kCalcMethodCount; ++m)
            if (flags[m])
                names << QString::fromUtf8(methodNames[m]);
        methods_->setText(names.isEmpty() ? QStringLiteral("算定方式の設定はありません。")
                                          : QStringLiteral("算定方式: ") + names.join(QStringLiteral("・")));
    });
}

// Checks category, basis and employees in this order and stops at the first gap, with the focus on
// the control to be filled in. Nothing is written before all three are present.
void frmSAssignment::assign() {
    const QString category = categories_->boundCode();
    const QString basis = bases_->boundCode();
    const QStringList employees = chosenEmployees();
    if (category.isEmpty()) {
        ui::MessageBox::critical(QStringLiteral("配分区分を指定してください。"), caption(), this);
        categories_->setFocus();
        return;
    }
    if (basis.isEmpty()) {
        ui::MessageBox::critical(QStringLiteral("配分基準を指定してください。"), caption(), this);
        bases_->setFocus();
        return;
    }
    if (employees.isEmpty()) {
        ui::MessageBox::critical(QStringLiteral("社員を指定してください。"), caption(), this);
        grid_->setFocus();
        return;
    }
    {
        ui::BusyCursor busy;
        // On failure the grid is not reloaded, so the selection stays and the user can try again.
        // The inner block ends this busy cursor before reload() starts its own.
        if (!ui::runInTransaction(this, cn_, [&](db::CompanyConnection& cn) {
                assignToBasis(cn, baseDate_, category, basis, employees);
            }))
            return;
    }
    reload();
}

// Needs no category or basis, since the employees leave the run whatever basis they have.
void frmSAssignment::remove() {
    const QStringList employees = chosenEmployees();
    if (employees.isEmpty()) {
        ui::MessageBox::critical(QStringLiteral("社員を指定してください。"), caption(), this);
        grid_->setFocus();
        return;
    }
    core::Message question{QStringLiteral("指定した%1人をこの基準日の対象から外しますか？").arg(employees.size()), caption(),
                           core::MsgIcon::Question, core::MsgButtons::YesNo, true};
    // Any answer but Yes changes nothing. The codes were collected before the question, so the
    // employees removed are the ones that were counted in it.
    if (ui::MessageBox::show(question, this) != core::MsgResult::Yes)
        return;
    {
        ui::BusyCursor busy;
        if (!ui::runInTransaction(this, cn_, [&](db::CompanyConnection& cn) { removeFromRun(cn, baseDate_, employees); }))
            return;
    }
    reload();
}

}  // namespace bonus
