/*
 * Tests the entry rules of the personnel record screen: the check made on leaving a box, the same
 * rules applied again on update, the input method, the Enter key and the settings that grey a
 * field or make a choice required. The fixture stores two employees and small code masters, and
 * openShown gives a shown, active screen on them, since the checks depend on real focus changes. A
 * refusal has two visible results, a recorded message and the focus back in the field, and the
 * tests look at both. Settings and masters are changed through the shared connection before the
 * screen that should obey them is opened.
 */
#include "support/ui/ScreenSupport.h"
#include "core/Dates.h"
#include "db/CompanyConnection.h"
#include "ui/common/Controls.h"
#include "ui/common/Variables.h"
#include "ui/personnel/frmRireki.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace testing_support;
using personnel::frmRireki;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// Two employees, every choice but 最終学歴 optional; the editor open on all of them, shown and
// active, so that leaving a field runs its check as the user's Tab does.
class FieldRules : public ::testing::Test {
protected:
    void SetUp() override {
        cn = company.connect();
        // The records differ in their code alone: 000003 is the one edited, and 000100 is there
        // for a new code to collide with.
        for (const char* code : {"000003", "000100"})
            cn->exec(u("INSERT INTO 履歴書テーブル (社員Code, 氏名, フリガナ, 性別, 婚姻区分, 世帯主区分, 生年月日, "
                       "入社日, 最終学歴) VALUES (?, '山田 太郎', 'ﾔﾏﾀﾞ', '1', '1', '1', '1980-01-01', '2000-04-01', '1')"),
                     {u(code)});
        // arg replaces both markers in one call, so 出身地 gives the table 出身地マスタ and its column 出身地.
        // 住宅区分 gets no codes here, and the settings test relies on that.
        for (const char* master : {"最終学歴", "出身地", "採用区分"})
            cn->exec(u("INSERT INTO %1マスタ (Code, %1) VALUES ('1', '一')").arg(u(master)));
        cn->exec(u("INSERT INTO 自由マスタ3 (Code, 自由3) VALUES ('01', '本社')"));
        cn->exec(u("UPDATE 入力可・不可テーブル SET 出身地 = NULL, 住宅区分 = NULL, 採用区分 = NULL"));
        // Shared state that the screen does not take as an argument, so it is set before any
        // screen opens.
        ui::personnelVars().ShowAllEmployees = true;
    }

    // The caller owns the screen and must let it go before the fixture's connection, on which it
    // is built.
    std::unique_ptr<frmRireki> openShown() {
        auto screen = std::make_unique<frmRireki>(nullptr, *cn);
        showActive(screen.get());
        return screen;
    }
    static QLineEdit* box(frmRireki& screen, int i) {
        return child<QLineEdit>(&screen, QStringLiteral("txtFields_%1").arg(i));
    }
    // Combo 0 is 最終学歴, 1 is 出身地, 2 is 住宅区分, 3 is 採用区分 and 6 is the third free item.
    static ui::CodeCombo* combo(frmRireki& screen, int i) {
        return child<ui::CodeCombo>(&screen, QStringLiteral("DataCombo1_%1").arg(i));
    }
    // Types the text into the box and leaves it with Tab.
    static void enterAndLeave(QLineEdit* field, const QString& text) {
        // The text is set in one piece, as a paste would do it; the Tab key then moves the focus
        // away and so starts the check.
        field->setFocus();
        field->setText(text);
        QTest::keyClick(field, Qt::Key_Tab);
    }

    TempCompany company;
    std::unique_ptr<db::CompanyConnection> cn;
    ScriptedMessages messages;
};

TEST_F(FieldRules, LeavingABoxChecksItsEntry) {
    const QDate today = QDate::currentDate();
    const QString todayText = core::slashDate(today);
    const QString tomorrow = core::slashDate(today.addDays(1));
    const QString tenWide = u("山田山田山田山田山田");
    // Dates are tried on both sides of each bound: today and tomorrow for the birth date, the
    // birth date itself and the day before it for the hire date, 2099/12/31 and 2100/1/1 at the
    // far end. A code is completed to six digits before it is compared, so 100 collides with
    // 000100, while 3 is accepted when 000003 itself is being edited.
    struct Case {
        bool adding;  // else editing 000003
        int field;
        QString text;
        QString birth;   // the birth box beforehand, for the hire date
        QString shown;   // the box's text afterwards
        QString message;  // empty: accepted
        QString title;
    } cases[] = {
        {true, 0, u("5"), {}, u("000005"), {}, {}},
        {true, 0, u("0"), {}, u("000000"), u("1～999999を入力してください。･･･社員Code"), u("入力エラー")},
        {true, 0, u("000000"), {}, u("000000"), u("1～999999を入力してください。･･･社員Code"), u("入力エラー")},
        // Pasted texts arrive whole; what typing would not give is refused, not cut down.
        {true, 0, u("12a"), {}, u("12a"), u("1～999999を入力してください。･･･社員Code"), u("入力エラー")},
        {true, 0, u("1234567"), {}, u("1234567"), u("1～999999を入力してください。･･･社員Code "), u("入力エラー")},
        {true, 0, u("1-2"), {}, u("1-2"), u("1～999999を入力してください。･･･社員Code"), u("入力エラー")},
        {true, 0, u("1.5"), {}, u("1.5"), u("1～999999を入力してください。･･･社員Code"), u("入力エラー")},
        {true, 0, {}, {}, {}, u("未入力は許されません。･･･社員Code"), u("入力エラー")},
        {true, 0, u("100"), {}, u("000100"), u("社員Codeが重複しています。"), u("入力エラー")},
        {false, 0, u("100"), {}, u("000100"), u("社員Codeが重複しています。"), u("入力エラー")},
        {false, 0, u("3"), {}, u("000003"), {}, {}},
        {true, 1, tenWide, {}, tenWide, {}, {}},
        {true, 1, tenWide + u("山"), {}, tenWide + u("山"), u("項目の長さ(22)が制限(20)を越えています。 ･･･氏名"),
         u("入力のエラー")},
        {true, 1, u("O'Neil"), {}, u("O'Neil"), u("項目中に ' を含むことはできません。 ･･･氏名"), u("入力のエラー")},
        {true, 2, {}, {}, {}, u("未入力は許されません。 ･･･フリガナ"), u("入力のエラー")},
        {true, 3, todayText, {}, todayText, {}, {}},
        {true, 3, tomorrow, {}, tomorrow, u("現在の日付より古い日付を入力してください。･･･生年月日"), u("入力エラー")},
        {true, 3, u("1899/12/31"), {}, u("1899/12/31"), u("1900年1月1日以降の日付を入力してください。･･･生年月日"),
         u("入力エラー")},
        {true, 3, u("1960/2/30"), {}, u("1960/2/30"), u("日付の入力が正しくありません。･･･生年月日"), u("入力エラー")},
        {true, 3, u("1960年4月1日"), {}, u("1960年4月1日"), {}, {}},
        {true, 4, u("1990/4/1"), u("1990/4/1"), u("1990/4/1"), {}, {}},
        {true, 4, u("1990/3/31"), u("1990/4/1"), u("1990/3/31"), u("生年月日より古い日付はありえません。･･･入社日"),
         u("入力エラー")},
        {true, 4, u("2099/12/31"), u("1990/4/1"), u("2099/12/31"), {}, {}},
        {true, 4, u("2100/1/1"), u("1990/4/1"), u("2100/1/1"), u("2099年12月31日以前の日付を入力してください。･･･入社日"),
         u("入力エラー")},
        {true, 4, u("2000/4/1"), {}, u("2000/4/1"), {}, {}},  // no birth date to compare with
        {true, 4, {}, {}, {}, u("未入力は許されません。･･･入社日"), u("入力エラー")},
        {true, 5, {}, {}, {}, {}, {}},
        {true, 5, u("123-45678"), {}, u("123-45678"), u("項目の長さ(9)が制限(8)を越えています。 ･･･郵便番号"),
         u("入力のエラー")},
        {true, 8, u("03-1234-5678"), {}, u("03-1234-5678"), {}, {}},
    };
    auto screen = openShown();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " in box " + std::to_string(c.field));
        messages.clear();
        c.adding ? screen->cmdAdd_Click() : screen->cmdEdit_Click();
        // The birth box is filled without being entered, so its own check does not run. It gives
        // the lower bound for the hire date, and left empty it sets none. In the cases for box 3
        // the text entered next replaces it.
        box(*screen, 3)->setText(c.birth);
        enterAndLeave(box(*screen, c.field), c.text);
        // The text shown differs from the one entered where a code was completed, and it stays
        // completed after a refusal, as 000100 does.
        EXPECT_EQ(box(*screen, c.field)->text(), c.shown);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u("|")).toStdString();
            // An accepted entry lets the Tab through, so the focus must have gone elsewhere.
            EXPECT_FALSE(box(*screen, c.field)->hasFocus());
        } else {
            ASSERT_EQ(messages.messages().size(), 1u);
            EXPECT_EQ(messages.last().text, c.message);
            EXPECT_EQ(messages.last().title, c.title);
            EXPECT_EQ(messages.last().icon, core::MsgIcon::Critical);
            EXPECT_TRUE(box(*screen, c.field)->hasFocus());
        }
        screen->cmdCancel_Click();
    }
}

TEST_F(FieldRules, UpdateChecksEveryFieldAgainBeforeWriting) {
    auto screen = openShown();
    // A field never entered: the first refusal in tab order, with its focus.
    screen->cmdAdd_Click();
    // Other required fields are empty too, but the whole list holds one message: the update stops
    // at the first refusal.
    child<QPushButton>(screen.get(), u("cmdUpdate"))->click();
    EXPECT_EQ(messages.texts(), QStringList{u("未入力は許されません。･･･社員Code")});
    EXPECT_TRUE(box(*screen, 0)->hasFocus());
    screen->cmdCancel_Click();

    // The birth date moved past the hire date after the hire date was checked.
    messages.clear();
    screen->cmdEdit_Click();
    // 2001/1/1 is a valid birth date on its own, and leaving this box does not look at the stored
    // hire date 2000-04-01. The update compares the two and puts the focus in box 4, the hire
    // date.
    enterAndLeave(box(*screen, 3), u("2001/1/1"));
    EXPECT_TRUE(messages.messages().empty());
    child<QPushButton>(screen.get(), u("cmdUpdate"))->click();
    EXPECT_EQ(messages.texts(), QStringList{u("生年月日より古い日付はありえません。･･･入社日")});
    EXPECT_TRUE(box(*screen, 4)->hasFocus());
    EXPECT_TRUE(screen->EditMode());
    // The refusal comes before anything is written, so the stored date is the old one.
    EXPECT_EQ(cn->scalar(u("SELECT 生年月日 FROM 履歴書テーブル WHERE 社員Code = '000003'")).toString(), u("1980-01-01"));

    // The code completed on leaving is the code saved.
    messages.clear();
    // The refused update left the screen in edit mode, so the same edit goes on: the birth date
    // returns to before the hire date, and the code 7 is completed to 000007.
    box(*screen, 3)->setText(u("1980/1/1"));
    enterAndLeave(box(*screen, 0), u("7"));
    child<QPushButton>(screen.get(), u("cmdUpdate"))->click();
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(cn->scalar(u("SELECT count(*) FROM 履歴書テーブル WHERE 社員Code = '000007'")).toInt(), 1);
}

TEST_F(FieldRules, AFailingUniquenessTestIsReportedAndKeepsTheFocus) {
    auto screen = openShown();
    screen->cmdAdd_Click();
    // The table is renamed after the screen has opened and adding has begun, so the query that
    // looks for a duplicate is what fails. 8 is a valid code and would pass otherwise.
    cn->exec(u("ALTER TABLE 履歴書テーブル RENAME TO 履歴書テーブル旧"));
    enterAndLeave(box(*screen, 0), u("8"));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.last().text.contains(u("履歴書テーブル"))) << messages.last().text.toStdString();
    // A uniqueness test that could not be made counts as a refusal, not as a pass.
    EXPECT_TRUE(box(*screen, 0)->hasFocus());
}

// A name still composed when the pointer goes to another box: the check judges the name that the
// input method commits, and the box holds it once; its reading is captured as well.
TEST_F(FieldRules, AClickAwayFromAnUnconfirmedNameChecksTheCommittedName) {
    ComposingInputMethod ime;
    const QString tooLong = u("山田山田山田山田山田山");
    // The first name is committed as kana and the second as kanji, both within the limit. The
    // third is eleven kanji, 22 bytes, so although box 5 is pressed, the focus has to end up in
    // the name again.
    const struct {
        QStringList composed;
        int pressed;
        QString message;
    } cases[] = {
        {{u("ｙ"), u("や"), u("やｍ"), u("やま"), u("やまｄ"), u("やまだ")}, 5, {}},
        {{u("やまだ"), u("山田")}, 3, {}},
        {{u("やまだ"), tooLong}, 5, u("項目の長さ(22)が制限(20)を越えています。 ･･･氏名")},
    };
    auto screen = openShown();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.composed.last().toStdString());
        messages.clear();
        screen->cmdAdd_Click();
        box(*screen, 1)->setFocus();
        for (const QString& preedit : c.composed)
            ime.compose(preedit);
        // Unlike QPushButton::click(), this press takes the focus from the name while its text is
        // still unconfirmed, which is the moment under test.
        clickThroughWindow(box(*screen, c.pressed));
        EXPECT_EQ(box(*screen, 1)->text(), c.composed.last());
        // The reading comes from the kana やまだ seen during the composition, so it is the same
        // whether the name was converted afterwards or not, and even when the name is refused.
        EXPECT_EQ(box(*screen, 2)->text(), u("ﾔﾏﾀﾞ"));
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u("|")).toStdString();
            EXPECT_TRUE(box(*screen, c.pressed)->hasFocus());
        } else {
            EXPECT_EQ(messages.texts(), QStringList{c.message});
            EXPECT_TRUE(box(*screen, 1)->hasFocus());
        }
        screen->cmdCancel_Click();
    }
}

// Code, dates, postal code and numbers take no input method, the name, reading and address do.
TEST_F(FieldRules, TheInputMethodIsOffInTheBoxesOfCodesDatesAndNumbers) {
    auto screen = openShown();
    screen->cmdAdd_Click();
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(box(*screen, i)->objectName().toStdString());
        // The index order matters: 1 is the name, 2 the reading, and 6 and 7 are the address
        // boxes.
        EXPECT_EQ(takesInputMethod(box(*screen, i)), i == 1 || i == 2 || i == 6 || i == 7);
    }
}

TEST_F(FieldRules, EnterMovesOnAsTabDoes) {
    auto screen = openShown();
    screen->cmdAdd_Click();
    // Sets the focus itself before each key, so the calls do not depend on one another. That
    // matters where two of them stand in one EXPECT_EQ, whose arguments may be evaluated in either
    // order.
    const auto nextAfter = [&](QWidget* from, Qt::Key key) {
        from->setFocus();
        QTest::keyClick(from, key);
        return QApplication::focusWidget();
    };
    box(*screen, 0)->setText(u("9"));
    EXPECT_EQ(nextAfter(box(*screen, 0), Qt::Key_Return), box(*screen, 1));
    EXPECT_EQ(box(*screen, 0)->text(), u("000009"));  // checked on the way
    auto* option = child<QRadioButton>(screen.get(), u("Option2_1"));
    EXPECT_EQ(nextAfter(option, Qt::Key_Return), nextAfter(option, Qt::Key_Tab));
    ui::CodeCombo* last = combo(*screen, 8);
    QWidget* byTab = nextAfter(last, Qt::Key_Tab);
    // Without this, a key that moved nothing would give the combo itself both times and the
    // comparison with Enter would still pass.
    EXPECT_NE(byTab, last);
    EXPECT_EQ(nextAfter(last, Qt::Key_Return), byTab);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(FieldRules, SettingsGreyTheirFieldsAndDecideWhichChoicesAreRequired) {
    // A setting of 1 makes a choice required, 0 greys the field, and NULL leaves it in use but
    // optional. A free item named 未設定 is not required even at 1. An empty master overrides the
    // setting: the combo is grey and passes. The expected message holds text and title, parted by
    // a bar.
    struct Case {
        const char* column;
        const char* value;  // "1", "0" or NULL
        const char* freeName;
        int combo;  // -1: the text box below
        int box;
        bool grey;
        const char* message;  // leaving the empty combo; "" passes
        const char* withoutCodes = nullptr;  // a master emptied for the case
    } cases[] = {
        {"出身地", "1", "", 1, -1, false, "出身地を選択してください。|出身地の選択"},
        {"出身地", "0", "", 1, -1, true, ""},
        {"出身地", nullptr, "", 1, -1, false, ""},
        {"採用区分", "1", "", 3, -1, false, "採用区分を選択してください。|採用区分の選択"},
        {"自由3", "1", "勤務地", 6, -1, false, "勤務地を選択してください。|勤務地の選択"},
        {"自由3", "1", "未設定", 6, -1, false, ""},
        {"自由3", "0", "勤務地", 6, -1, true, ""},
        {"自由3", nullptr, "勤務地", 6, -1, false, ""},
        {"郵便番号", "0", "", -1, 5, true, ""},
        {"fax", "0", "", -1, 9, true, ""},
        {"fax", nullptr, "", -1, 9, false, ""},
        // Nothing to choose from: never required, shown as out of use.
        {"自由3", "1", "勤務地", 6, -1, true, "", "自由マスタ3"},
        {"住宅区分", "1", "", 2, -1, true, ""},
        {"採用区分", nullptr, "", 0, -1, true, "", "最終学歴マスタ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + (c.value ? c.value : "NULL") + " " + c.freeName);
        // A column name cannot be a bound parameter, so it is put into the statement; the value is
        // bound, and a null QVariant stores NULL. 婚姻区分 is set to 0 in each case so that the check
        // of Frame1_1 below means something.
        cn->exec(u("UPDATE 入力可・不可テーブル SET %1 = ?, 婚姻区分 = 0").arg(u(c.column)),
                 {c.value ? QVariant(u(c.value)) : QVariant()});
        cn->exec(u("UPDATE 会社テーブル SET 自由マスタ3 = ?"), {u(c.freeName)});
        if (c.withoutCodes) {
            // The codes are set aside in a temporary table on this connection and put back at the
            // end of the case, as later cases need them.
            cn->exec(u("CREATE TEMP TABLE kept AS SELECT * FROM %1").arg(u(c.withoutCodes)));
            cn->exec(u("DELETE FROM %1").arg(u(c.withoutCodes)));
        }
        messages.clear();
        auto screen = openShown();
        // The cast gives the two branches a common pointer type, so one check serves combos and
        // text boxes.
        QWidget* field = c.combo >= 0 ? static_cast<QWidget*>(combo(*screen, c.combo)) : box(*screen, c.box);
        EXPECT_EQ(ui::hasGreyBackground(field), c.grey);
        // 婚姻区分 governs nothing on this screen.
        EXPECT_FALSE(ui::hasGreyBackground(child<QWidget>(screen.get(), u("Frame1_1"))));
        if (c.combo < 0)
            continue;
        screen->cmdAdd_Click();
        // Called directly because its result is tested as well: true stands for a passed check,
        // with no message shown.
        const bool passed = screen->DataCombo1_Validate(c.combo);
        const QStringList expected = *c.message ? u(c.message).split(u("|")) : QStringList();
        EXPECT_EQ(passed, expected.isEmpty());
        if (!expected.isEmpty()) {
            ASSERT_EQ(messages.messages().size(), 1u);
            EXPECT_EQ(messages.last().text, expected[0]);
            EXPECT_EQ(messages.last().title, expected[1]);
        }
        // Back to NULL, so that this case's requirement or grey state does not reach the next one.
        cn->exec(u("UPDATE 入力可・不可テーブル SET %1 = NULL").arg(u(c.column)));
        if (c.withoutCodes) {
            cn->exec(u("INSERT INTO %1 SELECT * FROM kept").arg(u(c.withoutCodes)));
            cn->exec(u("DROP TABLE kept"));
        }
    }
}

}  // namespace
