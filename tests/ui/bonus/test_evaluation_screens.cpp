/*
 * Drives the chooser that takes dated evaluation results into the run tables, and the page on
 * which the grades are then completed by hand. The settings of the basis decide which methods need
 * grades, and with them which tables are written. The chooser starts a transaction, writes the
 * grades of the chosen date, reports the number of people per method and opens the page while that
 * transaction is still open; it commits when the page returns. The page's own update is nested in
 * it, so its failure leaves the grades taken in untouched. Settings and results must be in place
 * before a screen is built.
 */
#include "perperson_screen_fixture.h"

#include "ui/bonus/input/PerPersonInputPage.h"
#include "ui/bonus/input/frmSJikkou04.h"
#include "ui/bonus/input/frmSJikkou04Sub.h"
#include "ui/bonus/picker/AllocationPicker.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWheelEvent>

using namespace testing_support;

using core::MsgIcon;
using perperson_testing::kBasis;
using perperson_testing::kCategory;

namespace {

// Both filters named in the notice are checked in NoDateToTakeInAndNoTakeIn: a result on the base
// date itself and a result of class "03" offer no date.
const char* const kDateNotice = "配分実行基準日の前日までに確定したデータを表示します。\n※ただし、昇給の評価結果は表示しません";

// The run of the screen fixture (000001, 000002, 000004 on the roster; 000003 with run rows only)
// with a basis of both methods whose pay coefficient goes by grade (scale "1") and whose
// evaluation coefficient of 総額配分 is filled automatically (scale "2", which the page offers).
class EvaluationScreens : public perperson_testing::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Each entry is scale and grade: scale "1" has S and A, scale "2" has A, B and C. As the
        // scales differ, the choices on the page reveal which one was used.
        for (const char* row : {"1|S", "1|A", "2|A", "2|B", "2|C"}) {
            const QStringList f = QString::fromUtf8(row).split(QLatin1Char('|'));
            cn->exec(QStringLiteral("INSERT INTO S評価2テーブル (評語タイプ, 評語) VALUES (?, ?)"), {f[0], f[1]});
        }
        // The two flags of 1 enable 個人別計算 and 総額配分 for this basis.
        cn->exec(QStringLiteral("INSERT INTO S配分基準 (Code, 配分区分, 配分基準, 個人別計算, 総額配分) VALUES (?, ?, '一般職', 1, 1)"),
                 {kBasis, kCategory});
    }
    // Kept apart from SetUp so that a test can run with no setting that needs grades, or with one
    // of the two. 設定方法 '3' makes the pay coefficient depend on grades. The coefficient "04" of
    // method "2" with input kind "2" does the same for 総額配分, and takes its scale from S係数評価段階設定.
    void needGrades() {
        cn->exec(QStringLiteral("INSERT INTO S支給係数設定 (配分区分, 配分基準, 設定方法, 評語タイプ) VALUES (?, ?, '3', '1')"),
                 {kCategory, kBasis});
        cn->exec(QStringLiteral("INSERT INTO S係数設定 (配分区分Code, 配分基準Code, 設定名称, 算定方式, 入力区分Code) "
                                "VALUES (?, ?, '04', '2', '2')"),
                 {kCategory, kBasis});
        cn->exec(QStringLiteral("INSERT INTO S係数評価段階設定 (配分区分, 配分基準, 評語タイプ) VALUES (?, ?, '2')"),
                 {kCategory, kBasis});
    }
    // Class "03" stands for pay-rise results. They offer no date of their own, but are taken in
    // when another result offers the same date.
    void result(const char* code, const char* date, const char* grade, const char* kindCode = "01") {
        cn->exec(QStringLiteral("INSERT INTO Ｈ評価実績 (社員Code, 基準日, 分類Code, 評価) VALUES (?, ?, ?, ?)"),
                 {code, date, kindCode, grade});
    }
    QString grade(const char* table, const char* code) {
        // A null becomes an empty string, so "" in the expectations means that no grade is stored.
        return runValue(QString::fromUtf8(table), QStringLiteral("評価"), QString::fromUtf8(code)).toString();
    }
    // 取り込む, then the date of the given row.
    void chooseDate(bonus::frmSJikkou04Sub& chooser, int row) {
        // The date list is hidden until this option is clicked. The click also raises the date
        // notice, so a test that compares all messages has to clear them or skip the first.
        click(&chooser, "Option1_0");
        clickRow(&chooser, "DataList1", row);
    }
    // The texts come in row order, here 000001, 000002, 000004; an employee without a grade gives
    // an empty text.
    static QStringList comboTexts(const bonus::PerPersonScreen& s) {
        QStringList texts;
        for (int k = 0; k < s.page()->rowCount(); ++k)
            texts << s.page()->text(k);
        return texts;
    }
};

TEST_F(EvaluationScreens, ChooserWithoutSettingsThatNeedGrades) {
    // 設定方法 '2' needs no grades even though a scale is entered beside it, so it is the method that
    // decides, not the scale.
    cn->exec(QStringLiteral("INSERT INTO S支給係数設定 (配分区分, 配分基準, 設定方法, 評語タイプ) VALUES (?, ?, '2', '1')"),
             {kCategory, kBasis});
    bonus::frmSJikkou04Sub chooser;
    // isVisible() is true only within a window that is shown, so the chooser must be open before
    // the checks below.
    chooser.show();
    EXPECT_EQ(chooser.windowTitle(), "評価結果取込");
    EXPECT_EQ(chooser.heading()->text(), "夏季賞与／一般職");
    EXPECT_FALSE(chooser.choiceFrame()->isVisible());
    EXPECT_TRUE(chooser.noSettingLine()->isVisible());
    EXPECT_EQ(chooser.noSettingLine()->text(), "この処理を必要とする設定はありません");
    EXPECT_FALSE(chooser.nextButton()->isEnabled());
    EXPECT_FALSE(ui::runVars().NeedEvalPayCoefficient);
    EXPECT_TRUE(messages.messages().empty());
}

// 000003 has run rows, so the take-in writes it, though the page does not show it.
TEST_F(EvaluationScreens, TakeInThenThePageThenOneCommit) {
    needGrades();
    // The dates differ on purpose. With 2024-03-31 chosen, 000001, 000002 and 000003 have a grade,
    // while 000004 has one only for the earlier date and must stay blank.
    result("000004", "2023-12-31", "C");
    result("000001", "2024-03-31", "A");
    result("000002", "2024-03-31", "B");
    result("000003", "2024-03-31", "C");
    OpenedScreens opened;
    QStringList shown;
    QStringList offered;
    // The callback runs while the chooser is still inside its Command2 click. What is to happen on
    // the page, and what is to be read from it, therefore belongs in here.
    opened.onOpen = [&](QDialog& d) {
        auto& page = static_cast<bonus::frmSJikkou04&>(d);
        EXPECT_EQ(db::sharedConnection().transactionLevel(), 1);  // the take-in is not committed yet
        shown = comboTexts(page);
        for (int i = 0; i < page.page()->choiceBox(0)->count(); ++i)
            offered << page.page()->choiceBox(0)->itemText(i);
        // Row 2 is 000004, the one left blank by the take-in. Without this choice the update would
        // be refused for a missing entry.
        page.page()->choiceBox(2)->setCurrentText(QStringLiteral("B"));
        page.updateButton()->click();
        EXPECT_EQ(page.result(), QDialog::Accepted);
    };

    bonus::frmSJikkou04Sub chooser;
    chooser.show();
    // Option 1 is 取り込まない, so nothing is taken in unless the user asks for it.
    EXPECT_TRUE(chooser.option(1)->isChecked());
    EXPECT_FALSE(chooser.dateList()->isVisible());
    EXPECT_TRUE(chooser.needs().payCoefficient && chooser.needs().coefficientTotal);
    click(&chooser, "Option1_0");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QString::fromUtf8(kDateNotice));
    EXPECT_EQ(messages.last().title, "確認");
    EXPECT_EQ(messages.last().icon, MsgIcon::Information);
    ASSERT_TRUE(chooser.dateList()->isVisible());
    // Three results share 2024-03-31, so four results give two dates, in ascending order.
    ASSERT_EQ(chooser.dateList()->count(), 2);
    EXPECT_EQ(chooser.dateList()->item(1)->text(), "2024/3/31");
    EXPECT_EQ(chooser.dateList()->selectedText(), "2023/12/31");  // the earliest is chosen
    clickRow(&chooser, "DataList1", 1);

    click(&chooser, "Command2");
    // The first message is the date notice, hence mid(1). The count of three includes 000003, who
    // has run rows but is not on the page.
    EXPECT_EQ(messages.texts().mid(1),
              (QStringList{"個人別計算は該当者が3人います。", "総額配分は該当者が3人います。"}));
    EXPECT_EQ(messages.last().title, "確認");
    EXPECT_EQ(opened.names(), QStringList{"frmSJikkou04"});
    // The C of 2023-12-31 is not used for 000004, because only results of the chosen date count.
    // The choices offered are those of scale "2".
    EXPECT_EQ(shown, (QStringList{"A", "B", ""}));
    EXPECT_EQ(offered, (QStringList{"A", "B", "C"}));
    EXPECT_EQ(db::sharedConnection().transactionLevel(), 0);
    // 000003 has its grade from the take-in and 000004 from the page. Both are in both tables once
    // the chooser has committed.
    for (const char* table : {"S実行個人別計算", "S実行総額配分"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(grade(table, "000001"), "A");
        EXPECT_EQ(grade(table, "000003"), "C");
        EXPECT_EQ(grade(table, "000004"), "B");
    }
    EXPECT_TRUE(chooser.isVisible());  // back, as it was
    EXPECT_TRUE(chooser.option(0)->isChecked());
}

TEST_F(EvaluationScreens, CancelOnThePageClosesTheChooserAndKeepsTheTakeIn) {
    needGrades();
    result("000001", "2024-03-31", "A", "03");  // a pay-rise result of an offered date is taken in
    result("000002", "2024-03-31", "B");
    // The page is made to return kCancelled. That result closes the chooser as rejected, yet the
    // grades already taken in are committed, not rolled back.
    OpenedScreens opened(bonus::frmSJikkou04::kCancelled);
    bonus::frmSJikkou04Sub chooser;
    chooser.show();
    // The single date comes from the result of 000002, which is of class "01".
    chooseDate(chooser, 0);
    click(&chooser, "Command2");
    EXPECT_EQ(opened.names(), QStringList{"frmSJikkou04"});
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(chooser.result(), QDialog::Rejected);
    EXPECT_EQ(db::sharedConnection().transactionLevel(), 0);
    EXPECT_EQ(grade("S実行個人別計算", "000001"), "A");
    EXPECT_EQ(grade("S実行総額配分", "000002"), "B");
}

TEST_F(EvaluationScreens, NoDateToTakeInAndNoTakeIn) {
    needGrades();
    result("000001", "2024-06-30", "A");  // the base date itself is not offered
    result("000002", "2024-03-31", "B", "03");
    OpenedScreens opened;
    bonus::frmSJikkou04Sub chooser;
    chooser.show();
    click(&chooser, "Option1_0");
    EXPECT_EQ(chooser.dateList()->count(), 0);
    // With an empty list no date can be chosen, so the click ends at the message, before a
    // transaction is started or a page opened.
    click(&chooser, "Command2");
    EXPECT_EQ(messages.last().text, "評価結果の基準日を指定してください。");
    EXPECT_EQ(messages.last().title, "基準日指定の確認");
    EXPECT_EQ(messages.last().icon, MsgIcon::None);
    EXPECT_TRUE(opened.names().isEmpty());
    EXPECT_EQ(db::sharedConnection().transactionLevel(), 0);

    // 取り込まない: straight to the page, nothing said, nothing written.
    messages.clear();
    click(&chooser, "Option1_1");
    EXPECT_FALSE(chooser.dateList()->isVisible());
    click(&chooser, "Command2");
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(opened.names(), QStringList{"frmSJikkou04"});
    // The result of 000002 stays out of the run table because 取り込まない skips the take-in altogether.
    EXPECT_EQ(grade("S実行個人別計算", "000002"), "");
}

TEST_F(EvaluationScreens, MethodsThatDoNotNeedGradesAreNamed) {
    // Only the coefficient of 総額配分 is set to need grades; there is no pay coefficient setting.
    // 個人別計算 is therefore reported as not concerned, which differs from concerned but without a
    // match.
    cn->exec(QStringLiteral("INSERT INTO S係数設定 (配分区分Code, 配分基準Code, 設定名称, 算定方式, 入力区分Code) "
                            "VALUES (?, ?, '04', '2', '2')"),
             {kCategory, kBasis});
    cn->exec(QStringLiteral("INSERT INTO S係数評価段階設定 (配分区分, 配分基準, 評語タイプ) VALUES (?, ?, '2')"),
             {kCategory, kBasis});
    // The result still offers its date, so the take-in can run and find no one.
    result("000009", "2024-03-31", "A");  // no run row: nobody
    OpenedScreens opened;
    bonus::frmSJikkou04Sub chooser;
    chooser.show();
    chooseDate(chooser, 0);
    // Removes the date notice raised by chooseDate, so that the comparison below covers the
    // take-in's messages alone.
    messages.clear();
    click(&chooser, "Command2");
    EXPECT_EQ(messages.texts(), (QStringList{"個人別計算は処理の対象外です。", "総額配分は該当者はいません。"}));
    // The page opens even when no grade was taken in, so that grades can be entered by hand.
    EXPECT_EQ(opened.names(), QStringList{"frmSJikkou04"});
}

TEST_F(EvaluationScreens, FailedTakeInTakesEverythingBack) {
    needGrades();
    result("000001", "2024-03-31", "A");
    // Without a WHEN clause any grade written to S実行総額配分 fails, and so does the take-in itself.
    // The grade of 000001 must then be missing from S実行個人別計算 too, which needs a rollback of the
    // whole transaction, as ABORT undoes one statement.
    cn->exec(QStringLiteral("CREATE TRIGGER fail_grade BEFORE UPDATE OF 評価 ON S実行総額配分 "
                            "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    OpenedScreens opened;
    bonus::frmSJikkou04Sub chooser;
    chooser.show();
    chooseDate(chooser, 0);
    click(&chooser, "Command2");
    EXPECT_EQ(messages.last().text.section(QLatin1Char('\n'), 0, 0), QString::fromUtf8(core::kCancelledText));
    EXPECT_EQ(messages.last().title, QString::fromUtf8(core::kCancelledTitle));
    // After a failed take-in the page is not opened, and the chooser stays open for another try.
    EXPECT_TRUE(opened.names().isEmpty());
    EXPECT_EQ(db::sharedConnection().transactionLevel(), 0);
    EXPECT_EQ(grade("S実行個人別計算", "000001"), "");
    EXPECT_TRUE(chooser.isVisible());
}

// The page's 更新 fails: its own writes are undone, the take-in is committed when it returns.
TEST_F(EvaluationScreens, FailedUpdateOnThePageUndoesOnlyItsOwnWrites) {
    needGrades();
    result("000001", "2024-03-31", "A");
    result("000002", "2024-03-31", "B");
    // Limited to 000004, who has no result for the date. The take-in therefore passes, and the
    // trigger fires only when the page writes its third row.
    cn->exec(QStringLiteral("CREATE TRIGGER fail_page BEFORE UPDATE OF 評価 ON S実行総額配分 "
                            "WHEN NEW.社員Code = '000004' BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    OpenedScreens opened;
    opened.onOpen = [&](QDialog& d) {
        auto& page = static_cast<bonus::frmSJikkou04&>(d);
        page.page()->choiceBox(0)->setCurrentText(QStringLiteral("C"));
        page.page()->choiceBox(2)->setCurrentText(QStringLiteral("C"));
        page.updateButton()->click();
        EXPECT_NE(page.result(), QDialog::Accepted);
        // The page has undone its own part and left the chooser's transaction open, so the level
        // is 1 and not 0.
        EXPECT_EQ(db::sharedConnection().transactionLevel(), 1);
    };
    bonus::frmSJikkou04Sub chooser;
    chooser.show();
    chooseDate(chooser, 0);
    click(&chooser, "Command2");
    EXPECT_EQ(messages.last().text.section(QLatin1Char('\n'), 0, 0), QString::fromUtf8(core::kCancelledText));
    EXPECT_EQ(db::sharedConnection().transactionLevel(), 0);
    // 000001 is back to the A of the take-in, not the C chosen on the page. 000004 had no grade
    // before and has none again.
    EXPECT_EQ(grade("S実行個人別計算", "000001"), "A");
    EXPECT_EQ(grade("S実行総額配分", "000002"), "B");
    EXPECT_EQ(grade("S実行個人別計算", "000004"), "");
}

// The page on its own: the pay coefficient and the total's coefficient need grades, so its rows
// come from S実行個人別計算 and 更新 writes both tables, by employee. S実行総額配分 lacks 000002 and
// has 000005, who is not on the page; 000003 is on neither page.
TEST_F(EvaluationScreens, PageWritesEachGradeIntoItsOwnEmployeesRows) {
    needGrades();
    // The letters serve as markers. Q is outside scale "2", and Z in S実行総額配分 shows which rows were
    // left alone.
    cn->exec(QStringLiteral("UPDATE S実行個人別計算 SET 評価 = 'Q' WHERE 社員Code = '000002'"));
    cn->exec(QStringLiteral("UPDATE S実行個人別計算 SET 評価 = 'A' WHERE 社員Code = '000004'"));
    cn->exec(QStringLiteral("UPDATE S実行総額配分 SET 評価 = 'Z'"));
    cn->exec(QStringLiteral("DELETE FROM S実行総額配分 WHERE 社員Code = '000002'"));
    runRows("000005");
    // The general update to 'Z' ran before this row existed, so the new row is marked separately.
    cn->exec(QStringLiteral("UPDATE S実行総額配分 SET 評価 = 'Z' WHERE 社員Code = '000005'"));
    bonus::frmSJikkou04 page;
    showActive(page);
    EXPECT_EQ(page.windowTitle(), "評価結果の入力");
    EXPECT_EQ(child<QLabel>(&page, "Label99_3")->text(), "評価");
    EXPECT_FALSE(child<QLabel>(&page, "Label5")->isVisible());
    EXPECT_EQ(page.page()->heading()->text(), "夏季賞与／一般職  3人");
    EXPECT_EQ(comboTexts(page), (QStringList{"", "Q", "A"}));  // Q is kept though scale "2" lacks it
    // 000002 has four choices, A, B and C and its own Q, while a row whose grade is blank or in
    // the scale has three. Without the extra entry the box could not show the stored grade, and an
    // update would lose it.
    EXPECT_EQ(page.page()->choiceBox(1)->count(), 4);
    EXPECT_EQ(page.page()->choiceBox(0)->count(), 3);
    EXPECT_TRUE(ui::runVars().NeedEvalPayCoefficient && ui::runVars().NeedEvalCoefficientTotal);

    // Row 0 is still blank, so the update is refused and the focus goes to that row.
    page.updateButton()->click();
    EXPECT_EQ(messages.last().text, "未入力ヶ所があります");
    EXPECT_EQ(messages.last().title, "未入力");
    EXPECT_EQ(QApplication::focusWidget(), page.page()->field(0));
    EXPECT_EQ(grade("S実行個人別計算", "000004"), "A");

    page.page()->choiceBox(0)->setCurrentText(QStringLiteral("C"));
    page.updateButton()->click();
    EXPECT_EQ(page.result(), QDialog::Accepted);
    // Each grade follows its employee: C for 000001 and A for 000004 reach both tables. 000003 and
    // 000005 have no row on the page, so they keep the Z in S実行総額配分.
    EXPECT_EQ(grade("S実行個人別計算", "000001"), "C");
    EXPECT_EQ(grade("S実行個人別計算", "000002"), "Q");
    EXPECT_EQ(grade("S実行個人別計算", "000003"), "");
    EXPECT_EQ(grade("S実行総額配分", "000001"), "C");
    EXPECT_EQ(grade("S実行総額配分", "000003"), "Z");
    EXPECT_EQ(grade("S実行総額配分", "000004"), "A");
    EXPECT_EQ(grade("S実行総額配分", "000005"), "Z");

    // キャンセル closes with the result that closes the take-in; the close box only the page.
    bonus::frmSJikkou04 again;
    again.show();
    again.cancelButton()->click();
    // A closed QDialog ends as Rejected, so kCancelled has to be a different value for the chooser
    // to tell the two apart.
    EXPECT_EQ(again.result(), bonus::frmSJikkou04::kCancelled);
    bonus::frmSJikkou04 closed;
    closed.show();
    closed.close();
    EXPECT_EQ(closed.result(), QDialog::Rejected);
}

TEST_F(EvaluationScreens, GradeBoxesMoveOnWithEnterAndLeaveTheWheelToThePage) {
    needGrades();
    // Adds eleven employees, 000005 to 000015, with the number padded to six digits.
    for (int i = 5; i < 16; ++i)
        member(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("社員%1").arg(i));
    // B is the middle grade of scale "2". A box that reacted to the wheel would move on to C, so
    // an unchanged B is real evidence; with the last grade it would prove nothing.
    cn->exec(QStringLiteral("UPDATE S実行個人別計算 SET 評価 = 'B'"));
    bonus::frmSJikkou04 page;
    showActive(page);
    QComboBox* first = page.page()->choiceBox(0);
    first->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), page.page()->field(1));

    QComboBox* third = page.page()->choiceBox(2);
    // One wheel step downwards over the third box, as the negative vertical delta means scrolling
    // towards the user.
    QWheelEvent down(QPointF(4, 4), third->mapToGlobal(QPointF(4, 4)), {}, QPoint(0, -QWheelEvent::DefaultDeltasPerStep),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // The box ignores it, so that the window system hands it on to the page, which scrolls.
    QApplication::sendEvent(third, &down);
    EXPECT_FALSE(down.isAccepted());
    EXPECT_EQ(third->currentText(), "B");
}

}  // namespace
