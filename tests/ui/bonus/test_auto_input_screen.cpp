/*
 * Checks the screen that fills coefficients and base amounts into the run tables: which choices it
 * refuses, what a run writes and when the list of the result is offered. A run needs a category, a
 * basis and a method; Command1 then announces the method, writes and reports the end. If a write
 * fails, the cancel message takes the place of the end message and the tables return to their
 * earlier state. Command4 prints the last committed run, and choosing a category or basis
 * withdraws it. The chosen method goes into the shared run variables, which a rollback does not
 * touch.
 */
#include "support/ui/ScreenSupport.h"
#include "bonus/AllocationFixture.h"
#include "ui/bonus/auto/frmSHaibunjikkouK.h"
#include "ui/bonus/picker/AllocationPicker.h"
#include "ui/common/Variables.h"
#include "ui/reports/ReportWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Category "1" with bases 一般職 (both calculated methods, two employees), 嘱託 (金一封 only, one
// employee) and 役員 (nobody on the base date). 一般職 takes its ages from S係数年齢2 for base
// amount A and a uniform base amount B under 総額配分.
class AutoInputScreen : public AllocationFixture {
protected:
    void SetUp() override {
        AllocationFixture::SetUp();
        ui::runVars().RunBaseDate = QStringLiteral("2024/6/30");
        const QDate base(2024, 6, 30);
        category("1", "夏季");
        basis("1", "1", "一般職", "TTFF");
        basis("1", "2", "嘱託", "FFTF");
        basis("1", "3", "役員", "TTTT");
        for (const char* code : {"000001", "000002"})
            member(code, "1", base);
        member("000003", "2", base);
        coefficient("1", "1", "2", "01", "2");
        // The one age with a coefficient is 40. 000001 is given that age and 000002 is 41, so the
        // 1.2 belongs to the first employee.
        cn->exec("INSERT INTO S係数年齢2 (配分区分, 配分基準, 年齢, 係数値) VALUES ('1', '1', 40, 1.2)");
        cn->exec("INSERT INTO S基礎額設定 (配分区分, 配分基準, 算定方式, 処理区分, 設定方法, 一律金額) "
                 "VALUES ('1', '1', '2', '2', '2', 30000)");
    }
    // Gives an employee everything a run reads: the assignment, a name, an age and a row in both
    // run tables.
    void member(const QString& code, const QString& basis, const QDate& base) {
        assigned(code, "1", basis, base);
        cn->exec("INSERT INTO 履歴書テーブル (社員Code, 氏名) VALUES (?, ?)", {code, "氏名" + code});
        cn->exec("INSERT INTO IdoChuusyutsuMax2 (社員Code, 年齢) VALUES (?, ?)", {code, code == "000001" ? 40 : 41});
        // The rows are made whatever the basis allows, so 000003 has a 総額配分 row that can show a
        // refused run left it alone. 基礎額Ｂ is not named and keeps the table's default.
        for (const char* table : {"S実行個人別計算", "S実行総額配分"})
            cn->exec(QStringLiteral("INSERT INTO %1 (社員Code, 配分区分, 配分基準, 基準日) VALUES (?, '1', ?, ?)")
                         .arg(QString::fromUtf8(table)),
                     {code, basis, base});
    }
    // The date is not part of the condition, which works because member() makes one row per
    // employee in this table.
    QVariant total(const QString& column, const QString& code) {
        return cn->scalar(QStringLiteral("SELECT %1 FROM S実行総額配分 WHERE 社員Code = ?").arg(column), {code});
    }
    // True when the button and its picture both show. A child counts as visible only while its
    // window is shown, so the screen must be shown before this is asked.
    bool listShown(QWidget* screen) {
        return child<QWidget>(screen, "Command4")->isVisible() && child<QWidget>(screen, "Image3")->isVisible();
    }

    ScriptedMessages messages;
};

TEST_F(AutoInputScreen, RefusesInOrderThenRunsTheChosenMethod) {
    bonus::frmSHaibunjikkouK screen;
    screen.show();
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("自動入力"));
    EXPECT_FALSE(listShown(&screen));
    // The screen has radio buttons for the two calculated methods and none for a third.
    EXPECT_EQ(screen.findChild<QRadioButton*>("Option1_2"), nullptr);

    click(&screen, "Command1");  // nothing chosen
    clickRow(&screen, "DataList1", 0);
    click(&screen, "Command1");
    // 役員 has every method switched on, so it is the lack of employees that gets this press
    // refused.
    clickRow(&screen, "DataList2", 2);  // 役員: nobody
    click(&screen, "Command1");
    clickRow(&screen, "DataList2", 1);  // 嘱託: no calculated method
    QLabel* status = child<QLabel>(&screen, "Label3");
    EXPECT_EQ(status->text(), QStringLiteral("自動入力はありません。"));
    EXPECT_EQ(status->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_FALSE(child<QWidget>(&screen, "Option1_0")->isVisible());
    click(&screen, "Command1");
    // 10000 is the value the row started with: the refused press wrote nothing.
    EXPECT_EQ(total("基礎額Ｂ", "000003").toInt(), 10000);
    EXPECT_FALSE(listShown(&screen));

    clickRow(&screen, "DataList2", 0);  // 一般職
    EXPECT_EQ(status->text(), QStringLiteral("算定方式を指定してください｡"));
    // The number in the option's name is one less than the method code, so Option1_1 sets code
    // "2".
    click(&screen, "Option1_1");
    click(&screen, "Command1");
    EXPECT_EQ(ui::runVars().CalcMethodCode, "2");
    EXPECT_EQ(ui::runVars().CalcMethodName, QStringLiteral("総額配分"));
    EXPECT_DOUBLE_EQ(total("年齢係数", "000001").toDouble(), 1.2);
    EXPECT_EQ(total("基礎額Ｂ", "000002").toInt(), 30000);
    // One row for each of the two employees of 一般職.
    EXPECT_EQ(count("S実行自動入力判定"), 2);
    EXPECT_TRUE(listShown(&screen));

    clickRow(&screen, "DataList2", 0);  // the basis chosen again
    EXPECT_FALSE(listShown(&screen));
    click(&screen, "Command1");
    clickRow(&screen, "DataList1", 0);  // a category
    EXPECT_FALSE(listShown(&screen));

    // Four refused presses give one message each and two runs give two each, so 4 + 2 × 2 = 8, in
    // the order of the presses.
    const char* const expected[][2] = {
        {"配分区分を指定してください。", "配分区分指定の確認"},
        {"配分基準を指定してください。", "配分基準指定の確認"},
        {"この処理は必要ありません。", "確認"},
        {"この処理は必要ありません。", "確認"},
        {"『総額配分』を指定します。", "算定方式指定の確認"},
        {"『総額配分』の処理を終了しました。", "処理終了の確認"},
        {"『個人別計算』を指定します。", "算定方式指定の確認"},  // the basis chosen again selects it
        {"『個人別計算』の処理を終了しました。", "処理終了の確認"},
    };
    // The count is asserted before the loop, because the loop indexes the messages by the length
    // of the table above.
    ASSERT_EQ(messages.messages().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(messages.messages()[i].text, QString::fromUtf8(expected[i][0])) << i;
        EXPECT_EQ(messages.messages()[i].title, QString::fromUtf8(expected[i][1])) << i;
    }
    EXPECT_EQ(messages.messages()[4].icon, core::MsgIcon::None);
    EXPECT_EQ(messages.messages()[5].icon, core::MsgIcon::None);
}

TEST_F(AutoInputScreen, AFailedRunIsCancelledWithoutTheCompletionMessage) {
    // This row stands for the result of an earlier run. A run replaces the contents of the table,
    // so finding 000777 again proves that the removal was undone too.
    cn->exec("INSERT INTO S実行自動入力判定 (社員Code) VALUES ('000777')");
    // The trigger lets 000001 through and stops at 000002, so the run can break off with part of
    // its work done.
    cn->exec("CREATE TRIGGER fail_second BEFORE INSERT ON S実行自動入力判定 WHEN NEW.社員Code = '000002' "
             "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    bonus::frmSHaibunjikkouK screen;
    screen.show();
    clickRow(&screen, "DataList1", 0);
    clickRow(&screen, "DataList2", 0);
    click(&screen, "Command1");  // 個人別計算
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages()[0].text, QStringLiteral("『個人別計算』を指定します。"));
    EXPECT_TRUE(messages.last().text.startsWith(QString::fromUtf8(core::kCancelledText)));
    EXPECT_EQ(messages.last().title, QStringLiteral("取消"));
    EXPECT_FALSE(listShown(&screen));
    EXPECT_FALSE(cn->inTransaction());
    EXPECT_EQ(cn->scalar("SELECT 社員Code FROM S実行自動入力判定").toString(), "000777");
    EXPECT_EQ(count("IdoChuusyutsuMax3"), 0);
    // The method stays chosen after the failure, since the variables are not part of the
    // transaction.
    EXPECT_EQ(ui::runVars().CalcMethodCode, "1");
}

TEST_F(AutoInputScreen, TheListIsHeadedByTheLastCommittedRun) {
    // These two settings give 個人別計算 the age and pay coefficients whose headings are checked below.
    coefficient("1", "1", "1", "01", "2");
    payCoefficient("1", "1", "2");
    std::vector<reports::RenderedReport> shown;
    // The handler receives the preview by reference, so it renders at once and keeps the finished
    // pages for later checks.
    ui::ReportWindow::setShowHandler([&shown](const reports::ReportPreview& report) { shown.push_back(report.render()); });
    // Reads from the latest list. back() needs at least one element, hence the size assertions
    // before its use.
    auto heading = [&shown](const char* section, const char* control) {
        return shown.back().pages.at(0).bandsOf(QString::fromLatin1(section)).at(0)->text(QString::fromLatin1(control));
    };
    bonus::frmSHaibunjikkouK screen;
    screen.show();
    clickRow(&screen, "DataList1", 0);
    clickRow(&screen, "DataList2", 0);
    click(&screen, "Command1");  // 個人別計算: the age and the pay coefficient
    click(&screen, "Command4");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(heading("Section4", "Label6"), QStringLiteral("◆夏季／一般職"));
    EXPECT_EQ(heading("Section2", "Label9"), QStringLiteral("年齢係数"));  // no name set: the column's
    EXPECT_EQ(heading("Section2", "Label23"), QStringLiteral("支給係数"));

    // A failed run of the other method leaves the list of the committed one.
    cn->exec("CREATE TRIGGER fail BEFORE INSERT ON S実行自動入力判定 BEGIN SELECT RAISE(ABORT, 'injected'); END");
    click(&screen, "Option1_1");
    click(&screen, "Command1");
    EXPECT_EQ(messages.last().title, QStringLiteral("取消"));
    // Unlike in the test before, a committed run exists here, so neither the change of option nor
    // the failed run takes the list away.
    ASSERT_TRUE(listShown(&screen));
    click(&screen, "Command4");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(heading("Section2", "Label9"), QStringLiteral("年齢係数"));
    EXPECT_EQ(heading("Section2", "Label23"), QStringLiteral("支給係数"));
    EXPECT_EQ(shown.back().pages.at(0).bandsOf("Section1").size(), 2u);

    cn->exec("DROP TRIGGER fail");
    // Without these rows the list has nothing to print: the button stays, but the press ends in a
    // message and the handler is not called a third time.
    cn->exec("DELETE FROM S実行自動入力判定");
    click(&screen, "Command4");
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(messages.last().text, QStringLiteral("データがありません。"));
    EXPECT_EQ(messages.last().title, QStringLiteral("データなし"));
    EXPECT_EQ(messages.last().icon, core::MsgIcon::Information);
}

}  // namespace
