/*
 * Drives the screen that picks the calculation method for a check, using its lists and buttons
 * against a database filled by the fixture. SetUp stores the base date, four bases and the run
 * rows before a test builds its screen. One test reads which method buttons a basis shows; the
 * other follows the order the button demands, category, then basis, then somebody to calculate, on
 * to the confirmation and the workbook. Choices are read back from the shared run variables,
 * messages and opened workbooks from the two recording members.
 */
#include "support/ui/ScreenSupport.h"
#include "bonus/AllocationFixture.h"
#include "support/ExportSupport.h"
#include "ui/bonus/check/frmSJCheck.h"
#include "ui/bonus/picker/AllocationPicker.h"
#include "ui/common/Variables.h"

#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Category 1 賞与 with bases 一般職 (both methods), 総額 (総額配分 only), 一時金 (金一封 only) and
// 役員 (nobody on the base date), each with an employee of its own but 役員.
class CheckScreen : public AllocationFixture {
protected:
    void SetUp() override {
        AllocationFixture::SetUp();
        ui::runVars().RunBaseDate = QStringLiteral("2024/6/28");
        category("1", "賞与");
        basis("1", "1", "一般職", "TTFF");
        basis("1", "2", "総額", "FTFF");
        basis("1", "3", "一時金", "FFTF");
        basis("1", "4", "役員", "TTTT");
        for (const char* b : {"1", "2", "3"}) {
            const QString code = QStringLiteral("00000") + b;
            cn->exec("INSERT INTO 履歴書テーブル (社員Code, 氏名) VALUES (?, '山田')", {code});
            assigned(code, "1", b, QDate(2024, 6, 28));
            // Both run tables get the employee, so either method finds a row for the three staffed
            // bases and 役員 finds none.
            for (const char* table : {"S実行個人別計算", "S実行総額配分"})
                cn->exec(QStringLiteral("INSERT INTO %1 (社員Code, 配分区分, 配分基準, 基準日) VALUES (?, '1', ?, '2024-06-28')")
                             .arg(QString::fromUtf8(table)),
                         {code, b});
        }
    }
    // Gives one character per method button, in button order. Visibility is asked relative to the
    // screen, so the answer does not depend on the screen itself being shown; *T means both are
    // offered and the first is chosen.
    static QString options(QWidget* screen) {
        QString s;
        for (int m = 0; m < 2; ++m) {
            auto* option = child<QRadioButton>(screen, QStringLiteral("Option1_%1").arg(m));
            s += option->isVisibleTo(screen) ? (option->isChecked() ? '*' : 'T') : 'F';
        }
        return s;
    }

    CapturedExports exports;
    ScriptedMessages messages;
};

TEST_F(CheckScreen, OffersTheTwoCalculatedMethodsTheBasisUses) {
    bonus::frmSJCheck screen;
    screen.show();
    EXPECT_EQ(screen.windowTitle(), "算定方式指定");
    EXPECT_EQ(child<QPushButton>(&screen, "Command1")->text(), "Excelにデータを送る");
    EXPECT_EQ(screen.findChild<QRadioButton*>("Option1_2"), nullptr);
    clickRow(&screen, "DataList1", 0);
    struct Case {
        int row;
        const char* options;  // '*' shown and chosen, 'T' shown, 'F' hidden
    };
    // The choice follows the basis: 一般職 starts on the first method, while 総額 hides it and so moves
    // the choice to the second.
    for (const Case& c : {Case{0, "*T"}, Case{1, "F*"}, Case{2, "FF"}, Case{3, "*T"}}) {
        clickRow(&screen, "DataList2", c.row);
        EXPECT_EQ(options(&screen), c.options) << c.row;
    }
    clickRow(&screen, "DataList2", 2);  // 金一封 only: the button passes its checks and does nothing
    click(&screen, "Command1");
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_TRUE(exports.opened().isEmpty());
    // Picking the row is enough to store the code: row 2 holds basis 3.
    EXPECT_EQ(ui::runVars().AllocBasisCode, "3");
}

TEST_F(CheckScreen, ConfirmsTheMethodThenWritesTheCheckAndStaysOpen) {
    bonus::frmSJCheck screen;
    screen.show();
    click(&screen, "Command1");
    clickRow(&screen, "DataList1", 0);
    click(&screen, "Command1");
    clickRow(&screen, "DataList2", 3);  // nobody on the base date
    click(&screen, "Command1");
    ASSERT_EQ(messages.texts(),
              (QStringList{"配分区分を指定してください。", "配分基準を指定してください。", "この処理は必要ありません。"}));
    EXPECT_EQ(messages.last().title, "確認");
    EXPECT_EQ(messages.last().icon, core::MsgIcon::Critical);
    EXPECT_TRUE(exports.opened().isEmpty());
    // None of the three refused presses may leave a method code behind.
    EXPECT_TRUE(ui::runVars().CalcMethodCode.isEmpty());

    struct Case {
        int basisRow;
        const char* option;  // clicked before the press, or nullptr
        const char* message;
        const char* code;
    };
    // A null option keeps the method the screen picks itself: code 1 where both are offered, code
    // 2 where 総額配分 stands alone.
    const Case cases[] = {{0, nullptr, "『個人別計算』を指定します。", "1"},
                          {0, "Option1_1", "『総額配分』を指定します。", "2"},
                          {1, nullptr, "『総額配分』を指定します。", "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        messages.clear();
        clickRow(&screen, "DataList2", c.basisRow);
        if (c.option)
            click(&screen, c.option);
        // Opened workbooks pile up over the cases, so the count is compared with the one just
        // before the press.
        const qsizetype before = exports.opened().size();
        click(&screen, "Command1");
        ASSERT_EQ(messages.texts(), QStringList{c.message});
        EXPECT_EQ(messages.last().title, "算定方式指定の確認");
        EXPECT_EQ(messages.last().icon, core::MsgIcon::None);
        EXPECT_EQ(ui::runVars().CalcMethodCode, c.code);
        EXPECT_EQ(ui::runVars().CalcMethodName, c.code == QString("1") ? "個人別計算" : "総額配分");
        EXPECT_EQ(exports.opened().size(), before + 1);
        EXPECT_TRUE(screen.isVisible());
    }

    // A failing check shows its description after the confirmation; no workbook.
    messages.clear();
    // The last case left 総額 with 総額配分 chosen, so the check needs the dropped table and fails once
    // the confirmation has been shown.
    cn->exec("DROP TABLE S実行総額配分");
    click(&screen, "Command1");
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_TRUE(messages.last().text.contains("S実行総額配分")) << messages.last().text.toStdString();
    EXPECT_EQ(exports.opened().size(), 3);
    // A failed check must leave no temporary table behind on the connection.
    EXPECT_EQ(cn->scalar("SELECT COUNT(*) FROM sqlite_temp_master").toInt(), 0);

    click(&screen, "Command2");
    EXPECT_FALSE(screen.isVisible());
    // Leaving by Command2 drops the basis but keeps the category.
    EXPECT_TRUE(ui::runVars().AllocBasisCode.isEmpty());
    EXPECT_EQ(ui::runVars().AllocCategoryCode, "1");
}

}  // namespace
