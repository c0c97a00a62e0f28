/*
 * Runs a dialog that browses the rows of a record set and adds, changes and deletes them in a
 * database table. The flags editMode_ and addNewMode_ hold its state; with both false the screen
 * browses. Bindings tie widgets to columns: a move of records_ reaches onPositionChanged(), which
 * fills the widgets, and an update checks them, reads them back, writes them in a transaction and
 * then brings the rows in memory into line. The grid shows either records_ itself or a paired
 * list, whose rows are matched by key. Fields have to be bound and rows read before finishLoad()
 * shows the first row.
 */
#include "ui/common/RecordEditor.h"

#include "core/Dates.h"
#include "ui/common/Handler.h"
#include "ui/common/InputAids.h"
#include "ui/common/MessageBox.h"
#include "core/Numbers.h"
#include "core/TextCheck.h"
#include "ui/common/Placement.h"
#include "db/CompanyConnection.h"

#include <QApplication>
#include <QChildEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace ui {

// ---- CodeCombo ----

CodeCombo::CodeCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    // activated comes from a choice of the user, not from setCurrentIndex(), so codeChosen always
    // stands for a change made by hand.
    connect(this, &QComboBox::activated, this, [this](int index) {
        code_ = itemData(index).toString();
        Q_EMIT codeChosen(code_);
    });
}

// Refilling keeps code_ and looks it up in the new list, so a code set before its list arrived is
// shown once the list is there.
void CodeCombo::setList(const std::vector<db::CodeName>& items) {
    const QSignalBlocker block(this);
    clear();
    for (const db::CodeName& item : items)
        addItem(item.name, item.code);
    showCode();
}

// The code is kept even when the list has no entry for it: findData() then gives -1 and the box
// shows nothing, but code_ still holds the value.
void CodeCombo::setCode(const QVariant& code) {
    code_ = code.isNull() ? QString() : code.toString();
    showCode();
}

void CodeCombo::showPopup() {
    // beforePopup_ runs before the list opens, and false keeps it closed.
    if (beforePopup_ && !beforePopup_())
        return;
    QComboBox::showPopup();
}

void CodeCombo::showCode() {
    const QSignalBlocker block(this);
    // An empty code selects nothing, even if the list has an entry whose code is empty.
    setCurrentIndex(code_.isEmpty() ? -1 : findData(code_));
}

// ---- OptionGroup ----

OptionGroup::OptionGroup(int index, const QString& title, const QStringList& captions, QWidget* parent)
    : QGroupBox(title, parent) {
    setObjectName(QStringLiteral("Frame1_%1").arg(index));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(2);
    // captions.value(i) gives an empty caption where fewer than three were passed, so there are
    // three buttons in any case and the loops over 0 to 2 below hold.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(captions.value(i), this);
        b->setObjectName(QStringLiteral("Option%1_%2").arg(i + 1).arg(index));
        layout->addWidget(b);
        buttons_.push_back(b);
        // clicked, unlike toggled, is not emitted by setChecked(), so filling the group from a row
        // does not count as a change by the user.
        connect(b, &QRadioButton::clicked, this, &OptionGroup::chosen);
    }
}

// The value goes through its text, so the number 2 and the text "2" both check the second button.
// Null, a text parseNumber() does not take and numbers other than 1, 2 and 3 clear the group only
// if clearedByOtherValues_ is set; otherwise the earlier choice stays.
void OptionGroup::setFromValue(const QVariant& value) {
    const std::optional<double> n = value.isNull() ? std::nullopt : core::parseNumber(value.toString());
    for (int i = 0; n && i < 3; ++i) {
        if (*n == i + 1) {
            buttons_[static_cast<size_t>(i)]->setChecked(true);
            return;
        }
    }
    if (clearedByOtherValues_)
        clear();
}

void OptionGroup::clear() {
    // Exclusive buttons cannot all be cleared one by one.
    for (QRadioButton* b : buttons_) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

// The counterpart of setFromValue(): "1" to "3" by the place of the checked button, or an empty
// text, which fieldValues() turns into null.
QString OptionGroup::code() const {
    for (int i = 0; i < 3; ++i)
        if (buttons_[static_cast<size_t>(i)]->isChecked())
            return QString::number(i + 1);
    return {};
}

void OptionGroup::setButtonsEnabled(bool enabled) {
    for (QRadioButton* b : buttons_)
        b->setEnabled(enabled);
}

// ---- RecordEditor ----

namespace {

// Positions count from 0 and the label from 1, so position -1, no row, reads "Record: 0".
QString recordText(int position) { return QStringLiteral("Record: ") + QString::number(position + 1); }

}  // namespace

RecordEditor::RecordEditor(const Table& table, const ScreenSetup& setup, db::CompanyConnection& connection,
                           QWidget* parent)
    : QDialog(parent), table_(table), connection_(connection) {
    // Comes first, because setUpScreen() below is given two of these buttons.
    buildButtons();
    connect(&records_, &db::RecordSet::positionChanged, this, &RecordEditor::onPositionChanged);
    // Covers the widgets that exist by now; those added later are picked up through ChildAdded in
    // eventFilter().
    watch(this);
    // Leaving an edit or the screen needs no field check.
    setUpScreen(this, setup, {button("cmdCancel"), button("cmdClose")});
    // bindMultiLine() and setFieldCheck() use this pointer, so both may be called only after
    // construction.
    inputAids_ = InputAids::of(this);
}

RecordEditor::~RecordEditor() = default;

void RecordEditor::buildButtons() {
    picButtons_ = new QWidget(this);
    picButtons_->setObjectName(QStringLiteral("picButtons"));
    auto* actions = new QGridLayout(picButtons_);
    actions->setContentsMargins(0, 0, 0, 0);
    const auto action = [this, actions](const char* name, const char* caption, int column, void (RecordEditor::*slot)()) {
        auto* b = new QPushButton(QString::fromUtf8(caption), picButtons_);
        b->setObjectName(QString::fromLatin1(name));
        // Otherwise QDialog would let Enter in a field press one of these buttons.
        b->setAutoDefault(false);
        actions->addWidget(b, 0, column);
        connect(b, &QPushButton::clicked, this, slot);
    };
    // 更新 and ｷｬﾝｾﾙ stand in the places of 追加 and 編集.
    action("cmdAdd", "追加(&A)", 0, &RecordEditor::cmdAdd_Click);
    action("cmdUpdate", "更新(&U)", 0, &RecordEditor::cmdUpdate_Click);
    action("cmdEdit", "編集(&E)", 1, &RecordEditor::cmdEdit_Click);
    action("cmdCancel", "ｷｬﾝｾﾙ(&C)", 1, &RecordEditor::cmdCancel_Click);
    action("cmdDelete", "削除(&D)", 2, &RecordEditor::cmdDelete_Click);
    action("cmdClose", "閉じる(&C)", 3, &RecordEditor::cmdClose_Click);

    picStatBox_ = new QWidget(this);
    picStatBox_->setObjectName(QStringLiteral("picStatBox"));
    auto* moves = new QHBoxLayout(picStatBox_);
    moves->setContentsMargins(0, 0, 0, 0);
    moves->setSpacing(2);
    const auto move = [this, moves](const char* name, QStyle::StandardPixmap icon, void (RecordEditor::*slot)()) {
        auto* b = new QPushButton(picStatBox_);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(style()->standardIcon(icon));
        b->setAutoDefault(false);
        // A click on a move button leaves the focus where it was, in the grid for example.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedWidth(28);
        moves->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
    };
    move("cmdFirst", QStyle::SP_MediaSkipBackward, &RecordEditor::cmdFirst_Click);
    move("cmdPrevious", QStyle::SP_MediaSeekBackward, &RecordEditor::cmdPrevious_Click);
    lblStatus_ = new QLabel(QStringLiteral("Record: 0"), picStatBox_);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    lblStatus_->setFrameShape(QFrame::Panel);
    lblStatus_->setFrameShadow(QFrame::Sunken);
    lblStatus_->setMinimumWidth(120);
    moves->addWidget(lblStatus_, 1);
    move("cmdNext", QStyle::SP_MediaSeekForward, &RecordEditor::cmdNext_Click);
    move("cmdLast", QStyle::SP_MediaSkipForward, &RecordEditor::cmdLast_Click);

    SetButtons(true);
}

// Finds a button by its object name. Callers use the result unchecked, so a name passed here has
// to match one given in buildButtons().
QPushButton* RecordEditor::button(const char* name) const {
    return findChild<QPushButton*>(QString::fromLatin1(name));
}

// Switches the move buttons without looking at the rows, so updateAvailability() has to follow
// wherever the record set may be empty.
void RecordEditor::SetButtons(bool browsing) {
    for (const char* name : {"cmdAdd", "cmdEdit", "cmdDelete", "cmdClose"})
        button(name)->setVisible(browsing);
    for (const char* name : {"cmdUpdate", "cmdCancel"})
        button(name)->setVisible(!browsing);
    for (const char* name : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast"})
        button(name)->setEnabled(browsing);
}

void RecordEditor::updateAvailability() {
    const bool rows = !records_.isEmpty();
    for (const char* name : {"cmdEdit", "cmdDelete"})
        button(name)->setEnabled(rows);
    for (const char* name : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast"})
        button(name)->setEnabled(rows && !editMode_ && !addNewMode_);
}

// ---- binding ----

void RecordEditor::bind(Kind kind, QWidget* widget, const QString& column, const QString& item, bool required) {
    // The order of the bind calls matters: it decides which field gets the focus first, which
    // refusal is reported first and the order of the columns in fieldValues().
    bindings_.push_back({kind, widget, column, item, required, {}});
    // textEdited comes from typing and not from setText(), so showRow() leaves dataChanged_ alone.
    if (auto* box = qobject_cast<QLineEdit*>(widget))
        connect(box, &QLineEdit::textEdited, this, [this] { dataChanged_ = true; });
}

void RecordEditor::bindText(QLineEdit* box, const QString& column, const QString& item, bool required) {
    bind(Kind::Text, box, column, item, required);
}

void RecordEditor::bindDate(QLineEdit* box, const QString& column, const QString& item, bool required) {
    bind(Kind::Date, box, column, item, required);
    InputAids::setInputMethodOff(box);  // dates are typed in digits and slashes
}

void RecordEditor::bindCombo(CodeCombo* combo, const QString& column, const QString& item, bool required) {
    bind(Kind::Combo, combo, column, item, required);
    connect(combo, &CodeCombo::codeChosen, this, [this] { dataChanged_ = true; });
}

void RecordEditor::bindMultiLine(QPlainTextEdit* box, const QString& column, int maxCharacters) {
    bind(Kind::MultiLine, box, column, {}, false);
    box->setTabChangesFocus(true);
    inputAids_->setEnterMovesOn(box);
    // Where the last change put text in, so that what goes beyond the limit is cut from that text
    // (as a box with a maximum length takes no more) and never from what the box held.
    auto insertedEnd = std::make_shared<int>(0);
    // The document reports contentsChange before the box emits textChanged, so insertedEnd is up
    // to date when the handler below reads it.
    connect(box->document(), &QTextDocument::contentsChange, this,
            [insertedEnd](int position, int, int charsAdded) { *insertedEnd = position + charsAdded; });
    connect(box, &QPlainTextEdit::textChanged, this, [this, box, maxCharacters, insertedEnd] {
        const int length = box->document()->characterCount() - 1;  // without the closing separator
        // With a limit of 10, a box holding 8 characters and 5 more pasted at position 3, length
        // is 13, excess 3 and insertedEnd 8. Positions 5 to 7 are cut: two of the pasted
        // characters stay, and so do all 8 the box held.
        if (const int excess = length - maxCharacters; excess > 0) {
            const int end = std::min(*insertedEnd, length);
            int start = std::max(0, end - excess);
            // A character outside the basic plane takes two units. If the cut would begin between
            // them, it takes the first as well, which leaves the text one under the limit rather
            // than with half a character.
            if (start > 0 && box->document()->characterAt(start - 1).isHighSurrogate())
                --start;
            // The cut changes the document again; without the blocker textChanged would call this
            // handler from within itself.
            const QSignalBlocker block(box);
            QTextCursor cut(box->document());
            // Joins the cut to the insertion, so that one undo takes back both.
            cut.joinPreviousEditBlock();
            cut.setPosition(start);
            cut.setPosition(end, QTextCursor::KeepAnchor);
            cut.removeSelectedText();
            cut.endEditBlock();
        }
        // setPlainText() emits textChanged just as typing does; filling_ tells a row being shown
        // from a change by the user.
        if (!filling_)
            dataChanged_ = true;
    });
}

void RecordEditor::bindLabel(QLabel* label, const QString& column) { bind(Kind::Label, label, column, {}, false); }

void RecordEditor::bindOptions(OptionGroup* group, const QString& column) {
    bind(Kind::Options, group, column, {}, false);
    connect(group, &OptionGroup::chosen, this, [this] { dataChanged_ = true; });
}

// The check is kept twice: the binding's copy runs in checkFields() at an update, the other is
// handed to the input aids. The field has to be bound already, or the loop finds no binding and
// the update does without the check.
void RecordEditor::setFieldCheck(QWidget* field, std::function<bool()> check) {
    for (Binding& b : bindings_)
        if (b.widget == field)
            b.check = check;
    inputAids_->setCheck(field, std::move(check));
}

// Without a list the grid shows records_ and row numbers agree. With one, listKeyColumns must name
// its key columns in the order of table_.keyColumns, because the two are paired by index.
void RecordEditor::setGrid(QTableView* grid, db::RecordSet* list, const QStringList& listKeyColumns) {
    grid_ = grid;
    list_ = list ? list : &records_;
    listKeys_ = list ? listKeyColumns : table_.keyColumns;
    grid->setModel(list_);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Connected after setModel(), which gives the view a new selection model.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // showing_ marks a selection made by onPositionChanged(), which must not move
                // records_ again. During an edit records_ has to stay put, as cmdUpdate_Click()
                // takes the key of the row to write from the current position.
                if (showing_ || !current.isValid() || editMode_ || addNewMode_)
                    return;
                int row = current.row();
                if (pairedList()) {
                    db::ColumnValues key;
                    // Values come from the list's columns but go under the table's column names,
                    // since the search runs in records_.
                    for (int i = 0; i < listKeys_.size(); ++i)
                        key.append({table_.keyColumns.value(i), list_->value(row, listKeys_[i])});
                    row = rowOfKey(records_, table_.keyColumns, key);
                }
                // The list may hold a row that records_ does not; the position then stays.
                if (row < 0)
                    return;
                savedBookmark_ = row;
                records_.setPosition(row);
                dataChanged_ = false;
            });
}

// Searches from the top and returns the first match or -1. Values are compared as texts, so the
// number 5 equals "5" and null equals an empty text. The key's values are matched to columns by
// index; their names are not looked at.
int RecordEditor::rowOfKey(const db::RecordSet& set, const QStringList& columns, const db::ColumnValues& key) {
    for (int row = 0; row < set.count(); ++row) {
        bool same = true;
        for (int i = 0; i < columns.size() && same; ++i)
            same = set.value(row, columns[i]).toString() == key.value(i).second.toString();
        if (same)
            return row;
    }
    return -1;
}

// Shows a row after a successful write. A paired list calls for reading the rows again, which
// makes row numbers from before the write unreliable, so the row is looked up by key. An empty
// key, as after a deletion, leaves the fallback position.
void RecordEditor::showAfterWrite(const db::ColumnValues& key, int fallback) {
    int row = fallback;
    if (pairedList()) {
        runHandler(this, [this] { readRows(); });
        if (!key.isEmpty())
            row = rowOfKey(records_, table_.keyColumns, key);
    }
    updateAvailability();
    // After the last of 5 rows is deleted, row is 4 and count 4, so clamp gives 3, the new last
    // row. A key that was not found (-1) leads to the first row.
    records_.setPosition(records_.isEmpty() ? -1 : std::clamp(row, 0, records_.count() - 1));
    // Without a current row showCurrent() changes nothing, so the old row's values have to be
    // cleared here.
    if (records_.isEmpty())
        clearForNewRow();
    dataChanged_ = false;
}

QWidget* RecordEditor::firstField() const {
    for (const Binding& b : bindings_) {
        if (b.kind == Kind::Label)
            continue;
        // For a group its first button stands in as the widget to take the focus.
        if (b.kind == Kind::Options)
            return static_cast<OptionGroup*>(b.widget)->button(0);
        return b.widget;
    }
    return nullptr;
}

void RecordEditor::setFieldsEnabled(bool enabled) {
    for (const Binding& b : bindings_) {
        if (b.kind == Kind::Label)
            continue;
        if (b.kind == Kind::Options)
            static_cast<OptionGroup*>(b.widget)->setButtonsEnabled(enabled);
        else
            b.widget->setEnabled(enabled);
    }
    // The grid goes the other way: it is locked while the fields are open, so that no other row
    // can be picked during an edit.
    if (grid_)
        grid_->setEnabled(!enabled);
}

// Only a new row or a changed key can collide; an unchanged key would find the edited row itself.
// If the lookup fails, the answer is false as well, so an update never goes ahead on an unanswered
// question.
bool RecordEditor::keyIsFree(bool changed, const std::function<bool()>& taken, const QString& text,
                             const QString& title) {
    if (!addNewMode_ && !(editMode_ && changed))
        return true;
    bool found = false;
    if (!runHandler(this, [&] { found = taken(); }))
        return false;
    if (found)
        MessageBox::critical(text, title, this);
    return !found;
}

void RecordEditor::showRow(const QVariantList& row) {
    // The rollback restores the earlier value and not simply false: clearForNewRow() has set
    // filling_ already and still needs it after this returns.
    const QScopedValueRollback<bool> filling(filling_, true);
    const auto valueOf = [this, &row](const QString& column) {
        const int i = records_.columnIndex(column);
        // A column the rows do not have gives null, which empties a text field.
        return i >= 0 && i < row.size() ? row.at(i) : QVariant();
    };
    for (const Binding& b : bindings_) {
        const QVariant v = valueOf(b.column);
        switch (b.kind) {
        case Kind::Text:
            static_cast<QLineEdit*>(b.widget)->setText(v.toString());
            break;
        case Kind::Date: {
            // A stored text that is no date is shown as it stands, so that saving does not lose it.
            const QDate d = core::dateFromSql(v);
            static_cast<QLineEdit*>(b.widget)->setText(d.isValid() ? core::longDate(d) : v.toString());
            break;
        }
        case Kind::Combo:
            static_cast<CodeCombo*>(b.widget)->setCode(v);
            break;
        case Kind::MultiLine:
            static_cast<QPlainTextEdit*>(b.widget)->setPlainText(v.toString());
            break;
        case Kind::Label:
            static_cast<QLabel*>(b.widget)->setText(v.toString());
            break;
        case Kind::Options:
            static_cast<OptionGroup*>(b.widget)->setFromValue(v);
            break;
        }
    }
}

void RecordEditor::clearForNewRow() {
    const QScopedValueRollback<bool> filling(filling_, true);
    QVariantList row = records_.emptyRow();
    // A new row's coded items start at "1", the "－" of every group.
    for (const Binding& b : bindings_) {
        const int i = records_.columnIndex(b.column);
        if (b.kind == Kind::Options && i >= 0)
            row[i] = QStringLiteral("1");
    }
    if (row.isEmpty()) {  // nothing read yet: clear the fields one by one
        for (const Binding& b : bindings_) {
            if (auto* box = qobject_cast<QLineEdit*>(b.widget))
                box->clear();
            else if (auto* combo = qobject_cast<CodeCombo*>(b.widget))
                combo->setCode({});
            else if (auto* multiLine = qobject_cast<QPlainTextEdit*>(b.widget))
                multiLine->clear();
            else if (auto* group = qobject_cast<OptionGroup*>(b.widget))
                group->setFromValue(1);
        }
    } else {
        showRow(row);
    }
    rowShown();
}

// Leaves the fields as they are when there is no current row; callers that empty the record set
// follow up with clearForNewRow().
void RecordEditor::showCurrent() {
    if (records_.hasCurrent()) {
        showRow(records_.row(records_.position()));
        rowShown();
    }
}

void RecordEditor::onPositionChanged(int position) {
    // The position first: a message the row's showing gives stands over the right "Record: n".
    showPosition();
    showCurrent();
    // Selecting a row below emits currentRowChanged; with showing_ set the handler in setGrid()
    // ignores it.
    showing_ = true;
    int listRow = position;
    if (pairedList()) {
        // The grid's row of the same key.
        db::ColumnValues key;
        if (records_.hasCurrent())
            key = keyOf(records_.row(position));
        // Without a current row the key is empty and must not be searched for: rowOfKey() would
        // compare empty texts and could match a row.
        listRow = key.isEmpty() ? -1 : rowOfKey(*list_, listKeys_, key);
        list_->setPosition(listRow);
    }
    if (grid_) {
        if (listRow >= 0) {
            grid_->selectRow(listRow);
            // Also when the row was moved to its place with the current index along.
            grid_->scrollTo(grid_->currentIndex());
        } else {
            grid_->clearSelection();
        }
    }
    showing_ = false;
}

void RecordEditor::showPosition() {
    // While adding or editing, the label holds the notice set by cmdAdd_Click() or
    // cmdEdit_Click().
    if (!editMode_ && !addNewMode_)
        lblStatus_->setText(recordText(records_.position()));
}

void RecordEditor::finishLoad() {
    setFieldsEnabled(false);
    updateAvailability();
    // The move to row 0 fills the fields through onPositionChanged(); with no rows the position is
    // -1.
    records_.setPosition(records_.isEmpty() ? -1 : 0);
    dataChanged_ = false;
}

// ---- handlers ----

void RecordEditor::cmdAdd_Click() {
    // Kept for cmdCancel_Click(), which returns to this row.
    savedBookmark_ = records_.isEmpty() ? -1 : records_.position();
    // Set before the fields are cleared and the buttons switched, so that rowShown() and
    // updateAvailability() already see the new state.
    addNewMode_ = true;
    oldCode_.clear();
    lblStatus_->setText(QStringLiteral("ﾚｺｰﾄﾞを追加します。"));
    clearForNewRow();
    SetButtons(false);
    updateAvailability();
    // Before setFocus(), since a disabled widget cannot take the focus.
    setFieldsEnabled(true);
    if (QWidget* first = firstField())
        first->setFocus();
}

void RecordEditor::cmdEdit_Click() {
    if (!records_.hasCurrent())
        return;
    lblStatus_->setText(QStringLiteral("ﾚｺｰﾄﾞを編集します。"));
    savedBookmark_ = records_.position();
    editMode_ = true;
    // The code as it was before the edit; cmdUpdate_Click() compares the new one with it to see
    // whether carryCodeChange() is needed.
    oldCode_ = records_.value(table_.codeColumn).toString();
    SetButtons(false);
    updateAvailability();
    setFieldsEnabled(true);
    if (QWidget* first = firstField())
        first->setFocus();
}

void RecordEditor::backToBrowsing() {
    editMode_ = false;
    addNewMode_ = false;
    SetButtons(true);
    setFieldsEnabled(false);
    // Has to come after the flags are cleared and after SetButtons(): it enables the move buttons
    // only while browsing and turns them off again when there are no rows.
    updateAvailability();
    dataChanged_ = false;
}

void RecordEditor::cmdCancel_Click() {
    // First, because showPosition() rewrites the label only once both flags are false.
    backToBrowsing();
    // The fields show the kept row again (the first when none was kept); nothing was written.
    records_.setPosition(records_.isEmpty() ? -1 : std::max(savedBookmark_, 0));
    if (records_.isEmpty())
        clearForNewRow();
    dataChanged_ = false;
}

namespace {

// Reads what is to be stored rather than what is seen: a combo gives its code, not the name shown,
// and a group the number of its button. A widget of another type gives null.
QVariant fieldText(QWidget* widget) {
    if (auto* box = qobject_cast<QLineEdit*>(widget))
        return box->text();
    if (auto* combo = qobject_cast<CodeCombo*>(widget))
        return combo->code();
    if (auto* multiLine = qobject_cast<QPlainTextEdit*>(widget))
        return multiLine->toPlainText();
    if (auto* group = qobject_cast<OptionGroup*>(widget))
        return group->code();
    return {};
}

}  // namespace

// Goes through the fields in the order they were bound, stops at the first refusal and puts the
// focus there, so the user gets one message at a time.
bool RecordEditor::checkFields() {
    for (const Binding& b : bindings_) {
        if (b.kind == Kind::Label)
            continue;
        QWidget* focus = b.kind == Kind::Options ? static_cast<OptionGroup*>(b.widget)->button(0) : b.widget;
        const auto refuse = [&](const char* text) {
            MessageBox::critical(QString::fromUtf8(text) + b.item, QStringLiteral("入力エラー"), this);
            focus->setFocus();
            return false;
        };
        // A field's own check replaces the test for an empty required field, so it has to decide
        // about emptiness too. No message is given here when it refuses.
        if (b.check) {
            if (!b.check()) {
                focus->setFocus();
                return false;
            }
        } else if (b.required && fieldText(b.widget).toString().isEmpty()) {
            return refuse("未入力は許されません。･･･");
        }
        // Whatever a field's own check lets pass, a date column takes nothing but a date, and no
        // text takes a control character (only a multi-line box breaks lines).
        const QString text = fieldText(b.widget).toString();
        // An empty date passes at this point; whether it may be empty was settled above.
        if (b.kind == Kind::Date && !text.isEmpty() && !core::parseDate(text).isValid())
            return refuse("日付の入力が正しくありません。･･･");
        if (b.kind == Kind::Text || b.kind == Kind::MultiLine) {
            const auto breaks = b.kind == Kind::MultiLine ? core::LineBreaks::Allowed : core::LineBreaks::Refused;
            if (const auto refusal = core::controlCharacterRefusal(
                    text, breaks, QStringLiteral("･･･") + (b.item.isEmpty() ? b.column : b.item))) {
                MessageBox::show(*refusal, this);
                focus->setFocus();
                return false;
            }
        }
    }
    return true;
}

// Turns the fields into column values for the write. An empty field becomes null, and a date goes
// from its shown form through parseDate() to isoDate(). checkFields() has to have passed, as the
// parsed date is not tested again.
db::ColumnValues RecordEditor::fieldValues() const {
    db::ColumnValues values;
    for (const Binding& b : bindings_) {
        if (b.kind == Kind::Label)
            continue;
        QVariant v = fieldText(b.widget);
        if (v.toString().isEmpty())
            v = QVariant();
        else if (b.kind == Kind::Date)
            v = core::isoDate(core::parseDate(v.toString()));
        values.append({b.column, v});
    }
    return values;
}

// Lays the written values over a base row. Columns without a field keep the base's values, and
// values for columns that records_ does not hold are left out.
QVariantList RecordEditor::rowWith(const db::ColumnValues& values, const QVariantList& base) const {
    QVariantList row = base;
    for (const auto& [column, value] : values) {
        const int i = records_.columnIndex(column);
        if (i >= 0)
            row[i] = value;
    }
    return row;
}

// Each key column has to be among the columns of records_, because its index is used without a
// test.
db::ColumnValues RecordEditor::keyOf(const QVariantList& row) const {
    db::ColumnValues key;
    for (const QString& column : table_.keyColumns)
        key.append({column, row.at(records_.columnIndex(column))});
    return key;
}

void RecordEditor::cmdUpdate_Click() {
    if (!editMode_ && !addNewMode_)
        return;
    // The checks may rewrite a field (a code completed with zeros): the values are read after them.
    if (!checkFields() || !checkRecord())
        return;
    // The values first, then the extra ones: where both hold the code column, the loop below ends
    // with the extra value.
    db::ColumnValues values = fieldValues();
    const bool adding = addNewMode_;
    values += extraValues(adding);
    QString newCode;
    for (const auto& [column, value] : values)
        if (column == table_.codeColumn)
            newCode = value.toString();

    // The row as it was before the edit. Its key finds the row in the table even when the edit
    // changes a key column.
    const QVariantList base = adding ? records_.emptyRow() : records_.row(records_.position());
    // A changed code is carried on in the same transaction as the write of the row, and before it.
    const bool saved = runInTransaction(this, connection_, [&](db::CompanyConnection& connection) {
        if (!adding && !table_.codeColumn.isEmpty() && newCode != oldCode_)
            carryCodeChange(connection, oldCode_, newCode);
        if (adding)
            insertRecord(connection, table_.name, values);
        else
            updateRecord(connection, table_.name, values, keyOf(base));
    });
    if (!saved)
        return;  // still adding or editing: what was typed stays on the screen

    const QVariantList row = rowWith(values, base);
    backToBrowsing();
    // The position has not moved during the edit, so it still points to the edited row.
    int at = records_.position();
    if (!pairedList()) {
        // Without an order of its own a new row is appended and shown last.
        if (adding) {
            records_.appendRow(row);
            at = records_.count() - 1;
        } else {
            records_.replaceRow(at, row);
        }
        // The row may belong elsewhere now that its values have changed, or, if new, anywhere but
        // at the end.
        if (rowOrder_)
            at = placeInOrder(at);
    }
    showAfterWrite(pairedList() ? keyOf(row) : db::ColumnValues{}, at);
}

int RecordEditor::placeInOrder(int row) {
    // Stable: among rows the order does not tell apart, the saved one keeps its side.
    const QVariantList& saved = records_.row(row);
    // Counts the rows that go before the saved one, which is its new index. If the first of 10,
    // 20, 30 becomes 25, only 20 goes before it, so it moves to index 1 and the order is 20, 25,
    // 30.
    int to = 0;
    for (int r = 0; r < records_.count(); ++r) {
        if (r == row)
            continue;
        const QVariantList& other = records_.row(r);
        if (rowOrder_(other, saved) || (r < row && !rowOrder_(saved, other)))
            ++to;
    }
    records_.moveRow(row, to);
    return to;
}

QString RecordEditor::deletionQuestion() const {
    return QStringLiteral(" ") + records_.value(table_.codeColumn).toString() + QStringLiteral(" ") +
           records_.value(table_.nameColumn).toString() + QStringLiteral(" を削除しますか？");
}

void RecordEditor::cmdDelete_Click() {
    // refuseDeletion() is asked before the question, so a row that may not go is never offered for
    // deletion.
    if (!records_.hasCurrent() || refuseDeletion())
        return;
    const core::Message question{deletionQuestion(), QStringLiteral("削除の確認"), core::MsgIcon::Question,
                                 core::MsgButtons::YesNo, deletionDefaultsToNo()};
    if (MessageBox::show(question, this) != core::MsgResult::Yes)
        return;
    // Kept from before the deletion, to erase the row in memory and to choose the one shown next.
    const int at = records_.position();
    const bool deleted = runInTransaction(this, connection_, [&](db::CompanyConnection& connection) {
        // carryDeletion() gets the code while the row is still in the table, in the same
        // transaction.
        if (!table_.codeColumn.isEmpty())
            carryDeletion(connection, records_.value(table_.codeColumn).toString());
        deleteRecord(connection, table_.name, keyOf(records_.row(at)));
    });
    if (!deleted)
        return;
    // With a paired list showAfterWrite() reads the rows again, so nothing has to be erased here.
    if (!pairedList())
        records_.eraseRow(at);
    // The row that took its place, or the new last row.
    showAfterWrite({}, at);
}

void RecordEditor::cmdClose_Click() { close(); }

// ---- moves ----

void RecordEditor::beep() {
    QApplication::beep();
    Q_EMIT beeped();
}

void RecordEditor::cmdFirst_Click() {
    if (!records_.isEmpty())
        records_.setPosition(0);
    dataChanged_ = false;
}

void RecordEditor::cmdLast_Click() {
    if (!records_.isEmpty())
        records_.setPosition(records_.count() - 1);
    dataChanged_ = false;
}

void RecordEditor::cmdNext_Click() {
    // With 3 rows and position 2 the test 2 < 2 fails: it beeps and the last row is set again. An
    // empty record set does nothing, without a sound.
    if (records_.position() < records_.count() - 1) {
        records_.setPosition(records_.position() + 1);
    } else if (!records_.isEmpty()) {
        beep();
        records_.setPosition(records_.count() - 1);
    }
    dataChanged_ = false;
}

void RecordEditor::cmdPrevious_Click() {
    // With rows but no current one (-1) this also beeps, and goes to the first row.
    if (records_.position() > 0) {
        records_.setPosition(records_.position() - 1);
    } else if (!records_.isEmpty()) {
        beep();
        records_.setPosition(0);
    }
    dataChanged_ = false;
}

// ---- keys ----

void RecordEditor::watch(QObject* object) {
    // Goes down the whole tree, as an event filter gets only the events of the object it is
    // installed on. Watching a widget twice is harmless: Qt keeps one entry for each filter.
    object->installEventFilter(this);
    for (QObject* child : object->children())
        if (child->isWidgetType())
            watch(child);
}

bool RecordEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        // The child may still be under construction here, so it is treated as a plain object;
        // children it gets later arrive through its own ChildAdded.
        if (child->isWidgetType())
            watch(child);
    } else if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
               static_cast<QWidget*>(watched)->window() == this) {
        // Only for widgets of this window: an open combo list is a window of its own and keeps its
        // arrow keys. True stops the key from reaching the control.
        if (handleMoveKey(static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool RecordEditor::handleMoveKey(QKeyEvent* event) {
    // The screen sees the keys before its controls; only while browsing.
    if (editMode_ || addNewMode_)
        return false;
    // Compared for equality, so Ctrl together with Shift does not count and the arrow keys then
    // move by one row.
    const bool ctrl = event->modifiers() == Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
        cmdClose_Click();
        return true;
    case Qt::Key_End:
        cmdLast_Click();
        return true;
    case Qt::Key_Home:
        cmdFirst_Click();
        return true;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        ctrl ? cmdFirst_Click() : cmdPrevious_Click();
        return true;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        ctrl ? cmdLast_Click() : cmdNext_Click();
        return true;
    default:
        return false;
    }
}

void RecordEditor::keyPressEvent(QKeyEvent* event) {
    // Esc closes only while browsing (handled above); while adding or editing it does nothing.
    if (event->key() == Qt::Key_Escape) {
        // Passed on, the key would make QDialog call reject() and close the screen in the middle
        // of an edit.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace ui
