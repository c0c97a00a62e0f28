#pragma once

#include "db/CodeList.h"
#include "db/RecordSet.h"
#include "ui/common/ScreenSetup.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;

namespace db {
class CompanyConnection;
}

namespace ui {

class InputAids;

// A combo of a code master: lists the names and stores the Code. A stored code the list lacks is
// kept as it is (shown as an empty choice) until the user chooses another.
class CodeCombo : public QComboBox {
    Q_OBJECT

public:
    explicit CodeCombo(QWidget* parent = nullptr);

    // The offered codes and names (masters::readMaster, db::readCodeList); the code held stays held.
    void setList(const std::vector<db::CodeName>& items);

    void setCode(const QVariant& code);
    QString code() const { return code_; }

    // Runs before the list opens (a click or a key); false keeps it closed.
    void setBeforePopup(std::function<bool()> beforePopup) { beforePopup_ = std::move(beforePopup); }
    void showPopup() override;

Q_SIGNALS:
    // The user chose a row.
    void codeChosen(const QString& code);

private:
    void showCode();

    QString code_;
    std::function<bool()> beforePopup_;
};

// A coded item of three values without a combo: three option buttons in a frame, Option1 for "1",
// Option2 for "2", Option3 for "3". The buttons are not bound: they are set from the row on every
// move and their code is written when the row is saved. Object names follow the control arrays of
// the screens: Frame1_<index>, Option1_<index>, Option2_<index>, Option3_<index>.
class OptionGroup : public QGroupBox {
    Q_OBJECT

public:
    // captions: the three buttons; the first is "－" in every group of the program.
    OptionGroup(int index, const QString& title, const QStringList& captions, QWidget* parent = nullptr);

    QRadioButton* button(int i) const { return buttons_.at(static_cast<size_t>(i)); }
    // Selects the button whose number equals the value; any other value (empty, 4, text) leaves
    // the group as it was, or clears it when the group is set so.
    void setFromValue(const QVariant& value);
    // A value outside 1–3 clears the group, so that saving never writes the row shown before.
    void setClearedByOtherValues(bool cleared) { clearedByOtherValues_ = cleared; }
    // "1", "2" or "3"; empty while none is selected.
    QString code() const;
    void setButtonsEnabled(bool enabled);

Q_SIGNALS:
    void chosen();

private:
    void clear();

    std::vector<QRadioButton*> buttons_;
    bool clearedByOtherValues_ = false;
};

// The editing pattern of every master and personnel editor: one table read into a RecordSet,
// fields bound to its columns, the action buttons cmdAdd, cmdEdit, cmdUpdate, cmdCancel, cmdDelete
// and cmdClose in picButtons, the move buttons and lblStatus in picStatBox, the state EditMode,
// AddNewMode and DataChanged with the kept position, the move keys, and the handlers that add,
// edit, cancel, save and delete rows in one transaction of the connection. The screen follows the
// placement convention and has the input aids installed (ｷｬﾝｾﾙ and 閉じる exempt from checks).
//
// A screen derives from it, builds its controls, binds its fields, fills records() and calls
// finishLoad(); what is particular to its table goes into the virtual hooks.
class RecordEditor : public QDialog {
    Q_OBJECT

public:
    // The edited table: its key columns (the WHERE of an update or a deletion), the column whose
    // change is carried on (the code) and the column named in the deletion question.
    struct Table {
        QString name;
        QStringList keyColumns;
        QString codeColumn;
        QString nameColumn;
    };

    ~RecordEditor() override;

    bool EditMode() const { return editMode_; }
    bool AddNewMode() const { return addNewMode_; }
    bool DataChanged() const { return dataChanged_; }
    // The position kept by 追加 and 編集 (0-based), -1 when none was kept.
    int SavedBookmark() const { return savedBookmark_; }
    // The code of the row as it stood when editing began (the old code of the cascade).
    const QString& oldCode() const { return oldCode_; }

    db::RecordSet& records() { return records_; }
    const db::RecordSet& records() const { return records_; }

    // Buttons: 追加, 編集, 削除 and 閉じる shown exactly while browsing, 更新 and ｷｬﾝｾﾙ exactly
    // while not; the move buttons enabled exactly while browsing.
    void SetButtons(bool browsing);

    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdCancel_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdClose_Click();
    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();

Q_SIGNALS:
    // A move past either end (after the beep).
    void beeped();

protected:
    // The screen is set up (ui::setUpScreen) with its name, caption and placement; ｷｬﾝｾﾙ and 閉じる
    // pass without field checks. Its help button, where it has one, is the screen's own.
    RecordEditor(const Table& table, const ScreenSetup& setup, db::CompanyConnection& connection, QWidget* parent);

    db::CompanyConnection& connection() { return connection_; }
    // The screen's input aids (Enter moves on, a box selects its text on entry, field checks).
    InputAids* inputAids() const { return inputAids_; }
    const Table& table() const { return table_; }

    // The pattern's own controls, for the screen's layout.
    QWidget* picButtons() const { return picButtons_; }
    QWidget* picStatBox() const { return picStatBox_; }
    QPushButton* button(const char* name) const;
    QLabel* lblStatus() const { return lblStatus_; }

    // Fields, in the order the focus enters them on 追加 and 編集. `item` names the field in the
    // messages; a required field may not be saved empty, a date field only as a date.
    void bindText(QLineEdit* box, const QString& column, const QString& item = {}, bool required = false);
    void bindDate(QLineEdit* box, const QString& column, const QString& item, bool required = false);
    void bindCombo(CodeCombo* combo, const QString& column, const QString& item = {}, bool required = false);
    // A multi-line box: Tab and Enter move on, at most maxCharacters are kept.
    void bindMultiLine(QPlainTextEdit* box, const QString& column, int maxCharacters);
    void bindLabel(QLabel* label, const QString& column);
    void bindOptions(OptionGroup* group, const QString& column);
    // A bound field's own check: it runs when the focus leaves the field and again, in binding
    // order, when the row is saved, in place of the required and date refusals above. It shows its
    // own message and returns false to refuse; the field then keeps (or gets) the focus.
    void setFieldCheck(QWidget* field, std::function<bool()> check);
    // The grid: choosing a row moves there. A list of its own (joined with the masters) is paired
    // with the records by key, not by position: listKeyColumns name the table's key columns as the
    // list holds them. With such a list the screen reads both again in readRows() after every
    // write, and the saved row (or the one after a deleted row) is current.
    void setGrid(QTableView* grid, db::RecordSet* list = nullptr, const QStringList& listKeyColumns = {});

    // The order of the screen's query, kept after every save: an added row goes to its place (not
    // to the end) and a changed key takes its row along. before(a, b): row a stands before row b.
    using RowOrder = std::function<bool(const QVariantList& a, const QVariantList& b)>;
    void setRowOrder(RowOrder before) { rowOrder_ = std::move(before); }

    // After records() has been read: the first row shown, the fields disabled, the buttons set.
    void finishLoad();
    // The fields show the current row (nothing changes while there is none).
    void showCurrent();
    void setFieldsEnabled(bool enabled);
    // The duplicate test of a key field: made only while adding, or while editing with a value other
    // than the row's own (`changed`); `taken` asks the database. A duplicate is refused with the
    // message (critical icon), a failed look-up with its description. True when the value is free.
    bool keyIsFree(bool changed, const std::function<bool()>& taken, const QString& text, const QString& title);

    // ---- what a table adds to the pattern ----
    // Checks of the whole row before it is saved, after the fields' checks; shows its
    // own message, puts the focus in the field and returns false to refuse. May rewrite a field
    // (a code completed with zeros).
    virtual bool checkRecord() { return true; }
    // Inside the transaction, before the row is written: a changed code of an existing row, and
    // the code of a row about to be deleted, carried into the tables that refer to it.
    virtual void carryCodeChange(db::CompanyConnection&, const QString& /*oldCode*/, const QString& /*newCode*/) {}
    virtual void carryDeletion(db::CompanyConnection&, const QString& /*code*/) {}
    // Columns written besides the fields: `adding` tells a new row.
    virtual db::ColumnValues extraValues(bool /*adding*/) const { return {}; }
    // A row that may not be deleted (a code still in use): shows its own message, returns true.
    virtual bool refuseDeletion() { return false; }
    // " " + code + " " + name + " を削除しますか？"
    virtual QString deletionQuestion() const;
    // Whether the deletion question has No as its default button.
    virtual bool deletionDefaultsToNo() const { return false; }
    // After the fields have shown a row or been cleared for a new one.
    virtual void rowShown() {}
    // Buttons that need a row: 編集, 削除 and, while browsing, the move buttons; screens add their
    // own. Called at load and whenever the rows or the mode change.
    virtual void updateAvailability();
    // An editor whose grid has a list of its own: the records and the list read again, in one
    // order, after a write.
    virtual void readRows() {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Kind { Text, Date, Combo, MultiLine, Label, Options };
    struct Binding {
        Kind kind;
        QWidget* widget;
        QString column;
        QString item;
        bool required;
        std::function<bool()> check;
    };

    void bind(Kind kind, QWidget* widget, const QString& column, const QString& item, bool required);
    void buildButtons();
    void watch(QObject* object);
    bool handleMoveKey(QKeyEvent* event);
    void showRow(const QVariantList& row);
    void clearForNewRow();
    void onPositionChanged(int position);
    void showPosition();
    void backToBrowsing();
    QWidget* firstField() const;
    // Every field's check in binding order; false (after its message, with the focus in the field)
    // at the first refusal.
    bool checkFields();
    // The fields' values: an empty field as Null, a date as ISO text.
    db::ColumnValues fieldValues() const;
    QVariantList rowWith(const db::ColumnValues& values, const QVariantList& base) const;
    db::ColumnValues keyOf(const QVariantList& row) const;
    bool pairedList() const { return list_ && list_ != &records_; }
    // The row of a set whose key columns hold the key's values, -1 when none does.
    static int rowOfKey(const db::RecordSet& set, const QStringList& columns, const db::ColumnValues& key);
    // After a write: with a paired list both read again and the row of the key current, otherwise
    // `fallback`.
    void showAfterWrite(const db::ColumnValues& key, int fallback);
    // Moves a saved row to its place in rowOrder_; returns where it stands then.
    int placeInOrder(int row);
    void beep();

    Table table_;
    db::CompanyConnection& connection_;
    db::RecordSet records_;
    db::RecordSet* list_ = nullptr;
    QStringList listKeys_;
    QTableView* grid_ = nullptr;
    std::vector<Binding> bindings_;
    RowOrder rowOrder_;

    QWidget* picButtons_ = nullptr;
    QWidget* picStatBox_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    InputAids* inputAids_ = nullptr;

    bool editMode_ = false;
    bool addNewMode_ = false;
    bool dataChanged_ = false;
    bool showing_ = false;
    bool filling_ = false;  // the fields are being filled from a row, not typed into
    int savedBookmark_ = -1;
    QString oldCode_;
};

}  // namespace ui
