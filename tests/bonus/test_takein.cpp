/*
 * Runs the bonus take-in against a temporary company: the checks on typed dates, the saving of a
 * new base date, the take-in as a whole, deletion, and the message for the case where nobody is
 * found. The fixture seeds one employee and one base date that is already taken in. The tests then
 * call the functions and count table rows, since the rows left after a failure or a kill matter as
 * much as the return values.
 */
#include "bonus/run/PersonnelSnapshot.h"
#include "bonus/run/TakeIn.h"
#include "support/TestSupport.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using bonus::TakeInBox;
using testing_support::TempCompany;

namespace {

class TakeInTest : public ::testing::Test {
protected:
    void SetUp() override {
        cn = company.connect();
        // The hire date here and the transfer date below are both 2000-04-01, so a take-in dated
        // 1990-04-01 finds nobody.
        cn->exec("INSERT INTO 履歴書テーブル (社員Code, 氏名, フリガナ, 生年月日, 入社日, 退職フラグ) "
                 "VALUES ('000001', '甲', 'ｺｳ', '1980-01-01', '2000-04-01', 0)");
        cn->exec("INSERT INTO 異動テーブル (社員Code, 異動日, 所属大) VALUES ('000001', '2000-04-01', '01')");
        cn->exec("INSERT INTO Sデータ取込年月日運用 (基準日, 年齢算出年月日, 勤続年数算出年月日) "
                 "VALUES ('2023-12-10', '2023-12-10', '2023-12-10')");
        // Saving a new base date is expected to give that date one row in this table. S実行個人別計算
        // gets no seed row and so stays empty for the new date.
        cn->exec("INSERT INTO S配分基準対応社員 (社員Code, 配分区分, 配分基準, 基準日) VALUES ('000001', '01', '01', '2023-12-10')");
        // This date stands in the design table alone, so it draws the message about 賞与設計 and not
        // the one about a duplicate.
        cn->exec("INSERT INTO Sデータ取込年月日設計 (基準日) VALUES ('2024-03-31')");
    }
    int count(const QString& sql) { return cn->scalar(sql).toInt(); }

    // Declared before the connection, so it is destroyed after it and the files outlive their
    // user.
    TempCompany company;
    std::unique_ptr<db::CompanyConnection> cn;
};

TEST_F(TakeInTest, DateChecks) {
    // An empty message means the date is accepted. 2023/12/10 as base date shows what newEntry
    // changes: true gives the duplicate message, false gives none. 2000/2/30 has the right form
    // but is no calendar day, even in a leap year.
    struct Case {
        TakeInBox box;
        const char* text;
        bool newEntry;
        const char* message;
    } cases[] = {
        {TakeInBox::BaseDate, "", true, "未入力は許されません。･･･基準日"},
        {TakeInBox::AgeCalcDate, " ", true, "未入力は許されません。･･･年齢算出年月日"},
        {TakeInBox::ServiceCalcDate, "2000/2/30", true, "日付の入力が正しくありません。･･･勤続年数算出年月日"},
        {TakeInBox::BaseDate, "2023/12/10", true, "基準日が重複しています。"},
        {TakeInBox::BaseDate, "2024/3/31", true, "賞与設計に同じ基準日が存在します。"},
        {TakeInBox::AgeCalcDate, "2023/12/10", true, ""},  // only the base date is looked up
        {TakeInBox::BaseDate, "2023/12/10", false, ""},
        {TakeInBox::BaseDate, "2024/6/30", true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bonus::CheckTakeInDates(*cn, c.box, QString::fromUtf8(c.text), c.newEntry), QString::fromUtf8(c.message))
            << c.text;
}

TEST_F(TakeInTest, NewDateIsSavedWithItsRunRowsOrNotAtAll) {
    const QDate d(2024, 6, 30);
    bonus::BuildPersonnelSnapshot(*cn, d, d, d);
    ASSERT_TRUE(bonus::snapshotHasEmployees(*cn));
    bonus::saveNewBaseDate(*cn, {d, d, d, {}});
    EXPECT_EQ(count("SELECT count(*) FROM Sデータ取込年月日運用 WHERE 基準日 = '2024-06-30' AND COALESCE(賞与の内容, '') = ''"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM S実行個人別計算 WHERE 基準日 = '2024-06-30'"), 0);  // no earlier row there
    EXPECT_EQ(count("SELECT count(*) FROM S配分基準対応社員 WHERE 基準日 = '2024-06-30'"), 1);

    // A failure while the run rows are made takes the date row back too.
    const QDate e(2025, 6, 30);
    bonus::BuildPersonnelSnapshot(*cn, e, e, e);
    // The trigger is temporary, so it exists on this connection alone. RAISE(ABORT) undoes just
    // the failing statement and leaves the transaction open, so the date row disappears only if
    // saveNewBaseDate rolls back itself.
    cn->exec("CREATE TEMP TRIGGER fail BEFORE INSERT ON S配分基準対応社員 BEGIN SELECT RAISE(ABORT, 'boom'); END");
    EXPECT_THROW(bonus::saveNewBaseDate(*cn, {e, e, e, {}}), db::DbError);
    EXPECT_FALSE(cn->inTransaction());
    EXPECT_EQ(count("SELECT count(*) FROM Sデータ取込年月日運用 WHERE 基準日 = '2025-06-30'"), 0);

    // The same date twice is refused by the table itself as well.
    cn->exec("DROP TRIGGER fail");
    // The trigger is dropped first so that it cannot be what throws here.
    EXPECT_THROW(bonus::saveNewBaseDate(*cn, {d, d, d, {}}), db::DbError);
}

// The snapshot and the date row are one transaction: killed between them, the take-in leaves the
// previous snapshot and no date; completed, both; finding nobody, the snapshot and no date.
TEST_F(TakeInTest, ATakeInIsAllOrNothing) {
    const QDate before(2023, 12, 10), d(2024, 6, 30);
    bonus::BuildPersonnelSnapshot(*cn, before, before, before);
    // One string shows both who is in the snapshot and for which date: 000001 with 2024-06-30
    // gives 0000012024-06-30. With no rows group_concat is NULL and the text is empty, hence the
    // assertion below.
    const QString snapshot = "SELECT group_concat(社員Code || 年齢算出年月日) FROM IdoChuusyutsuNen";
    const QString previous = cn->scalar(snapshot).toString();
    ASSERT_FALSE(previous.isEmpty());
    cn.reset();  // no connection crosses the fork

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        db::CompanyConnection c;
        c.open(company.files());
        // SIGKILL cannot be caught, so no destructor and no rollback runs in the child. What keeps
        // the old state is SQLite's recovery when the parent opens the files again.
        bonus::takeInNewBaseDate(c, {d, d, d, {}}, [] { raise(SIGKILL); });
        // _exit skips the exit handlers copied from the parent, and the plain exit fails the
        // WIFSIGNALED check.
        _exit(1);  // not reached when the hook ran
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    cn = company.connect();
    EXPECT_EQ(cn->scalar(snapshot).toString(), previous);
    EXPECT_EQ(count("SELECT count(*) FROM Sデータ取込年月日運用 WHERE 基準日 = '2024-06-30'"), 0);

    EXPECT_TRUE(bonus::takeInNewBaseDate(*cn, {d, d, d, {}}));
    EXPECT_EQ(cn->scalar(snapshot).toString(), "0000012024-06-30");
    EXPECT_EQ(count("SELECT count(*) FROM Sデータ取込年月日運用 WHERE 基準日 = '2024-06-30'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM S配分基準対応社員 WHERE 基準日 = '2024-06-30'"), 1);

    const QDate early(1990, 4, 1);
    // Finding nobody returns false but still replaces the snapshot: the one of 2024-06-30 is gone
    // and an empty one remains.
    EXPECT_FALSE(bonus::takeInNewBaseDate(*cn, {early, early, early, {}}));
    EXPECT_FALSE(bonus::snapshotHasEmployees(*cn));
    EXPECT_EQ(count("SELECT count(*) FROM Sデータ取込年月日運用 WHERE 基準日 = '1990-04-01'"), 0);
    EXPECT_FALSE(cn->inTransaction());
}

TEST_F(TakeInTest, DeletionTakesTheDateAndItsRunDataOnlyWhenTheDateIsThere) {
    // This row carries the deleted date too, yet it must survive: the count below stays at 1.
    cn->exec("INSERT INTO Tanka_hasuu (単価, 端数処理, 基準日) VALUES ('0', '0', '2023-12-10')");
    EXPECT_FALSE(bonus::deleteBaseDate(*cn, QDate(2022, 1, 1)));
    EXPECT_TRUE(bonus::deleteBaseDate(*cn, QDate(2023, 12, 10)));
    EXPECT_EQ(count("SELECT count(*) FROM Sデータ取込年月日運用"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM S配分基準対応社員"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Tanka_hasuu"), 1);
    EXPECT_TRUE(bonus::listTakeInDates(*cn).isEmpty());
}

TEST(TakeInMessage, ElevenLines) {
    const QStringList lines = bonus::nobodyToTakeInMessage().split(QLatin1Char('\n'));
    // Eleven lines mean ten line breaks. The second line is a single space, not an empty string.
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[1], " ");
    EXPECT_EQ(lines[10], QStringLiteral("　いいえ → お問い合わせください"));
}

}  // namespace
