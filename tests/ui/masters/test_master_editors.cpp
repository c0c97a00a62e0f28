/*
 * Drives the code master editors and their menu against a temporary company database as a user
 * would: move to a row, edit, press update or delete, then compare messages, boxes and stored
 * rows. The fixture fills the tables before a test starts, and the screens work on the same
 * connection that the assertions query. The messages member collects the message boxes, so a test
 * clears it before a step whose messages it counts anew. A changed code is followed from the
 * master into the tables that hold it, both when the update succeeds and when it is undone.
 */
#include "support/ui/ScreenSupport.h"
#include "db/CompanyConnection.h"
#include "reports/ReportPreview.h"
#include "ui/common/Shell.h"
#include "ui/masters/frmMastaGiyuu.h"
#include "ui/masters/frmMastaSyain.h"
#include "ui/masters/frmMenuMasta.h"
#include "ui/reports/ReportWindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// Classes 01, 02 and 04 (04 in use by transfers and coefficients), free item 2 named 血液型 with
// codes 01 and 03 (03 held by a retiree only), free items 4 and 5 not set up.
class MasterEditors : public ::testing::Test {
protected:
    void SetUp() override {
        cn = company.connect();
        // Class 04 is inserted before 02, so finding 04 on the last row also shows that the list
        // is sorted by code. The coefficients hold the class without its leading zero, '4' for 04,
        // while the transfers hold '04'; a code change has to write each in its own form.
        const char* const rows[] = {
            "UPDATE 会社テーブル SET 自由マスタ1 = '通勤方法', 自由マスタ2 = '血液型', 自由マスタ3 = '勤務地'",
            "INSERT INTO 社員区分マスタ (Code, 社員区分, 設定年月日) VALUES ('01', '正社員', '1990-04-01'), "
            "('04', 'パートタイマー', '1990-04-01'), ('02', '契約社員', '1990-04-01')",
            "INSERT INTO 異動テーブル (社員Code, 異動日, 社員区分) VALUES ('000001', '2000-04-01', '04')",
            "INSERT INTO S係数社員区分 (配分区分, 配分基準, 社員区分, 係数値) VALUES ('01', '01', '4', 0.5), "
            "('01', '01', '2', 0.8)",
            "INSERT INTO 自由マスタ2 (Code, 自由2) VALUES ('01', 'Ａ型'), ('03', 'Ｏ型')",
            "INSERT INTO 履歴書テーブル (社員Code, 自由2, 退職フラグ) VALUES ('000001', '01', 0), ('000009', '03', 1)",
        };
        for (const char* sql : rows)
            cn->exec(u(sql));
    }
    // Returns the first column of the result as text, in the order the query gives; a NULL comes
    // back as an empty string.
    QStringList column(const char* sql) {
        QStringList values;
        QSqlQuery q = cn->exec(u(sql));
        while (q.next())
            values << q.value(0).toString();
        return values;
    }
    static QLineEdit* box(QWidget* screen, int i) { return child<QLineEdit>(screen, QStringLiteral("txtFields_%1").arg(i)); }
    // click() fires the button without moving the keyboard focus, so the box being edited is not
    // left first and the update itself has to complete and check the entries.
    static void pressUpdate(QWidget* screen) { child<QPushButton>(screen, u("cmdUpdate"))->click(); }

    // Members are destroyed in reverse order, so the connection goes before the company it was
    // opened from.
    TempCompany company;
    std::unique_ptr<db::CompanyConnection> cn;
    ScriptedMessages messages;
};

TEST_F(MasterEditors, AChangedClassCodeIsCarriedAndAFailureUndoesEverything) {
    masters::frmMastaSyain screen(nullptr, *cn);
    EXPECT_EQ(screen.windowTitle(), u("社員区分マスタ"));
    EXPECT_EQ(child<QLabel>(&screen, u("lblLabels_1"))->text(), u("社員区分:"));
    EXPECT_EQ(box(&screen, 0)->text(), u("01"));
    screen.cmdLast_Click();  // 04
    // One list over three tables: comparing it again after the failed update reveals a change left
    // behind in any of them.
    const QStringList before = column("SELECT 社員区分 FROM 異動テーブル UNION ALL SELECT 社員区分 FROM S係数社員区分 "
                                      "UNION ALL SELECT Code FROM 社員区分マスタ");

    // A late statement fails: the master, the transfers and the coefficients as they were.
    cn->exec(u("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON IdoChuusyutsuMax3 BEGIN SELECT RAISE(ABORT, 'busy'); END"));
    // The trigger fires for an updated row. Without a row of class 04 here the update would find
    // nothing to change and the failure would not come.
    cn->exec(u("INSERT INTO IdoChuusyutsuMax3 (社員Code, 社員区分) VALUES ('000001', '04')"));
    screen.cmdEdit_Click();
    box(&screen, 0)->setText(u("05"));
    pressUpdate(&screen);
    ASSERT_EQ(messages.messages().size(), 1u);
    // Just the text before the first line break is compared, so what follows it is not fixed here.
    EXPECT_EQ(messages.last().text.section(u'\n', 0, 0), u("処理中にエラーが発生しました。処理を取り消します。"));
    EXPECT_EQ(column("SELECT 社員区分 FROM 異動テーブル UNION ALL SELECT 社員区分 FROM S係数社員区分 "
                     "UNION ALL SELECT Code FROM 社員区分マスタ"),
              before);

    cn->exec(u("DROP TRIGGER refuse"));
    messages.clear();
    // There is no second cmdEdit_Click: the failed update must leave the screen in edit mode with
    // 05 still in the box, so that pressing again is enough.
    pressUpdate(&screen);
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u("|")).toStdString();
    EXPECT_EQ(column("SELECT 社員区分 FROM 異動テーブル"), QStringList{u("05")});
    // 05 is written as 5 in the coefficient of class 4, and the coefficient of class 2 keeps its
    // code.
    EXPECT_EQ(column("SELECT 社員区分 FROM S係数社員区分 ORDER BY ID"), (QStringList{u("5"), u("2")}));
    EXPECT_EQ(column("SELECT 社員区分 FROM IdoChuusyutsuMax3"), QStringList{u("05")});
    EXPECT_EQ(column("SELECT 社員区分 FROM 社員区分マスタ WHERE Code = '05'"), QStringList{u("パートタイマー")});
}

TEST_F(MasterEditors, ACodeInUseIsKeptAndAnUnusedOneGoesWithItsCoefficients) {
    masters::frmMastaSyain screen(nullptr, *cn);
    screen.cmdLast_Click();  // 04, used by a transfer
    screen.cmdDelete_Click();
    ASSERT_EQ(messages.messages().size(), 1u);  // no question
    EXPECT_EQ(messages.last().text, u("履歴書に使用中のデータがあるため削除できません。"));
    EXPECT_EQ(messages.last().title, u("削除制限"));
    screen.cmdPrevious_Click();  // 02
    // Class 02 has a coefficient but no transfer. A coefficient does not hold the code back, so
    // this deletion gets as far as its question.
    screen.cmdDelete_Click();
    EXPECT_EQ(messages.last().text, u(" 02 契約社員 を削除しますか？"));
    EXPECT_EQ(column("SELECT Code FROM 社員区分マスタ ORDER BY Code"), (QStringList{u("01"), u("04")}));
    EXPECT_EQ(column("SELECT 社員区分 FROM S係数社員区分"), QStringList{u("4")});

    // A free code held by a retiree only is in use too.
    masters::frmMastaGiyuu free(nullptr, *cn, 2);
    free.cmdLast_Click();
    free.cmdDelete_Click();
    EXPECT_EQ(messages.last().text, u("履歴書に使用中のデータがあるため削除できません。"));
    EXPECT_EQ(column("SELECT Code FROM 自由マスタ2 ORDER BY Code"), (QStringList{u("01"), u("03")}));
}

TEST_F(MasterEditors, CodeAndDateTakeNoInputMethodTheNameDoes) {
    masters::frmMastaSyain screen(nullptr, *cn);
    screen.cmdAdd_Click();
    EXPECT_FALSE(takesInputMethod(box(&screen, 0)));
    EXPECT_TRUE(takesInputMethod(box(&screen, 1)));
    EXPECT_FALSE(takesInputMethod(box(&screen, 2)));
}

TEST_F(MasterEditors, TheFieldsAreCheckedWhenLeftAndAFreeCodeFollowsIntoTheRecords) {
    masters::frmMastaGiyuu screen(nullptr, *cn, 2);
    // Leaving a box runs its check through a focus change, which needs a shown and active window.
    showActive(&screen);
    EXPECT_EQ(screen.objectName(), u("frmMastaGiyuu2"));
    EXPECT_EQ(screen.windowTitle(), u("血液型"));
    EXPECT_EQ(child<QLabel>(&screen, u("lblLabels_1"))->text(), u("血液型:"));
    EXPECT_EQ(screen.findChild<QLineEdit*>(u("txtFields_2")), nullptr);  // no 設定年月日
    // The list is headed by the item's name too.
    const QAbstractItemModel* grid = child<QTableView>(&screen, u("DataGrid1"))->model();
    EXPECT_EQ(grid->headerData(1, Qt::Horizontal).toString(), u("血液型"));
    EXPECT_EQ(grid->headerData(0, Qt::Horizontal).toString(), u("Code"));
    struct Case {
        int box;
        const char* text;
        const char* shown;
        const char* message;
    } cases[] = {
        {0, "3", "03", "Codeが重複しています。"},
        {0, "00", "00", "01～99を入力してください。･･･Code"},
        {0, "7", "07", ""},
        // As a paste leaves the box: whole, refused by the check rather than cut to two digits.
        {0, "123", "123", "01～99を入力してください。･･･Code"},
        {0, "1a", "1a", "01～99を入力してください。･･･Code"},
        {1, "", "", "未入力は許されません。･･･血液型"},
        {1, "ＡＢ型ＡＢ型ＡＢ型ＡＢ型", "ＡＢ型ＡＢ型ＡＢ型ＡＢ型", "項目の長さ(24)が制限(20)を越えています。 ･･･血液型"},
    };
    // Each case starts a new record and cancels it, so that no entry carries over to the next. A
    // single digit is completed before it is tested: 3 becomes 03 and collides with the existing
    // 03, while 7 becomes 07 and passes. The long name has 12 full-width characters, 24 bytes
    // against a limit of 20.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        messages.clear();
        screen.cmdAdd_Click();
        QLineEdit* field = box(&screen, c.box);
        field->setFocus();
        field->setText(u(c.text));
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_EQ(field->text(), u(c.shown));
        // The whole list is compared, so an accepted entry must show nothing and a refused one
        // exactly one message.
        EXPECT_EQ(messages.texts(), *c.message ? QStringList{u(c.message)} : QStringList());
        screen.cmdCancel_Click();
    }
    screen.cmdAdd_Click();
    box(&screen, 0)->setFocus();
    // Typed keys are filtered one by one, unlike the texts set above: the a is dropped, and the 3
    // comes when two digits are already in.
    QTest::keyClicks(box(&screen, 0), u("1a23"));  // typed: two digits and nothing else
    EXPECT_EQ(box(&screen, 0)->text(), u("12"));
    screen.cmdCancel_Click();
    // 更新 with the name empty: the required-field refusal of the editors, by the item's name.
    messages.clear();
    screen.cmdAdd_Click();
    // 08 is valid and free, so the empty name is what stops the update.
    box(&screen, 0)->setText(u("08"));
    pressUpdate(&screen);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, u("未入力は許されません。･･･血液型"));
    EXPECT_EQ(messages.last().title, u("入力エラー"));
    EXPECT_EQ(messages.last().icon, core::MsgIcon::Critical);
    EXPECT_TRUE(box(&screen, 1)->hasFocus());
    screen.cmdCancel_Click();
    EXPECT_EQ(column("SELECT Code FROM 自由マスタ2 ORDER BY Code"), (QStringList{u("01"), u("03")}));

    // 03 becomes 02 in the employee records, the retiree's included.
    messages.clear();
    screen.cmdLast_Click();
    screen.cmdEdit_Click();
    // The box is not left before the update, which therefore has to complete 2 to 02 itself.
    box(&screen, 0)->setText(u("2"));
    pressUpdate(&screen);
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u("|")).toStdString();
    EXPECT_EQ(box(&screen, 0)->text(), u("02"));
    EXPECT_EQ(column("SELECT 自由2 FROM 履歴書テーブル ORDER BY 社員Code"), (QStringList{u("01"), u("02")}));

    // A changed code takes its row to its place in the list at once.
    screen.cmdFirst_Click();  // 01
    screen.cmdEdit_Click();
    // 01 becomes 09 and now sorts after 02, so the record shown goes from position 1 to 2 and the
    // first row is 02.
    box(&screen, 0)->setText(u("9"));
    pressUpdate(&screen);
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u("|")).toStdString();
    EXPECT_EQ(box(&screen, 0)->text(), u("09"));
    EXPECT_EQ(child<QLabel>(&screen, u("lblStatus"))->text(), u("Record: 2"));
    screen.cmdFirst_Click();
    EXPECT_EQ(box(&screen, 0)->text(), u("02"));
}

TEST_F(MasterEditors, TheMasterMenuOffersTheItemsSetUpAndTheListOfAllMasters) {
    // The report opened from the menu prints this name in its Section2, which is compared at the
    // end.
    ui::setStatusPanel(ui::PanelCompanyName, u("テスト株式会社"));
    OpenedScreens opened;
    QStringList captions;
    opened.onOpen = [&captions](QDialog& screen) { captions << screen.windowTitle(); };
    masters::frmMenuMasta menu(nullptr, *cn);
    menu.show();
    EXPECT_EQ(menu.windowTitle(), u("マスタ管理メニュー"));
    EXPECT_EQ(menu.size(), QSize(518, 318));
    // Captions of the free items come from the names in 会社テーブル. SetUp names items 1 to 3; items 4
    // and 5 have no name, so their buttons show a default caption and are disabled.
    const struct {
        const char* button;
        const char* caption;
        bool enabled;
    } buttons[] = {{"Command1", "社員区分(&S)", true}, {"Command2", "通勤方法", true}, {"Command3", "血液型", true},
                   {"Command4", "勤務地", true},       {"Command5", "自由マスタ4", false}, {"Command6", "自由マスタ5", false},
                   {"Command7", "マスタ一覧(&L)", true}};
    for (const auto& b : buttons) {
        auto* button = child<QPushButton>(&menu, u(b.button));
        EXPECT_EQ(button->text(), u(b.caption)) << b.button;
        EXPECT_EQ(button->isEnabled(), b.enabled) << b.button;
    }
    click(&menu, u("Command1"));
    click(&menu, u("Command3"));
    EXPECT_EQ(opened.names(), (QStringList{u("frmMastaSyain"), u("frmMastaGiyuu2")}));
    EXPECT_EQ(captions, (QStringList{u("社員区分マスタ"), u("血液型")}));

    QString shownCompany;
    int pages = 0;
    // The handler fills the two variables during the click below. If the button brought up no
    // report, pages would stay 0 and the first expectation would fail.
    ui::ReportWindow::setShowHandler([&](const reports::ReportPreview& report) {
        const reports::RenderedReport rendered = report.render();
        pages = rendered.pageCount();
        shownCompany = rendered.pages.front().texts(u("Section2")).join(QString());
    });
    click(&menu, u("Command7"));
    EXPECT_GE(pages, 1);
    EXPECT_EQ(shownCompany, u("テスト株式会社"));
    click(&menu, u("Command8"));
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
