/*
 * Exercises the editors for an employee's family members and qualifications through focus changes,
 * clicks and key presses in a shown window. The employee is not passed to a screen but taken from
 * ui::personnelVars(), so those variables have to be right before openShown is called. Each screen
 * shows its rows in a grid, a set of fields and a position label, and many assertions read more
 * than one of them to show that they agree. Other tests cover the checks made on leaving a field,
 * the columns switched off in 入力可・不可テーブル, and what ends up stored.
 */
#include "support/ui/ScreenSupport.h"
#include "core/Dates.h"
#include "db/CompanyConnection.h"
#include "ui/common/Controls.h"
#include "ui/common/Furigana.h"
#include "ui/common/Variables.h"
#include "ui/personnel/frmJinjiKazoku.h"
#include "ui/personnel/frmJinjiSikaku.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace testing_support;
using personnel::frmJinjiKazoku;
using personnel::frmJinjiSikaku;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// Employee 000003, born 1970/4/1, with relationship codes 2 and 10 and qualifications 02, 05 and 10
// (codes that sort differently as text and as numbers); another employee holds 1 and 07.
class SubEditors : public ::testing::Test {
protected:
    void SetUp() override {
        cn = company.connect();
        // Family members and qualifications are inserted out of code order, so the order on the
        // screen has to come from sorting. 山田 ハナ has the dependency code 9, for which 扶養マスタ has no
        // row. The rows of employee 000100 must neither be shown for 000003 nor count as
        // duplicates.
        const char* const rows[] = {
            "INSERT INTO 履歴書テーブル (社員Code, 氏名, 生年月日) VALUES ('000003', '山田 太郎', '1970-04-01')",
            "INSERT INTO 続柄マスタ (Code, 続柄) VALUES ('1', '配偶者'), ('2', '長男'), ('5', '次女'), ('10', '祖母')",
            "INSERT INTO 扶養マスタ (Code, 扶養) VALUES ('1', '－'), ('2', '扶養'), ('3', '非扶養')",
            "INSERT INTO 資格・免許マスタ (Code, 資格・免許) VALUES ('02', '簿記'), ('05', '情報処理'), ('07', '衛生管理'), "
            "('10', '社労士')",
            "INSERT INTO 業務必要性マスタ (Code, 業務必要性) VALUES ('1', '－'), ('2', '有'), ('3', '無')",
            "INSERT INTO 家族テーブル (社員Code, 氏名, フリガナ, 続柄, 性別, 生年月日, 扶養, 同居, 障害) VALUES "
            "('000003', '山田 ハナ', 'ﾔﾏﾀﾞ ﾊﾅ', '10', '3', '1940-01-01', '9', '3', '3'), "
            "('000003', '山田 一郎', 'ﾔﾏﾀﾞ ｲﾁﾛｳ', '2', '2', '2000-05-05', '2', '2', '3'), "
            "('000100', '川口 花子', 'ｶﾜｸﾞﾁ', '1', '3', '1980-01-01', '2', '2', '3')",
            "INSERT INTO 資格・免許テーブル (社員Code, 資格・免許, 業務必要性, 取得年月日) VALUES "
            "('000003', '10', '2', '2001-04-01'), ('000003', '02', '3', '1995-04-01'), ('000003', '05', '1', '2000-04-01'), "
            "('000100', '07', '2', '2010-04-01')",
        };
        for (const char* sql : rows)
            cn->exec(u(sql));
        // These variables are shared and outlive a test, so the employee is set again for each
        // one; a test that needs another employee overwrites the code before opening its screen.
        ui::PersonnelVariables& vars = ui::personnelVars();
        vars.CurrentEmployeeCode = u("000003");
        vars.CurrentEmployeeName = u("山田 太郎");
    }

    template <class Screen>
    std::unique_ptr<Screen> openShown() {
        // The screen is built on cn, so it has to be destroyed before the connection; as a local
        // of the test body it goes before the fixture's members do.
        auto screen = std::make_unique<Screen>(nullptr, *cn);
        showActive(screen.get());
        return screen;
    }
    static void clickGridRow(QWidget* screen, int row) {
        auto* grid = child<QTableView>(screen, u("DataGrid1"));
        // A hidden column has no area to click, so the first visible one is taken. visualRect
        // answers in viewport coordinates, which is why the click goes to the viewport and not to
        // the table.
        int column = 0;
        while (grid->isColumnHidden(column))
            ++column;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, column)).center());
    }
    static QString status(QWidget* screen) { return child<QLabel>(screen, u("lblStatus"))->text(); }
    // The row is -1 when the grid has no current index.
    static int gridRow(QWidget* screen) { return child<QTableView>(screen, u("DataGrid1"))->currentIndex().row(); }
    // The code of the option chosen in a group, "" with none.
    static QString chosen(QWidget* screen, const QString& suffix) {
        // A button's name is Option, the code, then the suffix of its group: code 2 with suffix _1
        // gives Option2_1. The qualification screen has one group and passes an empty suffix.
        for (int b = 1; b <= 3; ++b)
            if (child<QRadioButton>(screen, u("Option%1").arg(b) + suffix)->isChecked())
                return QString::number(b);
        return {};
    }
    static void leave(QWidget* field) { QTest::keyClick(field, Qt::Key_Tab); }
    // Turns each row into one text with the values joined by a bar, so that a whole result can be
    // compared at once. A NULL leaves nothing between two bars.
    QStringList stored(const char* sql) {
        QStringList rows;
        QSqlQuery q = cn->exec(u(sql));
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            rows << values.join(u("|"));
        }
        return rows;
    }

    TempCompany company;
    std::unique_ptr<db::CompanyConnection> cn;
    ScriptedMessages messages;
};

TEST_F(SubEditors, FamilyRowsAndTheirGridRowsArePairedByKey) {
    auto screen = openShown<frmJinjiKazoku>();
    auto* name = child<QLineEdit>(screen.get(), u("txtFields_2"));
    auto* relation = child<ui::CodeCombo>(screen.get(), u("DataCombo1"));
    // Sorted as text, 10 would come first and the screen would open on 祖母.
    EXPECT_EQ(relation->currentText(), u("長男"));  // 2 before 10
    EXPECT_EQ(screen->list().value(0, u("続柄")).toString(), u("長男"));
    EXPECT_EQ(screen->list().value(1, u("扶養")).toString(), QString());  // 9 has no master row
    clickGridRow(screen.get(), 1);
    EXPECT_EQ(name->text(), u("山田 ハナ"));
    EXPECT_EQ(relation->currentText(), u("祖母"));
    EXPECT_EQ(status(screen.get()), u("Record: 2"));
    // Suffix _0 is the group of 性別 and _1 that of 扶養.
    EXPECT_EQ(chosen(screen.get(), u("_0")), u("3"));
    EXPECT_EQ(chosen(screen.get(), u("_1")), QString());  // 9: nothing, not the row before

    // Editing the row chosen changes that row, its code too; grid and fields still agree.
    screen->cmdEdit_Click();
    // It must be 10, the code of the row clicked, and not 2, the code of the row the screen opened
    // on.
    EXPECT_EQ(screen->OldRelationCode(), u("10"));
    relation->setCode(u("5"));
    name->setText(u("山田 花"));
    child<QPushButton>(screen.get(), u("cmdUpdate"))->click();
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u("|")).toStdString();
    EXPECT_EQ(relation->currentText(), u("次女"));
    // The row is looked up through the grid's own selection instead of being assumed, so this
    // shows that the grid has followed the fields to the changed key.
    EXPECT_EQ(screen->list().value(gridRow(screen.get()), u("続柄Code")).toString(), u("5"));

    // A new member of code 1 comes first in both, with its options.
    screen->cmdAdd_Click();
    name->setText(u("山田 花子"));
    child<QLineEdit>(screen.get(), u("txtFields_3"))->setText(u("ﾔﾏﾀﾞ ﾊﾅｺ"));
    relation->setCode(u("1"));
    child<QLineEdit>(screen.get(), u("txtFields_6"))->setText(u("1972/3/3"));
    // 性別 and 同居 are chosen here. The groups of 扶養 and 障害 are left alone and are stored as 1.
    click(screen.get(), u("Option3_0"));
    click(screen.get(), u("Option2_2"));
    child<QPushButton>(screen.get(), u("cmdUpdate"))->click();
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u("|")).toStdString();
    EXPECT_EQ(status(screen.get()), u("Record: 1"));
    EXPECT_EQ(gridRow(screen.get()), 0);
    // 山田 花 now has an empty 扶養: no button stood for her code 9, so saving the row stored no
    // choice. 山田 一郎, who was not edited, keeps his values.
    EXPECT_EQ(stored("SELECT 続柄, 氏名, 性別, 扶養, 同居, 障害, 生年月日 FROM 家族テーブル WHERE 社員Code = '000003' "
                     "ORDER BY CAST(続柄 AS INTEGER)"),
              (QStringList{u("1|山田 花子|3|1|2|1|1972-03-03"), u("2|山田 一郎|2|2|2|3|2000-05-05"),
                           u("5|山田 花|3||3|3|1940-01-01")}));

    // Row 1 is 長男, between codes 1 and 5. When it is deleted, the row of code 5 moves up and
    // becomes the current one.
    clickGridRow(screen.get(), 1);
    screen->cmdDelete_Click();
    EXPECT_EQ(messages.last().text, u(" 長男 山田 一郎 を削除しますか？"));
    EXPECT_EQ(name->text(), u("山田 花"));  // the row after it
    EXPECT_EQ(screen->list().value(gridRow(screen.get()), u("続柄Code")).toString(), u("5"));
    // What remains is codes 1 and 5 of this employee and the one row of 000100.
    EXPECT_EQ(stored("SELECT count(*) FROM 家族テーブル"), QStringList{u("3")});
}

TEST_F(SubEditors, QualificationRowsAndTheirGridRowsArePairedByKey) {
    auto screen = openShown<frmJinjiSikaku>();
    auto* qualification = child<ui::CodeCombo>(screen.get(), u("DataCombo1"));
    // SetUp does not set this variable. Opening the screen reads the date from the employee's
    // record and keeps it as display text, and the check of the acquisition date uses it as its
    // lower bound.
    EXPECT_EQ(ui::personnelVars().CurrentBirthDate, u("1970年4月1日"));
    EXPECT_EQ(qualification->currentText(), u("簿記"));
    EXPECT_EQ(status(screen.get()), u("Record: 1"));
    EXPECT_EQ(chosen(screen.get(), {}), u("3"));
    clickGridRow(screen.get(), 2);
    EXPECT_EQ(qualification->currentText(), u("社労士"));
    EXPECT_EQ(status(screen.get()), u("Record: 3"));
    EXPECT_EQ(chosen(screen.get(), {}), u("2"));
    EXPECT_EQ(child<QLineEdit>(screen.get(), u("Text1"))->text(), u("2001年4月1日"));
    screen->cmdNext_Click();  // the last: stays
    EXPECT_EQ(gridRow(screen.get()), 2);

    screen->cmdAdd_Click();
    // 07 sorts between 05 and 10, so the new record has to appear third, although the last row was
    // current when it was added.
    qualification->setCode(u("07"));  // another employee's qualification
    child<QLineEdit>(screen.get(), u("Text1"))->setText(u("2012/4/1"));
    click(screen.get(), u("Option2"));
    child<QPushButton>(screen.get(), u("cmdUpdate"))->click();
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u("|")).toStdString();
    EXPECT_EQ(qualification->currentText(), u("衛生管理"));
    EXPECT_EQ(status(screen.get()), u("Record: 3"));
    EXPECT_EQ(screen->list().value(gridRow(screen.get()), u("資格・免許Code")).toString(), u("07"));
    screen->cmdDelete_Click();
    EXPECT_EQ(messages.last().text, u(" 07 衛生管理 を削除しますか？"));
    // After the deletion the screen goes on to 10, the row that followed 07.
    EXPECT_EQ(qualification->currentText(), u("社労士"));
    // Each text is a code followed by its necessity: 02 with 3, 05 with 1 and 10 with 2, the three
    // rows as SetUp stored them.
    EXPECT_EQ(stored("SELECT 資格・免許 || 業務必要性 FROM 資格・免許テーブル WHERE 社員Code = '000003' ORDER BY 1"),
              (QStringList{u("023"), u("051"), u("102")}));
}

TEST_F(SubEditors, LeavingAFamilyFieldChecksIt) {
    // Taken from the clock because the birth date is limited by the current day: today still
    // passes, tomorrow is refused.
    const QString today = core::slashDate(QDate::currentDate());
    const QString tomorrow = core::slashDate(QDate::currentDate().addDays(1));
    // The lengths sit at the limit: ten kanji make 20 bytes and pass, eleven make 22. A
    // relationship is a duplicate when another row of the same employee has it, so 2 is refused
    // while adding but accepted while editing row 2 itself, where 10 is refused instead. The birth
    // date has no lower bound at 1900 here, since 1890/1/1 passes.
    struct Case {
        bool adding;  // else editing 長男 (2)
        const char* field;
        QString text;  // for the combo: the code chosen
        QString message;
        QString title;
    } cases[] = {
        {true, "txtFields_2", {}, u("未入力は許されません。 ･･･氏名"), u("入力のエラー")},
        {true, "txtFields_2", u("山田山田山田山田山田"), {}, {}},
        {true, "txtFields_2", u("山田山田山田山田山田山"), u("項目の長さ(22)が制限(20)を越えています。 ･･･氏名"), u("入力のエラー")},
        {true, "txtFields_3", u("ﾔﾏﾀﾞ'"), u("項目中に ' を含むことはできません。 ･･･フリガナ"), u("入力のエラー")},
        {true, "DataCombo1", {}, u("続柄を選択してください。"), u("続柄選択エラー")},
        {true, "DataCombo1", u("2"), u("続柄が重複しています。"), u("続柄選択エラー")},
        {true, "DataCombo1", u("1"), {}, {}},  // another employee's relationship
        {false, "DataCombo1", u("2"), {}, {}},  // its own
        {false, "DataCombo1", u("10"), u("続柄が重複しています。"), u("続柄選択エラー")},
        {true, "txtFields_6", {}, u("生年月日を入力してください。"), u("入力エラー")},
        {true, "txtFields_6", today, {}, {}},
        {true, "txtFields_6", tomorrow, u("現在の日付より古い日付を入力してください。･･･生年月日"), u("入力エラー")},
        {true, "txtFields_6", u("2000/13/1"), u("日付の入力が正しくありません。･･･生年月日"), u("入力エラー")},
        {true, "txtFields_6", u("1890/1/1"), {}, {}},
    };
    auto screen = openShown<frmJinjiKazoku>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text.toStdString());
        messages.clear();
        // The cancel that ends each case drops the refused entry and lets the next one start
        // afresh; the editing cases rely on 長男 being the current row again.
        c.adding ? screen->cmdAdd_Click() : screen->cmdEdit_Click();
        QWidget* field = child<QWidget>(screen.get(), u(c.field));
        field->setFocus();
        // A combo is set by code and not by text, and an empty text in the case becomes a null
        // QVariant, which stands for no choice.
        if (auto* combo = qobject_cast<ui::CodeCombo*>(field))
            combo->setCode(c.text.isEmpty() ? QVariant() : QVariant(c.text));
        else
            static_cast<QLineEdit*>(field)->setText(c.text);
        leave(field);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u("|")).toStdString();
        } else {
            ASSERT_EQ(messages.messages().size(), 1u);
            EXPECT_EQ(messages.last().text, c.message);
            EXPECT_EQ(messages.last().title, c.title);
            EXPECT_EQ(messages.last().icon, core::MsgIcon::Critical);
            // Tab was pressed, but a refusal must bring the user back to the field.
            EXPECT_TRUE(field->hasFocus());
        }
        screen->cmdCancel_Click();
    }
}

TEST_F(SubEditors, FamilyItemsOutOfUseAreGreyUnboundAndSkipped) {
    // A 0 in this table puts the field of that name out of use. It is set before the screen opens,
    // so that the screen finds it.
    cn->exec(u("UPDATE 入力可・不可テーブル SET 氏名 = 0, 生年月日 = 0"));
    auto screen = openShown<frmJinjiKazoku>();
    auto* name = child<QLineEdit>(screen.get(), u("txtFields_2"));
    auto* birth = child<QLineEdit>(screen.get(), u("txtFields_6"));
    for (QLineEdit* box : {name, birth}) {
        EXPECT_TRUE(ui::hasGreyBackground(box));
        EXPECT_EQ(box->text(), QString());  // not shown for any row
    }
    screen->cmdEdit_Click();
    // Starting to edit must not enable the two boxes again.
    EXPECT_FALSE(name->isEnabled());
    EXPECT_FALSE(birth->isEnabled());
    // Enter in the last group goes back to the reading, the first name box in use.
    auto* last = child<QRadioButton>(screen.get(), u("Option2_3"));
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(screen.get(), u("txtFields_3")));
    child<QLineEdit>(screen.get(), u("txtFields_3"))->setText(u("ｲﾁﾛｳ"));
    // Both boxes are empty, and both are required when in use, so an update without a message
    // shows that fields out of use are left out of the checks.
    child<QPushButton>(screen.get(), u("cmdUpdate"))->click();
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u("|")).toStdString();
    // The stored name and date stay as they were.
    EXPECT_EQ(stored("SELECT 氏名 || フリガナ || 生年月日 FROM 家族テーブル WHERE 続柄 = '2'"),
              QStringList{u("山田 一郎ｲﾁﾛｳ2000-05-05")});
}

TEST_F(SubEditors, AReadingTypedIntoTheNameReachesTheReadingBoxInTheChosenFormat) {
    auto screen = openShown<frmJinjiKazoku>();
    screen->cmdAdd_Click();
    click(screen.get(), u("optMode_1"));  // 全角カタカナ
    auto* name = child<QLineEdit>(screen.get(), u("txtFields_2"));
    name->setFocus();
    // An input method sends preedit texts that grow and change before it commits. The reading has
    // to be gathered from the kana やまだ on the way, since the last preedit and the commit hold just
    // the kanji.
    for (const char* preedit : {"や", "やま", "やまだ", "山田"}) {
        QInputMethodEvent event(u(preedit), {});
        QCoreApplication::sendEvent(name, &event);
    }
    // The empty preedit ends the composition in the same event that commits the name.
    QInputMethodEvent commit(QString(), {});
    commit.setCommitString(u("山田"));
    QCoreApplication::sendEvent(name, &commit);
    EXPECT_EQ(child<QLineEdit>(screen.get(), u("txtFields_3"))->text(), u("ヤマダ"));
    // The format is set through a free function and not through the screen, so it is put back to 0
    // for the tests that run after this one.
    ui::SetFuriganaFormat(0);
}

TEST_F(SubEditors, LeavingAQualificationFieldChecksIt) {
    // The birth date 1970/4/1 is itself allowed as an acquisition date, and one day earlier is
    // refused. Duplicates are judged within the employee: 05 is taken while adding, 02 is the
    // edited row's own code, and 07 belongs to someone else.
    struct Case {
        bool adding;  // else editing 02
        const char* field;
        const char* text;
        const char* message;
        const char* title;
    } cases[] = {
        {true, "DataCombo1", "", "資格・免許を選択してください。", "資格・免許選択エラー"},
        {true, "DataCombo1", "05", "資格・免許が重複しています。", "資格・免許選択エラー"},
        {true, "DataCombo1", "07", "", ""},
        {false, "DataCombo1", "02", "", ""},
        {false, "DataCombo1", "10", "資格・免許が重複しています。", "資格・免許選択エラー"},
        {true, "Text1", "", "取得年月日を入力してください。", "入力エラー"},
        {true, "Text1", "1970/4/1", "", ""},
        {true, "Text1", "1970/3/31", "生年月日1970年4月1日より古い日付はありえません。･･･取得年月日", "入力エラー"},
        {true, "Text1", "2000/2/30", "日付の入力が正しくありません。･･･取得年月日", "入力エラー"},
    };
    auto screen = openShown<frmJinjiSikaku>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        messages.clear();
        c.adding ? screen->cmdAdd_Click() : screen->cmdEdit_Click();
        QWidget* field = child<QWidget>(screen.get(), u(c.field));
        field->setFocus();
        // An empty text clears the combo through a null QVariant, which differs from choosing a
        // code that is an empty string.
        if (auto* combo = qobject_cast<ui::CodeCombo*>(field))
            combo->setCode(*c.text ? QVariant(u(c.text)) : QVariant());
        else
            static_cast<QLineEdit*>(field)->setText(u(c.text));
        leave(field);
        if (*c.message) {
            ASSERT_EQ(messages.messages().size(), 1u);
            EXPECT_EQ(messages.last().text, u(c.message));
            EXPECT_EQ(messages.last().title, u(c.title));
            EXPECT_TRUE(field->hasFocus());
        } else {
            EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u("|")).toStdString();
        }
        screen->cmdCancel_Click();
    }
}

TEST_F(SubEditors, TheAcquisitionDateOutOfUseOrWithoutABirthDate) {
    cn->exec(u("UPDATE 入力可・不可テーブル SET 取得年月日 = 0"));
    {
        // The enclosing block destroys this screen before the setting is changed back, so that the
        // second screen opens with the new setting.
        auto screen = openShown<frmJinjiSikaku>();
        auto* date = child<QLineEdit>(screen.get(), u("Text1"));
        EXPECT_TRUE(ui::hasGreyBackground(date));
        EXPECT_EQ(date->text(), QString());
        screen->cmdEdit_Click();
        EXPECT_FALSE(date->isEnabled());
        click(screen.get(), u("Option1"));
        child<QPushButton>(screen.get(), u("cmdUpdate"))->click();
        EXPECT_TRUE(messages.messages().empty());
        // The text joins the necessity, changed from 3 to 1, with the date 1995-04-01, which the
        // empty, disabled box must not overwrite.
        EXPECT_EQ(stored("SELECT 業務必要性 || 取得年月日 FROM 資格・免許テーブル WHERE 資格・免許 = '02'"),
                  QStringList{u("11995-04-01")});
    }
    // A stored birth date that is empty sets no lower bound.
    cn->exec(u("UPDATE 入力可・不可テーブル SET 取得年月日 = 1"));
    cn->exec(u("UPDATE 履歴書テーブル SET 生年月日 = NULL"));
    auto screen = openShown<frmJinjiSikaku>();
    // The first screen was opened while the record still had a birth date, so opening the second
    // has to clear the variable. With 1970年4月1日 left in it, 1900/1/1 would be refused below.
    EXPECT_EQ(ui::personnelVars().CurrentBirthDate, QString());
    screen->cmdEdit_Click();
    auto* date = child<QLineEdit>(screen.get(), u("Text1"));
    date->setFocus();
    date->setText(u("1900/1/1"));
    leave(date);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(SubEditors, AnEmployeeWithoutQualificationsHasAnEmptyPositionLabel) {
    // SetUp stores no rows for 000777, so the list is empty. The code is replaced before the
    // screen opens, as the screen takes its employee from there.
    ui::personnelVars().CurrentEmployeeCode = u("000777");
    auto screen = openShown<frmJinjiSikaku>();
    EXPECT_EQ(status(screen.get()), QString());
    for (const char* name : {"cmdEdit", "cmdDelete", "cmdFirst", "cmdLast"})
        EXPECT_FALSE(child<QPushButton>(screen.get(), u(name))->isEnabled()) << name;
    // Ctrl+End is sent to the form itself and does not pass through a disabled button, so the
    // screen has to cope with it when there is no row to go to.
    QTest::keyClick(screen.get(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(status(screen.get()), QString());
    EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
