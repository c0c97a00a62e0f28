/*
 * Drives the personnel transfer screen through its widgets and button slots against a temporary
 * company database, then checks the text shown, the messages raised and the rows stored. The
 * fixture fills the master tables and three transfers, then puts the current employee into the
 * shared personnel variables. A test adjusts that data or those variables before opening the
 * screen that should see the change. The widgets are found by object name, so the names and index
 * numbers used here must match those the screen sets. Messages are gathered in a recorder, which a
 * test clears when it wants to count afresh.
 */
#include "support/ui/ScreenSupport.h"
#include "db/CompanyConnection.h"
#include "ui/common/Controls.h"
#include "ui/common/Variables.h"
#include "ui/personnel/frmJinjiIdou2.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace testing_support;
using personnel::frmJinjiIdou2;

namespace {

// The Japanese literals are read as UTF-8, so the file must stay saved in that encoding or the
// comparisons and SQL names break.
QString u(const char* text) { return QString::fromUtf8(text); }

// Employee 000003, hired 2000/4/1, with two transfers; department 01 has sections set at different
// dates, 02 exists from 2010.
class Transfers : public ::testing::Test {
protected:
    void SetUp() override {
        cn = company.connect();
        // The dates are picked around the two transfers: 課長 starts in 2003, between 2000/4/1 and
        // 2005/4/1, and 人事課 starts in 2006, after both. So the lists for a row show whether its
        // own date was applied. Section 10 is inserted first, so a list in insertion order would
        // not match the expected one.
        const char* const masters[] = {
            "INSERT INTO 異動事由マスタ (Code, 異動事由) VALUES ('1', '入社'), ('2', '昇格')",
            "INSERT INTO 社員区分マスタ (Code, 社員区分, 設定年月日) VALUES ('01', '正社員', '1990-01-01')",
            "INSERT INTO 所属大マスタ (Code, 所属大, 設定年月日) VALUES ('01', '総務部', '1990-01-01'), "
            "('02', '営業部', '2010-04-01')",
            "INSERT INTO 所属小マスタ (所属大, Code, 所属小, 設定年月日) VALUES ('01', '10', '庶務課', '2000-04-01'), "
            "('01', '2', '人事課', '2006-04-01'), ('01', '1', '総務課', '1990-01-01'), ('02', '1', '営業一課', '2010-04-01')",
            "INSERT INTO 役職マスタ (Code, 役職, 設定年月日) VALUES ('1', '一般', '1990-01-01'), ('2', '課長', '2003-04-01')",
            "INSERT INTO 職種マスタ (Code, 職種, 設定年月日) VALUES ('1', '事務職', '1990-01-01')",
            "INSERT INTO コースマスタ (Code, コース, 設定年月日) VALUES ('1', '総合職', '1990-01-01')",
        };
        for (const char* sql : masters)
            cn->exec(u(sql));
        // The arguments after the date are reason, section, post and grade. The row of 000100 is
        // there to show that another employee's dates neither clash with nor get deleted along
        // with those of 000003.
        transfer("000003", "2000-04-01", "1", "1", "1", "1");
        transfer("000003", "2005-04-01", "2", "10", "2", "3");
        transfer("000100", "2010-04-01", "1", "1", "1", "1");
        // These variables are reached by reference and outlive a single test. Some tests change
        // the hire date or the employee code, so the values are set again before each one.
        ui::PersonnelVariables& vars = ui::personnelVars();
        vars.CurrentEmployeeCode = u("000003");
        vars.CurrentEmployeeName = u("山田 太郎");
        vars.CurrentHireDate = u("2000年4月1日");
    }
    // Columns without a parameter get fixed values, among them department 01 and 号俸 12. コメント is
    // left out, which is why the rows read back by stored() end with an empty last part.
    void transfer(const char* code, const char* date, const char* reason, const char* section, const char* post,
                  const char* grade) {
        cn->exec(u("INSERT INTO 異動テーブル (社員Code, 異動日, 異動事由, 社員区分, 所属大, 所属小, 役職, 職種, コース, 等級, "
                   "号俸, 評語) VALUES (?, ?, ?, '01', '01', ?, ?, '1', '1', ?, '12', 'A')"),
                 {u(code), u(date), u(reason), u(section), u(post), u(grade)});
    }

    // The screen works on the fixture's connection, so it must go before that does; a local
    // pointer in the test body ensures this. The window is made active because Qt gives keyboard
    // focus only to widgets of an active window, and several checks depend on focus.
    std::unique_ptr<frmJinjiIdou2> openShown() {
        auto screen = std::make_unique<frmJinjiIdou2>(nullptr, *cn);
        showActive(screen.get());
        return screen;
    }
    // Only for the one-line fields: index 1 is a QPlainTextEdit and has to be looked up by its own
    // type.
    static QLineEdit* box(frmJinjiIdou2& s, int i) { return child<QLineEdit>(&s, QStringLiteral("txtFields_%1").arg(i)); }
    // Among the indexes, 2 is the department (所属大), 3 the section (所属小) and 4 the post (役職).
    static ui::CodeCombo* combo(frmJinjiIdou2& s, int i) {
        return child<ui::CodeCombo>(&s, QStringLiteral("DataCombo1_%1").arg(i));
    }
    // Keeps the order of the list, so comparing the result also checks the sorting.
    static QStringList items(ui::CodeCombo* c) {
        QStringList names;
        for (int i = 0; i < c->count(); ++i)
            names << c->itemText(i);
        return names;
    }
    // The text is put in as a whole, past any filter on single key presses, so a value that could
    // not be typed still reaches the check. The Tab key then moves the focus away, which is what
    // sets off that check.
    static void enterAndLeave(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->setText(text);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    // Gives one string per row with the values joined by bars, where a NULL becomes an empty part,
    // as in "000003|2005-04-01|2|10|3|12|". The sort makes whole-table comparisons stable. The
    // loop limit of 7 must follow the number of columns selected.
    QStringList stored() {
        QStringList rows;
        QSqlQuery q = cn->exec(u("SELECT 社員Code, 異動日, 異動事由, 所属小, 等級, 号俸, コメント FROM 異動テーブル "
                                 "ORDER BY 社員Code, 異動日"));
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < 7; ++i)
                values << q.value(i).toString();
            rows << values.join(u("|"));
        }
        return rows;
    }

    TempCompany company;
    // Members are destroyed in reverse order, so the connection closes before the temporary
    // company it belongs to is removed.
    std::unique_ptr<db::CompanyConnection> cn;
    ScriptedMessages messages;
};

TEST_F(Transfers, RowsShowNewestFirstWithTheListsOfTheirDate) {
    auto screen = openShown();
    EXPECT_EQ(child<QLabel>(screen.get(), u("Label1"))->text(), u("000003"));
    EXPECT_EQ(child<QLabel>(screen.get(), u("Label2"))->text(), u("山田 太郎"));
    EXPECT_EQ(box(*screen, 0)->text(), u("2005年4月1日"));
    EXPECT_EQ(child<QLabel>(screen.get(), u("lblStatus"))->text(), u("Record: 1"));
    EXPECT_EQ(child<QLabel>(screen.get(), u("Label3_1"))->text(), u("12"));
    // Without Add or Edit the screen is only for viewing, so the date cannot be changed.
    EXPECT_FALSE(box(*screen, 0)->isEnabled());
    // The sections of department 01 set by 2005/4/1, by the code's number; the posts of that date.
    EXPECT_EQ(items(combo(*screen, 3)), (QStringList{u("総務課"), u("庶務課")}));
    EXPECT_EQ(combo(*screen, 3)->currentText(), u("庶務課"));
    EXPECT_EQ(combo(*screen, 4)->currentText(), u("課長"));
    // 営業部 is set from 2010/4/1 and is therefore missing for a transfer of 2005.
    EXPECT_EQ(items(combo(*screen, 2)), QStringList{u("総務部")});
    // Showing a record also puts its department code into the shared variables.
    EXPECT_EQ(ui::personnelVars().SelectedShozokuDaiCode, u("01"));

    screen->cmdNext_Click();
    EXPECT_EQ(box(*screen, 0)->text(), u("2000年4月1日"));
    EXPECT_EQ(items(combo(*screen, 4)), QStringList{u("一般")});
    // 庶務課 is set on 2000/4/1, the very date of this transfer, and is listed: a setting counts from
    // its own day on.
    EXPECT_EQ(items(combo(*screen, 3)), (QStringList{u("総務課"), u("庶務課")}));
    QTest::keyClick(screen.get(), Qt::Key_Down);  // past the oldest: stays
    EXPECT_EQ(child<QLabel>(screen.get(), u("lblStatus"))->text(), u("Record: 2"));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(Transfers, LeavingTheDateAndGradeBoxesChecksThem) {
    struct Case {
        bool adding;  // else editing the 2005/4/1 row
        int box;
        const char* text;
        // What the box holds after it is left. Refused text stays as entered, while an accepted
        // grade is tidied, so "07" turns into "7".
        const char* shown;
        const char* message;  // "" accepted
    } cases[] = {
        {true, 0, "1999/4/1", "1999/4/1", ""},  // on the hire date
        {true, 0, "1999/3/31", "1999/3/31", "入社日より古い日付はありえません。･･･異動日"},
        {true, 0, "2000/2/30", "2000/2/30", "日付の入力が正しくありません。･･･異動日"},
        {true, 0, "", "", "未入力は許されません。･･･異動日"},
        {true, 0, "2005/4/1", "2005/4/1", "異動日が重複しています。"},
        {true, 0, "2010/4/1", "2010/4/1", ""},  // another employee's date
        {false, 0, "2005年4月1日", "2005年4月1日", ""},  // its own date
        {false, 0, "2000/4/1", "2000/4/1", "異動日が重複しています。"},
        {true, 2, "0", "0", "1～20を入力してください。･･･等級"},
        {true, 2, "21", "21", "1～20を入力してください。･･･等級"},
        {true, 2, "20", "20", ""},
        {true, 2, "07", "7", ""},
        {true, 2, "", "", "未入力は許されません。･･･等級"},
        {true, 2, "1-2", "1-2", "数字以外は許されません。 "},  // a paste keeps the signs of a number
    };
    // The hire date moves back a year because the fixture's 2000/4/1 is already taken by a
    // transfer. The earliest allowed date could then not be tried without also being a duplicate.
    ui::personnelVars().CurrentHireDate = u("1999年4月1日");
    auto screen = openShown();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in box " + std::to_string(c.box));
        messages.clear();
        // Edit acts on the record being shown, which after opening is the newest, 2005/4/1. The
        // cases with adding set to false rely on that.
        c.adding ? screen->cmdAdd_Click() : screen->cmdEdit_Click();
        enterAndLeave(box(*screen, c.box), u(c.text));
        EXPECT_EQ(box(*screen, c.box)->text(), u(c.shown));
        if (*c.message) {
            ASSERT_EQ(messages.messages().size(), 1u);
            EXPECT_EQ(messages.last().text, u(c.message));
            EXPECT_EQ(messages.last().title, u("入力エラー"));
            // A refused value holds the user in the box until it is corrected or the entry is
            // cancelled.
            EXPECT_TRUE(box(*screen, c.box)->hasFocus());
        } else {
            EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u("|")).toStdString();
        }
        // Ends the add or edit, so the next case starts from viewing again.
        screen->cmdCancel_Click();
    }
    // Letters cannot be typed into the grade.
    screen->cmdAdd_Click();
    box(*screen, 2)->setFocus();
    // Keys arrive one at a time here, so the letter is dropped and "1a2" leaves 12, unlike the
    // text set as a whole above.
    QTest::keyClicks(box(*screen, 2), u("1a2"));
    EXPECT_EQ(box(*screen, 2)->text(), u("12"));
}

TEST_F(Transfers, SectionsFollowTheDepartmentAndItsSettings) {
    auto screen = openShown();
    screen->cmdEdit_Click();
    // Leaving 所属大 with a choice clears 所属小, which lists the department's sections again.
    combo(*screen, 2)->setFocus();
    QTest::keyClick(combo(*screen, 2), Qt::Key_Tab);
    EXPECT_EQ(combo(*screen, 3)->code(), QString());
    EXPECT_EQ(items(combo(*screen, 3)), (QStringList{u("総務課"), u("庶務課")}));
    child<QPushButton>(screen.get(), u("cmdUpdate"))->click();
    EXPECT_EQ(messages.texts(), QStringList{u("所属小を選択してください。")});
    EXPECT_EQ(messages.last().title, u("所属小の選択"));
    screen->cmdCancel_Click();

    // Out of use: grey and optional; still listed by department.
    cn->exec(u("UPDATE 入力可・不可テーブル SET 所属小 = 0, 等級 = 0"));
    messages.clear();
    // The new screen is built before the assignment destroys the old one, so both exist for a
    // moment on the same connection.
    screen = openShown();
    EXPECT_TRUE(ui::hasGreyBackground(combo(*screen, 3)));
    EXPECT_TRUE(ui::hasGreyBackground(box(*screen, 2)));
    EXPECT_FALSE(ui::hasGreyBackground(combo(*screen, 6)));
    EXPECT_EQ(combo(*screen, 3)->currentText(), u("庶務課"));
    screen->cmdEdit_Click();
    combo(*screen, 3)->setCode({});
    // With the section out of use an empty choice passes. The single message expected below comes
    // from the grade, which shows that this call raised none.
    EXPECT_TRUE(screen->DataCombo1_Validate(3));
    box(*screen, 2)->clear();
    EXPECT_FALSE(screen->CheckField(2));  // 等級 is required in use or not
    EXPECT_EQ(messages.texts(), QStringList{u("未入力は許されません。･･･等級")});
}

TEST_F(Transfers, AListEmptyForTheDateIsReportedOnceWhenTheDateChanges) {
    // Both posts now start in 2003, between the two transfers, so the newest record has a full
    // list and the oldest an empty one.
    cn->exec(u("UPDATE 役職マスタ SET 設定年月日 = '2003-04-01'"));
    auto screen = openShown();
    EXPECT_TRUE(messages.messages().empty());  // 2005/4/1 has its posts
    screen->cmdLast_Click();                  // 2000/4/1 has none
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, u("この異動日以前に設定された役職はありません。"));
    EXPECT_EQ(messages.last().icon, core::MsgIcon::Critical);
    EXPECT_EQ(combo(*screen, 4)->count(), 0);
    // The same date again: a move that stays, editing, the drop-down, cancelling.
    QTest::keyClick(screen.get(), Qt::Key_Down);
    screen->cmdEdit_Click();
    combo(*screen, 4)->showPopup();
    combo(*screen, 4)->hidePopup();
    screen->cmdCancel_Click();
    // The count is still the one from moving to 2000/4/1. A report belongs to a change of date,
    // and none of these steps changed it.
    EXPECT_EQ(messages.messages().size(), 1u) << messages.texts().join(u("|")).toStdString();

    // A date typed: read when it is left, reported once with the focus kept in the date box.
    messages.clear();
    screen->cmdAdd_Click();
    enterAndLeave(box(*screen, 0), u("2001/4/1"));
    EXPECT_EQ(messages.texts(), QStringList{u("この異動日以前に設定された役職はありません。")});
    EXPECT_TRUE(box(*screen, 0)->hasFocus());
    // Leaving with the same date a second time adds no message, so the user is not stopped over
    // and over by a date that has no posts.
    QTest::keyClick(box(*screen, 0), Qt::Key_Tab);
    EXPECT_EQ(messages.messages().size(), 1u);
    // 2004/4/1 lies after the 2003 start, so the list fills again and the count stays at the
    // earlier one.
    enterAndLeave(box(*screen, 0), u("2004/4/1"));
    EXPECT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(items(combo(*screen, 4)), (QStringList{u("一般"), u("課長")}));
}

TEST_F(Transfers, AddEditAndDelete) {
    auto screen = openShown();
    screen->cmdAdd_Click();
    box(*screen, 0)->setText(u("2012/4/1"));
    // The index order matters: the department (2) is chosen before the section (3), because
    // leaving the department clears the section. Code 1 then means 営業一課 of department 02, which
    // exists by 2012.
    for (int i = 0; i < 7; ++i) {
        ui::CodeCombo* c = combo(*screen, i);
        c->setFocus();
        c->showPopup();  // read as of 2012/4/1
        c->hidePopup();
        c->setCode(i == 0 ? u("2") : i == 1 ? u("01") : i == 2 ? u("02") : u("1"));
    }
    // The box is filled without being entered or left, yet the row is stored with grade 5.
    box(*screen, 2)->setText(u("05"));
    child<QPlainTextEdit>(screen.get(), u("txtFields_1"))->setPlainText(u("営業へ"));
    child<QPushButton>(screen.get(), u("cmdUpdate"))->click();
    ASSERT_TRUE(messages.messages().empty()) << messages.texts().join(u("|")).toStdString();
    EXPECT_FALSE(screen->AddNewMode());
    EXPECT_TRUE(stored().contains(u("000003|2012-04-01|2|1|5||営業へ")));  // 号俸 never written
    // The newest is the first record at once.
    EXPECT_EQ(child<QLabel>(screen.get(), u("lblStatus"))->text(), u("Record: 1"));
    EXPECT_EQ(box(*screen, 0)->text(), u("2012年4月1日"));
    screen->cmdLast_Click();
    EXPECT_EQ(child<QLabel>(screen.get(), u("lblStatus"))->text(), u("Record: 3"));
    EXPECT_EQ(box(*screen, 0)->text(), u("2000年4月1日"));

    // Previous goes towards newer transfers: from record 3, the oldest, to record 2.
    screen->cmdPrevious_Click();  // 2005/4/1
    screen->cmdEdit_Click();
    // The date the row had when editing began is kept apart from the date box, whose text may
    // change during the edit.
    EXPECT_EQ(screen->OldTransferDate(), QDate(2005, 4, 1));
    box(*screen, 2)->setText(u("4"));
    child<QPushButton>(screen.get(), u("cmdUpdate"))->click();
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u("|")).toStdString();
    // Only the grade changed, from 3 to 4. 号俸 keeps its 12, so saving an edit leaves that column
    // alone.
    EXPECT_TRUE(stored().contains(u("000003|2005-04-01|2|10|4|12|")));

    // The scripted No serves one question; the second delete below is answered with Yes without
    // another script.
    messages.answer(core::MsgResult::No);
    screen->cmdDelete_Click();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, u(" 2005年4月1日 昇格 を削除しますか？"));
    EXPECT_EQ(messages.last().title, u("削除の確認"));
    EXPECT_TRUE(messages.last().defaultNo);
    // The three rows of the fixture plus the one added above: after a No, nothing is gone.
    EXPECT_EQ(stored().size(), 4);
    screen->cmdDelete_Click();  // Yes
    EXPECT_EQ(stored(), (QStringList{u("000003|2000-04-01|1|1|1|12|"), u("000003|2012-04-01|2|1|5||営業へ"),
                                     u("000100|2010-04-01|1|1|1|12|")}));
}

TEST_F(Transfers, AnEmptyCourseMasterClosesTheScreenAndWritesNothingWhateverTheSetting) {
    cn->exec(u("DELETE FROM コースマスタ"));
    const QStringList before = stored();
    for (const char* setting : {"1", "0"}) {
        SCOPED_TRACE(setting);
        cn->exec(u("UPDATE 入力可・不可テーブル SET コース = ?"), {u(setting)});
        messages.clear();
        // Built directly and not through openShown(), since this screen is expected to close
        // itself. Processing the pending events lets that happen before visibility is checked.
        frmJinjiIdou2 screen(nullptr, *cn);
        screen.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(messages.texts(), QStringList{u("コースマスタが未設定です。")});
        EXPECT_FALSE(screen.isVisible());
        EXPECT_EQ(stored(), before);
    }
}

TEST_F(Transfers, CoursesOutOfUseAreReportedButSectionsOutOfUseAreNeverReadAgain) {
    cn->exec(u("UPDATE 入力可・不可テーブル SET 所属小 = 0, コース = 0"));
    cn->exec(u("UPDATE コースマスタ SET 設定年月日 = '2003-04-01'"));
    auto screen = openShown();
    const QStringList sections = items(combo(*screen, 3));
    // The count includes 人事課 from 2006 and 営業一課 from 2010 although the record shown is of 2005, so
    // neither date nor department limits this list.
    EXPECT_EQ(sections.size(), 4);  // every section of every department
    EXPECT_TRUE(messages.messages().empty());
    // Courses start in 2003 here, so going from 2005 to 2000 empties their list, and this is
    // reported even though the field is out of use.
    screen->cmdLast_Click();  // 2000/4/1: no course yet
    EXPECT_EQ(messages.texts(), QStringList{u("この異動日以前に設定されたコースはありません。")});
    screen->cmdEdit_Click();
    combo(*screen, 2)->setFocus();
    QTest::keyClick(combo(*screen, 2), Qt::Key_Tab);  // leaving 所属大 clears 所属小, lists nothing anew
    combo(*screen, 3)->showPopup();
    combo(*screen, 3)->hidePopup();
    EXPECT_EQ(combo(*screen, 3)->code(), QString());
    EXPECT_EQ(items(combo(*screen, 3)), sections);
    EXPECT_EQ(messages.messages().size(), 1u) << messages.texts().join(u("|")).toStdString();
}

TEST_F(Transfers, AnEmployeeWithoutTransfersHasNothingToMoveTo) {
    // No transfer is stored under this code. It has to be set before the screen opens.
    ui::personnelVars().CurrentEmployeeCode = u("000777");
    auto screen = openShown();
    for (const char* name : {"cmdEdit", "cmdDelete", "cmdFirst", "cmdNext"})
        EXPECT_FALSE(child<QPushButton>(screen.get(), u(name))->isEnabled()) << name;
    // The End key must do nothing harmful with no records: the position stays at 0 and the date
    // box stays empty.
    QTest::keyClick(screen.get(), Qt::Key_End);
    EXPECT_EQ(child<QLabel>(screen.get(), u("lblStatus"))->text(), u("Record: 0"));
    EXPECT_EQ(box(*screen, 0)->text(), QString());
    QTest::keyClick(screen.get(), Qt::Key_Escape);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
