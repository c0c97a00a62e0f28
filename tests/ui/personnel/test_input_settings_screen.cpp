/*
 * Drives the input settings screen against a company database and compares the stored row before
 * and after. The fixture prepares the row, and stored() packs it into one string with a character
 * per setting, so a test can name the whole expected row at once. Box positions and string
 * positions are the same numbers: box(2) belongs to the third character. Opening the screen
 * already writes to the table, so a string read before the screen is built differs from one read
 * after it. Questions and error reports are caught by ScriptedMessages, where the tests read them
 * back.
 */
#include "support/ui/ScreenSupport.h"
#include "db/CompanyConnection.h"
#include "personnel/InputSettings.h"
#include "ui/personnel/frmJinjiCheck.h"

#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace testing_support;
using personnel::frmJinjiCheck;
using personnel::InputSettings;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// Free item 3 not set up, the others named; 郵便番号 unused, 出身地 blank, the rest in use.
class SettingsScreen : public ::testing::Test {
protected:
    // 未設定 as a name is what marks a free item as not set up. The names become captions: 自由マスタ1
    // shows at position 10, 自由マスタ3 at 12 and 自由マスタ5 at 14.
    void SetUp() override {
        cn = company.connect();
        cn->exec(u("UPDATE 会社テーブル SET 自由マスタ1 = '通勤方法', 自由マスタ2 = '血液型', 自由マスタ3 = '未設定', "
                   "自由マスタ4 = '趣味', 自由マスタ5 = '資格手当'"));
        cn->exec(u("UPDATE 入力可・不可テーブル SET 郵便番号 = 0, 出身地 = NULL"));
    }
    // A blank setting becomes n, which keeps NULL apart from 0. The columns are read in the order
    // of InputSettings::columns(), so after SetUp the string is 1101111n and eighteen ones: the 0
    // at position 2 is 郵便番号, the n at 7 is 出身地.
    QString stored() {
        QStringList values;
        QSqlQuery q = cn->exec(u("SELECT %1 FROM 入力可・不可テーブル").arg(InputSettings::columns().join(u(","))));
        q.next();
        for (int i = 0; i < InputSettings::kItems; ++i)
            values << (q.value(i).isNull() ? u("n") : q.value(i).toString());
        return values.join(QString());
    }

    // Declared before the connection, so it is destroyed after it.
    TempCompany company;
    std::unique_ptr<db::CompanyConnection> cn;
    ScriptedMessages messages;
};

TEST_F(SettingsScreen, AFreeItemNotSetUpIsStoredFalseOnOpeningAndCannotBeTicked) {
    const QString before = stored();
    ASSERT_EQ(before, u("1101111n111111111111111111"));
    {
        frmJinjiCheck screen(nullptr, *cn);
        // Position 12, the free item not set up, went from 1 to 0; the blank at 7 was not turned
        // into 0.
        EXPECT_EQ(stored(), u("1101111n111101111111111111"));
        QCheckBox* third = screen.box(12);
        EXPECT_EQ(third->objectName(), u("Check1_12"));
        EXPECT_EQ(third->text(), u("未設定"));
        EXPECT_FALSE(third->isEnabled());
        EXPECT_FALSE(third->isChecked());
        EXPECT_EQ(screen.box(10)->text(), u("通勤方法"));
        EXPECT_TRUE(screen.box(10)->isEnabled());
        EXPECT_FALSE(screen.box(2)->isChecked());
        EXPECT_FALSE(screen.box(7)->isChecked());  // blank
        // This tick must be lost: after cancelling, position 2 is still 0, while the 0 written at
        // 12 on opening stays.
        screen.box(2)->setChecked(true);
        click(&screen, u("Command2"));  // キャンセル
        EXPECT_FALSE(screen.isVisible());
    }
    EXPECT_EQ(stored(), u("1101111n111101111111111111"));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(SettingsScreen, UpdateAsksAndSavesEveryTickOnlyOnYes) {
    frmJinjiCheck screen(nullptr, *cn);
    screen.show();
    // Read after the constructor, so the 0 at position 12 is already in it and No can be checked
    // against the row as opened.
    const QString opened = stored();
    screen.box(2)->setChecked(true);   // 郵便番号
    screen.box(25)->setChecked(false); // 取得年月日
    // Queued before the click, because the question is put and answered within it.
    messages.answer(core::MsgResult::No);
    click(&screen, u("Command1"));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, u("内容を変更します。\nよろしいですか。"));
    EXPECT_EQ(messages.last().title, u("更新の確認"));
    EXPECT_EQ(messages.last().icon, core::MsgIcon::Question);
    EXPECT_EQ(messages.last().buttons, core::MsgButtons::YesNo);
    EXPECT_EQ(stored(), opened);
    EXPECT_TRUE(screen.isVisible());
    EXPECT_TRUE(screen.box(2)->isChecked());

    messages.answer(core::MsgResult::Yes);
    click(&screen, u("Command1"));
    // The boxes changed are written; the blank one, never touched, stays blank.
    EXPECT_EQ(stored(), u("1111111n111101111111111110"));
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(screen.result(), QDialog::Accepted);
}

TEST_F(SettingsScreen, ABlankSettingTickedIsStoredTickedAndOneTickedAndClearedStaysBlank) {
    // Set before the screen is built, which reads the settings on opening.
    cn->exec(u("UPDATE 入力可・不可テーブル SET 住宅区分 = NULL"));
    frmJinjiCheck screen(nullptr, *cn);
    screen.show();
    screen.box(7)->setChecked(true);  // 出身地
    screen.box(8)->setChecked(true);  // 住宅区分, then cleared again
    // The box ends as it began, and the NULL is not replaced by 0: position 8 stays n, while 出身地
    // at 7 becomes 1.
    screen.box(8)->setChecked(false);
    click(&screen, u("Command1"));
    EXPECT_EQ(stored(), u("11011111n11101111111111111"));
}

TEST_F(SettingsScreen, AFailingSaveIsReportedAndTheScreenStaysWithItsTicks) {
    frmJinjiCheck screen(nullptr, *cn);
    screen.show();
    screen.box(2)->setChecked(true);
    // Created only now, since opening the screen updates the same table and would be refused too.
    // A TEMP trigger belongs to its connection, so it has to be made on the one the screen saves
    // through.
    cn->exec(u("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON 入力可・不可テーブル BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    click(&screen, u("Command1"));
    // The question comes first, then the report of the failure with the database's own text.
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_TRUE(messages.last().text.contains(u("disk full")));
    EXPECT_TRUE(screen.isVisible());
    EXPECT_TRUE(screen.box(2)->isChecked());
    EXPECT_EQ(cn->scalar(u("SELECT 郵便番号 FROM 入力可・不可テーブル")).toInt(), 0);

    // Without its row nothing is shown as settings and nothing can be saved over them.
    cn->exec(u("DROP TRIGGER refuse"));
    cn->exec(u("DELETE FROM 入力可・不可テーブル"));
    messages.clear();
    frmJinjiCheck empty(nullptr, *cn);
    EXPECT_EQ(messages.messages().size(), 1u);
    EXPECT_FALSE(child<QPushButton>(&empty, u("Command1"))->isEnabled());
}

TEST_F(SettingsScreen, BoxesStandInTheirFramesWithTheirCaptions) {
    frmJinjiCheck screen(nullptr, *cn);
    struct Box {
        int position;
        const char* name;
        const char* caption;
        const char* frame;
    } boxes[] = {
        {5, "Check1_5", "ｔｅｌ", "Frame1"},     {6, "Check1_6", "ｆａｘ", "Frame1"},
        {14, "Check1_14", "資格手当", "Frame1"}, {16, "Check1_16", "所属小", "Frame2"},
        {18, "Check1_21", "コメント", "Frame2"}, {20, "Check1_23", "氏名", "Frame3"},
        {25, "Check1_28", "取得年月日", "Frame4"},
    };
    for (const Box& b : boxes) {
        QCheckBox* box = screen.box(b.position);
        EXPECT_EQ(box->objectName(), u(b.name));
        EXPECT_EQ(box->text(), u(b.caption));
        EXPECT_EQ(box->parentWidget()->objectName(), u(b.frame));
    }
    // The numbers in the names skip 18 to 20, so from position 18 on the name is three ahead:
    // position 18 is Check1_21 and 25 is Check1_28.
    for (int missing : {18, 19, 20})
        EXPECT_EQ(screen.findChild<QCheckBox*>(QStringLiteral("Check1_%1").arg(missing)), nullptr);
    EXPECT_EQ(child<QPushButton>(&screen, u("Command3"))->text(), QString());  // the help picture
}

}  // namespace
