/*
 * Shows the rows of a search in a grid and hands them on to the next step. show() takes over a
 * record set and makes it the grid's model; from then on a signal carries the grid's current row
 * into the set's position, and moveTo carries a position back into the grid. select() relies on
 * that position to know the chosen employee, settles the date, hands the list over in a
 * transaction and then runs the follow-up.
 */
#include "ui/personnel/TargetList.h"

#include "personnel/SearchSnapshot.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/Handler.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Placement.h"
#include "ui/common/Variables.h"
#include "ui/personnel/DateBoxes.h"

#include <QHeaderView>
#include <QTableView>

namespace personnel {

namespace {

constexpr int kColumnTwips = 1875;
const QString kCode = QStringLiteral("社員Code");

}  // namespace

// The grid is a child of the screen, which deletes it. list_ starts as an empty set, so it can be
// read before the first search.
TargetList::TargetList(QWidget* screen, int left, int top, int width, int height)
    : screen_(screen), grid_(new QTableView(screen)), list_(std::make_unique<db::RecordSet>()) {
    grid_->setObjectName(QStringLiteral("DataGrid1"));
    grid_->setGeometry(ui::twipsRect(left, top, width, height));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
}

// The grid must still exist at this point, so this object has to be destroyed before the screen
// deletes its children.
TargetList::~TargetList() {
    // The grid goes with the screen, after the rows it shows: it lets go of them first.
    grid_->setModel(nullptr);
}

int TargetList::show(std::unique_ptr<db::RecordSet> list) {
    // setModel creates a new selection model and does not delete the old one, so the old one is
    // kept here and deleted afterwards.
    QItemSelectionModel* oldSelection = grid_->selectionModel();
    grid_->setModel(list.get());
    delete oldSelection;
    // The old rows are freed here, after the grid has already moved to the new ones.
    list_ = std::move(list);
    db::RecordSet* rs = list_.get();
    for (int c = 0; c < rs->columns().size(); ++c) {
        const QString& name = rs->columns().at(c);
        const bool shown = name == kCode || name == QStringLiteral("氏名");
        grid_->setColumnHidden(c, !shown);
        if (shown)
            grid_->setColumnWidth(c, ui::twipsToPixels(kColumnTwips));
    }
    // The selection model is new after every setModel, so the connection is made again. With rs as
    // its context it ends when that set is destroyed.
    QObject::connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, rs,
                     [rs](const QModelIndex& current) {
                         if (current.isValid())
                             rs->setPosition(current.row());
                     });
    // A search without rows leaves CurrentEmployeeCode at its earlier value.
    if (!rs->isEmpty()) {
        moveTo(0);
        ui::personnelVars().CurrentEmployeeCode = rs->value(kCode).toString();
    }
    return rs->count();
}

void TargetList::clear() { show(std::make_unique<db::RecordSet>()); }

void TargetList::moveTo(int row) {
    list_->setPosition(row);
    if (list_->hasCurrent())
        grid_->selectRow(list_->position());
}

void TargetList::select(db::CompanyConnection& cn, bool allListed, QLineEdit* dateBox, bool readsSnapshot,
                        const std::function<void(const QDate&)>& followUp) {
    if (!list_->hasCurrent()) {
        ui::MessageBox::critical(QStringLiteral("処理する人を選択してください。"), QStringLiteral("選択エラー"), screen_);
        return;
    }
    const int savedRow = list_->position();
    ui::PersonnelVariables& vars = ui::personnelVars();
    // With allListed the code is left as it stands, and it is still handed over below as the
    // selected one.
    if (!allListed)
        vars.CurrentEmployeeCode = list_->value(kCode).toString();
    const std::optional<QDate> date = settleDateBox(dateBox, screen_);
    if (!date)
        return;

    SelectionSnapshot snapshot = SelectionSnapshot::None;
    if (readsSnapshot)
        snapshot = allListed ? SelectionSnapshot::Listed : SelectionSnapshot::Selected;
    QStringList listed;
    listed.reserve(list_->count());
    // The codes are read from the first column, so a search must deliver 社員Code there.
    for (int row = 0; row < list_->count(); ++row)
        listed << list_->row(row).at(0).toString();
    const QString selected = vars.CurrentEmployeeCode;
    const bool handedOver = ui::runInTransaction(screen_, cn, [&](db::CompanyConnection& connection) {
        ui::BusyCursor busy;
        handOverSelection(connection, listed, snapshot, *date, selected);
    });
    if (handedOver && followUp)
        followUp(*date);
    // This is reached after a failed transaction too; the follow-up alone depends on its success.
    moveTo(savedRow);
}

}  // namespace personnel
