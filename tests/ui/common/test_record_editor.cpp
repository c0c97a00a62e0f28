/*
 * Drives a record editor through its buttons, keys and grid against a temporary company database.
 * Small editor subclasses bind their fields to the columns of one table, load its rows and finish
 * the load; the tests then click as a user would and compare three things: the editor's fields and
 * status, its rows in memory, and the rows read back from the database. Message boxes are answered
 * by a script, which also keeps their texts. The hooks for a changed code and a deletion record
 * their calls and can run extra code inside the transaction, which is how a failure is provoked.
 */
#include "support/ui/ScreenSupport.h"
#include "support/TestSupport.h"
#include "ui/common/RecordEditor.h"
#include "db/CompanyConnection.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace testing_support;

using testing_support::ScriptedMessages;
using testing_support::TempCompany;

namespace {

// Takes a C string, so the text ends at the first NUL; a string that must contain one has to be
// built another way.
QString u(const char* text) { return QString::fromUtf8(text); }

// The smallest editor of the pattern: a code master of two columns, whose hooks record their calls.
class CodeEditor : public ui::RecordEditor {
public:
    // The order matters: the fields are created, laid out and bound to their columns, then the
    // rows are loaded, and finishLoad() comes last, when there are both fields and rows to work
    // with. The widgets have the editor as parent, which deletes them. The query sorts by the
    // number in Code, so a code 9 would come before 10, where a sort by text would put it after.
    explicit CodeEditor(db::CompanyConnection& connection)
        : RecordEditor({u("自由マスタ1"), {u("Code")}, u("Code"), u("自由1")}, {u("frmCodeEditor"), u("コード")}, connection, nullptr) {
        code = new QLineEdit(this);
        name = new QLineEdit(this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(code);
        layout->addWidget(name);
        layout->addWidget(picButtons());
        layout->addWidget(picStatBox());
        bindText(code, u("Code"), u("Code"), true);
        bindText(name, u("自由1"), u("自由1"), true);
        records().load(connection, u("SELECT Code, 自由1 FROM 自由マスタ1 ORDER BY CAST(Code AS INTEGER)"));
        finishLoad();
    }

    // Opens the base class's lookup by button name to the tests, which press the real buttons
    // instead of calling the handlers.
    QPushButton* cmd(const char* name) const { return button(name); }
    QString status() const { return lblStatus()->text(); }

    QLineEdit* code;
    QLineEdit* name;
    QList<std::pair<QString, QString>> changes;
    QStringList deletions;
    // Runs inside the transaction, after the hook was recorded.
    std::function<void(db::CompanyConnection&)> inside;

protected:
    // The call is recorded before inside runs, so it stays in changes even if inside throws. An
    // exception from here travels to the editor, which is expected to roll back.
    void carryCodeChange(db::CompanyConnection& connection, const QString& oldCode, const QString& newCode) override {
        changes.append({oldCode, newCode});
        if (inside)
            inside(connection);
    }
    void carryDeletion(db::CompanyConnection& connection, const QString& code) override {
        deletions << code;
        if (inside)
            inside(connection);
    }
};

// Each test starts with the codes 01, 02 and 10 in the table and an editor standing on the first
// of them.
class RecordEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        cn = company.connect();
        // Inserted before the editor is built, because its constructor loads the table; rows added
        // later would be missing from its records.
        cn->exec(u("INSERT INTO 自由マスタ1 (Code, 自由1) VALUES ('01', '営業'), ('02', '技術'), ('10', '総務')"));
        editor = std::make_unique<CodeEditor>(*cn);
    }

    // Reads the table itself, not the editor's records, so a test sees what was really written.
    // Each row comes back as code and name joined by a colon, such as 01:営業, in numeric order of
    // the code.
    QStringList stored() {
        QStringList rows;
        QSqlQuery q = cn->exec(u("SELECT Code, 自由1 FROM 自由マスタ1 ORDER BY CAST(Code AS INTEGER)"));
        while (q.next())
            rows << q.value(0).toString() + u(":") + q.value(1).toString();
        return rows;
    }

    // Members are destroyed in reverse order: the editor goes first, while the messages and the
    // connection it uses still exist, and the connection goes before the company it was opened
    // from. Keep this order when adding members.
    TempCompany company;
    std::unique_ptr<db::CompanyConnection> cn;
    ScriptedMessages messages;
    std::unique_ptr<CodeEditor> editor;
};

// Each case gives a mode, a button and its expected state. While browsing, the add, edit, delete
// and close buttons show; while editing, update and cancel take their place. The four move buttons
// show in both modes but are disabled while editing, so the current row cannot change under
// unsaved input. A hidden button still counts as enabled.
TEST_F(RecordEditorTest, SetButtonsShowsTheActionsOfTheModeAndLocksTheMoves) {
    struct Case {
        bool browsing;
        const char* button;
        bool visible;
        bool enabled;
    } cases[] = {
        {true, "cmdAdd", true, true},        {true, "cmdEdit", true, true},      {true, "cmdDelete", true, true},
        {true, "cmdClose", true, true},      {true, "cmdUpdate", false, true},   {true, "cmdCancel", false, true},
        {true, "cmdFirst", true, true},      {true, "cmdPrevious", true, true},  {true, "cmdNext", true, true},
        {true, "cmdLast", true, true},       {false, "cmdAdd", false, true},     {false, "cmdEdit", false, true},
        {false, "cmdDelete", false, true},   {false, "cmdClose", false, true},   {false, "cmdUpdate", true, true},
        {false, "cmdCancel", true, true},    {false, "cmdFirst", true, false},   {false, "cmdPrevious", true, false},
        {false, "cmdNext", true, false},     {false, "cmdLast", true, false},
    };
    // isVisible() is false for a child of a hidden window, so without this the visible cases would
    // fail.
    editor->show();
    for (const Case& c : cases) {
        editor->SetButtons(c.browsing);
        QPushButton* b = editor->cmd(c.button);
        EXPECT_EQ(b->isVisible(), c.visible) << c.button << " browsing " << c.browsing;
        EXPECT_EQ(b->isEnabled(), c.enabled) << c.button << " browsing " << c.browsing;
    }
}

TEST_F(RecordEditorTest, AddSavesTheRowAndShowsItLast) {
    editor->cmd("cmdFirst")->click();
    editor->cmd("cmdNext")->click();
    editor->cmd("cmdAdd")->click();
    EXPECT_TRUE(editor->AddNewMode());
    // First and then Next led to position 1, and starting to add keeps that position so that a
    // cancel can return to it.
    EXPECT_EQ(editor->SavedBookmark(), 1);
    EXPECT_EQ(editor->status(), u("ﾚｺｰﾄﾞを追加します。"));
    EXPECT_TRUE(editor->code->isEnabled());
    EXPECT_EQ(editor->code->text(), QString());

    editor->code->setText(u("03"));
    editor->name->setText(u("製造"));
    editor->cmd("cmdUpdate")->click();

    EXPECT_EQ(stored(), (QStringList{u("01:営業"), u("02:技術"), u("03:製造"), u("10:総務")}));
    EXPECT_FALSE(editor->AddNewMode());
    EXPECT_FALSE(editor->code->isEnabled());
    EXPECT_EQ(editor->records().position(), 3);  // appended after the rows that were read
    // Positions count from 0 and the status from 1, so position 3 reads as record 4. In the table
    // 03 sorts third, but the records are not read again here and keep the new row at the end.
    EXPECT_EQ(editor->status(), u("Record: 4"));
    EXPECT_EQ(editor->name->text(), u("製造"));
    EXPECT_TRUE(editor->changes.isEmpty());  // a new row carries no code on
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(RecordEditorTest, EditWithAChangedCodeCarriesItOnBeforeSaving) {
    editor->cmd("cmdNext")->click();  // 02
    editor->cmd("cmdEdit")->click();
    EXPECT_TRUE(editor->EditMode());
    // The code as it was when editing began. It is compared with the field at saving and tells the
    // hook which code to carry over.
    EXPECT_EQ(editor->oldCode(), u("02"));
    EXPECT_EQ(editor->status(), u("ﾚｺｰﾄﾞを編集します。"));
    editor->code->setText(u("05"));
    editor->cmd("cmdUpdate")->click();

    EXPECT_EQ(editor->changes, (QList<std::pair<QString, QString>>{{u("02"), u("05")}}));
    EXPECT_EQ(stored(), (QStringList{u("01:営業"), u("05:技術"), u("10:総務")}));
    // The row keeps its place in the records after its code changed from 02 to 05.
    EXPECT_EQ(editor->records().position(), 1);
    EXPECT_EQ(editor->status(), u("Record: 2"));

    // The name alone: no cascade.
    editor->cmd("cmdEdit")->click();
    editor->name->setText(u("開発"));
    editor->cmd("cmdUpdate")->click();
    // Still the one entry from the first save: with the code left at 05, the hook is not called
    // again.
    EXPECT_EQ(editor->changes.size(), 1);
    EXPECT_EQ(stored(), (QStringList{u("01:営業"), u("05:開発"), u("10:総務")}));
}

// Covers two cancels. Cancelling an edit puts the stored values back into the fields; cancelling
// an added row drops it and returns to the row that was current before.
TEST_F(RecordEditorTest, CancelPutsTheRowBackAndReturnsToTheKeptPosition) {
    editor->cmd("cmdLast")->click();
    editor->cmd("cmdEdit")->click();
    editor->code->setText(u("99"));
    editor->name->setText(u("変更"));
    editor->cmd("cmdCancel")->click();
    EXPECT_EQ(editor->code->text(), u("10"));
    EXPECT_EQ(editor->name->text(), u("総務"));
    EXPECT_FALSE(editor->EditMode());
    EXPECT_FALSE(editor->DataChanged());
    EXPECT_FALSE(editor->name->isEnabled());

    editor->cmd("cmdPrevious")->click();  // 02
    editor->cmd("cmdAdd")->click();
    editor->code->setText(u("04"));
    editor->cmd("cmdCancel")->click();
    EXPECT_EQ(editor->records().position(), 1);
    EXPECT_EQ(editor->code->text(), u("02"));
    EXPECT_EQ(editor->status(), u("Record: 2"));
    // The abandoned row with code 04 left nothing behind in the records either.
    EXPECT_EQ(editor->records().count(), 3);
    EXPECT_EQ(stored(), (QStringList{u("01:営業"), u("02:技術"), u("10:総務")}));
    EXPECT_TRUE(editor->changes.isEmpty());
}

TEST_F(RecordEditorTest, DeleteAsksAndRemovesOnYes) {
    editor->cmd("cmdNext")->click();  // 02
    messages.answer(core::MsgResult::No);
    editor->cmd("cmdDelete")->click();
    ASSERT_EQ(messages.messages().size(), 1u);
    // The question names the row by its code and name, with a space before the code.
    EXPECT_EQ(messages.last().text, u(" 02 技術 を削除しますか？"));
    EXPECT_EQ(messages.last().title, u("削除の確認"));
    EXPECT_EQ(messages.last().buttons, core::MsgButtons::YesNo);
    EXPECT_EQ(stored().size(), 3);
    // After a No the hook must not have run, as it would already have changed data that depends on
    // the code.
    EXPECT_TRUE(editor->deletions.isEmpty());

    messages.answer(core::MsgResult::Yes);
    editor->cmd("cmdDelete")->click();
    EXPECT_EQ(editor->deletions, QStringList{u("02")});
    EXPECT_EQ(stored(), (QStringList{u("01:営業"), u("10:総務")}));
    EXPECT_EQ(editor->code->text(), u("10"));  // the row that took its place
    // With 02 gone, 10 moves up from position 2 to position 1, so the status shows record 2.
    EXPECT_EQ(editor->status(), u("Record: 2"));

    // Down to no rows: the fields empty, nothing left to edit or delete.
    editor->cmd("cmdDelete")->click();
    // The click before took 10, so this one takes 01, the only row left.
    editor->cmd("cmdDelete")->click();
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(editor->code->text(), QString());
    EXPECT_FALSE(editor->cmd("cmdEdit")->isEnabled());
    EXPECT_FALSE(editor->cmd("cmdDelete")->isEnabled());
    EXPECT_EQ(editor->status(), u("Record: 0"));
}

TEST_F(RecordEditorTest, AnErrorInsideTheTransactionRollsBackAndSaysSo) {
    // Writes to a second table before throwing, so there is a change for the rollback to undo.
    // Without that insert, the count of 0 below would prove nothing.
    editor->inside = [](db::CompanyConnection& connection) {
        connection.exec(u("INSERT INTO 自由マスタ2 (Code, 自由2) VALUES ('01', '途中')"));
        throw db::DbError(u("disk I/O error"));
    };
    editor->cmd("cmdEdit")->click();
    editor->code->setText(u("07"));
    editor->cmd("cmdUpdate")->click();

    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, u("処理中にエラーが発生しました。処理を取り消します。\ndisk I/O error"));
    EXPECT_EQ(messages.last().title, u("取消"));
    EXPECT_EQ(messages.last().icon, core::MsgIcon::Information);
    EXPECT_EQ(cn->scalar(u("SELECT count(*) FROM 自由マスタ2")).toInt(), 0);
    EXPECT_EQ(stored(), (QStringList{u("01:営業"), u("02:技術"), u("10:総務")}));
    // An open transaction left behind would take in the next save or deletion.
    EXPECT_FALSE(cn->inTransaction());
    // Still editing, with what was typed.
    EXPECT_TRUE(editor->EditMode());
    EXPECT_EQ(editor->code->text(), u("07"));

    // Back to browsing first, since the delete button belongs to that mode; the same hook code
    // then fails in carryDeletion.
    editor->cmd("cmdCancel")->click();
    messages.clear();
    editor->cmd("cmdDelete")->click();  // Yes, then the same failure
    EXPECT_EQ(messages.texts().last(), u("処理中にエラーが発生しました。処理を取り消します。\ndisk I/O error"));
    EXPECT_EQ(stored().size(), 3);
    // The row must also stay in the editor's records, or the screen would no longer match the
    // table after the rollback.
    EXPECT_EQ(editor->records().count(), 3);
}

TEST_F(RecordEditorTest, ARequiredFieldLeftEmptyIsRefusedAndNothingIsWritten) {
    editor->cmd("cmdAdd")->click();
    editor->code->setText(u("04"));
    // The code is filled in but the name is empty. The refusal names the field by its label, and
    // the editor stays in add mode so the input can be completed.
    editor->cmd("cmdUpdate")->click();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, u("未入力は許されません。･･･自由1"));
    EXPECT_EQ(messages.last().title, u("入力エラー"));
    EXPECT_EQ(messages.last().icon, core::MsgIcon::Critical);
    EXPECT_TRUE(editor->AddNewMode());
    EXPECT_EQ(stored().size(), 3);
}

// The same master with its name in a multi-line box, which may break lines.
class NoteEditor : public ui::RecordEditor {
public:
    explicit NoteEditor(db::CompanyConnection& connection)
        : RecordEditor({u("自由マスタ1"), {u("Code")}, u("Code"), u("自由1")}, {u("frmNoteEditor"), u("メモ")}, connection, nullptr) {
        code = new QLineEdit(this);
        note = new QPlainTextEdit(this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(code);
        layout->addWidget(note);
        layout->addWidget(picButtons());
        bindText(code, u("Code"), u("Code"), true);
        // 40 is the most characters the box accepts, a line break counting as one.
        bindMultiLine(note, u("自由1"), 40);
        records().load(connection, u("SELECT Code, 自由1 FROM 自由マスタ1 ORDER BY CAST(Code AS INTEGER)"));
        finishLoad();
    }
    QLineEdit* code;
    QPlainTextEdit* note;
};

// Whatever a field's own check lets pass, no text reaches the file with a control character;
// a multi-line box keeps its line breaks.
TEST_F(RecordEditorTest, AControlCharacterInATextIsRefusedAndNothingIsWritten) {
    editor->cmd("cmdEdit")->click();
    // Built from pieces because u() would stop at the NUL and pass on only 営.
    editor->name->setText(QStringLiteral("営") + QChar(0) + QStringLiteral("業"));
    editor->cmd("cmdUpdate")->click();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, u("項目中に 制御文字(U+0000) を含むことはできません。 ･･･自由1"));
    EXPECT_EQ(messages.last().title, u("入力のエラー"));
    EXPECT_TRUE(editor->EditMode());
    editor.reset();

    NoteEditor notes(*cn);
    // Each text is paired with the refusal expected for it, or with nullptr when it must be saved.
    // The line break goes through; the tab and the escape character are refused with their code
    // points, U+0009 and U+001B.
    const std::pair<const char*, const char*> cases[] = {
        {"営業\n二課", nullptr},
        {"営業\t二課", "項目中に 制御文字(U+0009) を含むことはできません。 ･･･自由1"},
        {"営業\x1b二課", "項目中に 制御文字(U+001B) を含むことはできません。 ･･･自由1"},
    };
    for (const auto& [text, refusal] : cases) {
        messages.clear();
        notes.cmdEdit_Click();
        notes.note->setPlainText(u(text));
        notes.cmdUpdate_Click();
        // A refused save stays in edit mode and an accepted one leaves it, so the mode has to
        // match whether a refusal is expected.
        EXPECT_EQ(notes.EditMode(), refusal != nullptr) << text;
        if (refusal) {
            ASSERT_EQ(messages.messages().size(), 1u) << text;
            EXPECT_EQ(messages.last().text, u(refusal));
            // Leaves edit mode so that the next case can start a new edit.
            notes.cmdCancel_Click();
        }
    }
    // Row 01 holds the text of the first case alone; the two refused texts changed nothing.
    EXPECT_EQ(stored(), (QStringList{u("01:営業\n二課"), u("02:技術"), u("10:総務")}));
}

// A multi-line box at its limit takes no more of what is typed or pasted; what it held stays whole,
// wherever the new text goes in.
TEST_F(RecordEditorTest, AMultiLineBoxCutsWhatGoesInBeyondItsLimitAndKeepsWhatItHeld) {
    NoteEditor notes(*cn);
    const QString full = QStringLiteral("0123456789").repeated(4);  // the limit, 40
    // The room is 40 less what stays after the selection is removed, and only the front of the new
    // text goes in. In the third case 35 characters stay, so ABCDEFGHIJ is cut to ABCDE and the
    // cursor ends at 5 + 5 = 10. In the fourth, replacing 5 of 40 characters again leaves room for
    // 5. In the last, 30 + 5 = 35 fits whole, line break included.
    const struct Case {
        QString before;
        int from, to;  // the selection replaced (from == to: the cursor)
        QString typed;
        QString after;
        int cursor;
    } cases[] = {
        {full, 0, 0, u("X"), full, 0},
        {full, 39, 40, u("あい"), full.left(39) + u("あ"), 40},
        {full.left(35), 5, 5, u("ABCDEFGHIJ"), full.left(5) + u("ABCDE") + full.mid(5, 30), 10},
        {full, 5, 10, u("ABCDEFGH"), full.left(5) + u("ABCDE") + full.mid(10), 10},
        {full.left(30), 30, 30, u("営業\n二課"), full.left(30) + u("営業\n二課"), 35},
    };
    for (const Case& c : cases) {
        notes.cmdEdit_Click();
        notes.note->setPlainText(c.before);
        QTextCursor cursor = notes.note->textCursor();
        cursor.setPosition(c.from);
        cursor.setPosition(c.to, QTextCursor::KeepAnchor);
        // textCursor() returned a copy, so the selection takes effect only when it is set back.
        // The first setPosition() places the anchor, the second extends the selection from it.
        notes.note->setTextCursor(cursor);
        notes.note->insertPlainText(c.typed);
        EXPECT_EQ(notes.note->toPlainText(), c.after) << c.typed.toStdString();
        EXPECT_EQ(notes.note->textCursor().position(), c.cursor) << c.typed.toStdString();
        notes.cmdCancel_Click();
    }
}

TEST_F(RecordEditorTest, MovesBeepAtEitherEndAndTheKeysMoveOnlyWhileBrowsing) {
    // The signal stands for the sound, so beeps can be counted.
    QSignalSpy beeps(editor.get(), &ui::RecordEditor::beeped);
    editor->cmd("cmdPrevious")->click();
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_EQ(editor->records().position(), 0);
    editor->cmd("cmdNext")->click();
    editor->cmd("cmdNext")->click();
    // Two moves from position 0 reach position 2, the last row, without a beep; only the next one,
    // which has nowhere to go, makes the count 2.
    EXPECT_EQ(beeps.count(), 1);
    editor->cmd("cmdNext")->click();
    EXPECT_EQ(beeps.count(), 2);
    EXPECT_EQ(editor->records().position(), 2);
    EXPECT_EQ(editor->status(), u("Record: 3"));

    // Each key is pressed from a known position. Arrow and page keys move one row, with Ctrl they
    // go to the first or last row, as Home and End do alone. With Ctrl and Shift together, Up
    // moves from 2 to 1 only.
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int from;
        int to;
    } keys[] = {
        {Qt::Key_Up, Qt::NoModifier, 2, 1},       {Qt::Key_PageUp, Qt::NoModifier, 2, 1},
        {Qt::Key_Down, Qt::NoModifier, 0, 1},     {Qt::Key_PageDown, Qt::NoModifier, 0, 1},
        {Qt::Key_Home, Qt::NoModifier, 2, 0},     {Qt::Key_End, Qt::NoModifier, 0, 2},
        {Qt::Key_Up, Qt::ControlModifier, 2, 0},  {Qt::Key_PageUp, Qt::ControlModifier, 2, 0},
        {Qt::Key_Down, Qt::ControlModifier, 0, 2}, {Qt::Key_PageDown, Qt::ControlModifier, 0, 2},
        {Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, 2, 1},  // not Ctrl alone: one row
    };
    for (const Key& k : keys) {
        editor->records().setPosition(k.from);
        QTest::keyClick(editor.get(), k.key, k.modifiers);
        EXPECT_EQ(editor->records().position(), k.to) << k.key << " from " << k.from;
    }

    editor->records().setPosition(1);
    editor->show();
    // While editing, Home must not leave the row and Escape must not close the window, as either
    // would lose the input. After the cancel, Escape closes it.
    editor->cmdEdit_Click();
    QTest::keyClick(editor.get(), Qt::Key_Home);
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    EXPECT_EQ(editor->records().position(), 1);
    EXPECT_TRUE(editor->isVisible());
    editor->cmdCancel_Click();
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
}

// An editor whose grid lists the rows in another order than its records: the two are paired by key.
class ListedEditor : public CodeEditor {
public:
    // The base constructor has already loaded the records and finished once, without a grid. A
    // virtual call made during that time could not reach the readRows() of this class, so it is
    // called here, before setGrid() pairs the two lists by Code, and finishLoad() runs again with
    // the grid in place.
    explicit ListedEditor(db::CompanyConnection& connection) : CodeEditor(connection), connection_(connection) {
        grid = new QTableView(this);
        layout()->addWidget(grid);
        readRows();
        setGrid(grid, &list, {u("Code")});
        finishLoad();
    }
    QTableView* grid = nullptr;
    db::RecordSet list;

protected:
    // Loads both lists together so that they hold the same rows. They differ in row order and in
    // column order, so a row number in one means nothing in the other.
    void readRows() override {
        records().load(connection_, u("SELECT Code, 自由1 FROM 自由マスタ1 ORDER BY CAST(Code AS INTEGER)"));
        list.load(connection_, u("SELECT 自由1 AS 名前, Code FROM 自由マスタ1 ORDER BY CAST(Code AS INTEGER) DESC"));
    }

private:
    // Not owned; it has to outlive the editor, which reads the rows again through it.
    db::CompanyConnection& connection_;
};

TEST_F(RecordEditorTest, AGridWithAListOfItsOwnIsPairedByKey) {
    ListedEditor listed(*cn);
    // Shown so that the grid is laid out and the click below lands on a real cell.
    listed.show();
    // Turns the grid's current row into its code through list, since the grid's row numbers do not
    // fit the records.
    const auto gridCode = [&] { return listed.list.value(listed.grid->currentIndex().row(), u("Code")).toString(); };
    EXPECT_EQ(listed.code->text(), u("01"));
    EXPECT_EQ(gridCode(), u("01"));  // the grid's last row
    // Choosing the grid's first row (10) shows 10, the records' last row.
    QTest::mouseClick(listed.grid->viewport(), Qt::LeftButton, {},
                      listed.grid->visualRect(listed.list.index(0, 0)).center());
    EXPECT_EQ(listed.code->text(), u("10"));
    EXPECT_EQ(listed.status(), u("Record: 3"));
    listed.cmd("cmdPrevious")->click();
    EXPECT_EQ(gridCode(), u("02"));

    // A saved row is current in both after they are read again, in their orders.
    listed.cmd("cmdAdd")->click();
    listed.code->setText(u("05"));
    listed.name->setText(u("製造"));
    listed.cmd("cmdUpdate")->click();
    EXPECT_EQ(listed.code->text(), u("05"));
    // Here the rows were read again, so 05 stands third by number, between 02 and 10, and not at
    // the end as in an editor without a grid.
    EXPECT_EQ(listed.status(), u("Record: 3"));
    EXPECT_EQ(gridCode(), u("05"));
    EXPECT_EQ(listed.list.count(), 4);
    // A deletion: the row after it in the records' order.
    listed.cmd("cmdDelete")->click();
    // The records ran 01, 02, 05, 10, so 10 follows the deleted 05. In the grid's order the next
    // row would have been 02.
    EXPECT_EQ(listed.code->text(), u("10"));
    EXPECT_EQ(gridCode(), u("10"));
    EXPECT_TRUE(messages.texts().size() == 1);  // the question
}

}  // namespace
