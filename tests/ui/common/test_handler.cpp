/*
 * Checks how a failure inside a screen's handler or a database transaction reaches the user as a
 * message. runHandler returns false and shows the exception's text, or a message built by an
 * optional callback; runInTransaction commits when the work returns and otherwise rolls back
 * before it shows anything. The tests collect the messages with ScriptedMessages or a handler of
 * their own, and count rows of Tanka_hasuu to see what stayed in the file.
 */
#include "support/ui/ScreenSupport.h"

#include "core/Error.h"
#include "db/CompanyConnection.h"
#include "ui/common/Handler.h"
#include "ui/common/MessageBox.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

using testing_support::ScriptedMessages;
using testing_support::TempCompany;

namespace {

TEST(Handler, AFailureIsShownWithItsOwnDescription) {
    ScriptedMessages messages;
    QWidget screen;
    // Work that returns normally shows nothing: four calls are made here and three messages are
    // counted below.
    EXPECT_TRUE(ui::runHandler(&screen, [] {}));
    EXPECT_FALSE(ui::runHandler(&screen, [] { throw core::Error(QStringLiteral("日付ではありません。")); }));
    EXPECT_FALSE(ui::runHandler(&screen, [] { throw std::runtime_error("out of memory"); }));
    // The callback gets the exception's text and decides both text and title of the message.
    EXPECT_FALSE(ui::runHandler(
        &screen, [] { throw core::Error(QStringLiteral("壊れています。")); },
        [](const QString& d) { return core::Message{QStringLiteral("開けません。\n") + d, QStringLiteral("会社指定のエラー")}; }));
    ASSERT_EQ(messages.messages().size(), 3u);
    EXPECT_EQ(messages.messages()[0].text, QStringLiteral("日付ではありません。"));
    EXPECT_EQ(messages.messages()[1].text, QStringLiteral("out of memory"));
    EXPECT_EQ(messages.messages()[2].text, QStringLiteral("開けません。\n壊れています。"));
    EXPECT_EQ(messages.messages()[2].title, QStringLiteral("会社指定のエラー"));
}

// The message of a failed transaction comes after the rollback: while the user reads it, another
// program can write the file and the failed write is gone.
TEST(Handler, AFailedTransactionIsRolledBackBeforeItsMessage) {
    TempCompany company;
    auto cn = company.connect();
    // Both start values would fail the checks below, so a handler that never ran cannot pass.
    bool lockFreeDuringMessage = false;
    int rowsDuringMessage = -1;
    std::vector<core::Message> shown;
    ui::MessageBox::setHandler([&](const core::Message& m) {
        shown.push_back(m);
        db::CompanyConnection other;
        other.openFile(company.files().bonus());
        try {
            // SQLite allows one writer at a time, so this insert succeeds only after the failed
            // transaction has let go of the file. Its date, 2030-01-01, keeps the new row out of
            // the count for 2024-06-30.
            other.exec(QStringLiteral("INSERT INTO Tanka_hasuu (単価, 端数処理, 基準日) VALUES ('0', '0', '2030-01-01')"));
            lockFreeDuringMessage = true;
        } catch (const db::DbError&) {
        }
        // SQLite hides uncommitted rows from other connections, so a zero alone would also fit an
        // open transaction; together with the insert above it shows that the rollback is done.
        rowsDuringMessage = other.scalar(QStringLiteral("SELECT count(*) FROM Tanka_hasuu WHERE 基準日 = '2024-06-30'")).toInt();
        return core::MsgResult::Ok;
    });
    QWidget screen;
    const bool committed = ui::runInTransaction(&screen, *cn, [](db::CompanyConnection& c) {
        c.exec(QStringLiteral("INSERT INTO Tanka_hasuu (単価, 端数処理, 基準日) VALUES ('0', '0', '2024-06-30')"));
        // Thrown after the insert, so that there is a row to roll back.
        throw db::DbError(QStringLiteral("disk I/O error"));
    });
    EXPECT_FALSE(committed);
    EXPECT_TRUE(lockFreeDuringMessage);
    EXPECT_EQ(rowsDuringMessage, 0);
    EXPECT_EQ(cn->transactionLevel(), 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith(QString::fromUtf8(core::kCancelledText)));
    EXPECT_EQ(shown[0].title, QString::fromUtf8(core::kCancelledTitle));

    // Committed when the work returns; a transaction that cannot begin says why in its own words.
    EXPECT_TRUE(ui::runInTransaction(&screen, *cn, [](db::CompanyConnection& c) {
        c.exec(QStringLiteral("INSERT INTO Tanka_hasuu (単価, 端数処理, 基準日) VALUES ('1', '1', '2024-12-10')"));
    }));
    EXPECT_EQ(cn->scalar(QStringLiteral("SELECT count(*) FROM Tanka_hasuu WHERE 基準日 = '2024-12-10'")).toInt(), 1);
    // With the connection closed the transaction cannot begin. The second message comes from here,
    // as the committed transaction before it showed none.
    cn->close();
    EXPECT_FALSE(ui::runInTransaction(&screen, *cn, [](db::CompanyConnection&) {}));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[1].text, QString::fromUtf8(core::kCancelledText));
}

// A full disk (the bonus file may not grow): the cancellation line, then what went wrong.
TEST(Handler, AFailedTransactionSaysWhyOnItsSecondLine) {
    TempCompany company;
    auto cn = company.connect();
    // The page limit is set to the present page count, so SQLite can fill free space in the file
    // but not add a page.
    cn->exec(QStringLiteral("PRAGMA main.max_page_count = %1").arg(cn->scalar(QStringLiteral("PRAGMA main.page_count")).toInt()));
    ScriptedMessages messages;
    QWidget screen;
    EXPECT_FALSE(ui::runInTransaction(&screen, *cn, [](db::CompanyConnection& c) {
        QSqlQuery insert = c.prepare(QStringLiteral("INSERT INTO Tanka_hasuu (単価, 端数処理, 基準日) VALUES (?, '0', '2024-06-30')"));
        // 1000 rows of 500 characters are about 500,000 characters. The first rows may still fit,
        // so the failure can come with part of the work already written.
        for (int i = 0; i < 1000; ++i)
            db::CompanyConnection::run(insert, {QString(500, QLatin1Char('x'))});
    }));
    ASSERT_EQ(messages.messages().size(), 1u);
    const QStringList lines = messages.last().text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QString::fromUtf8(core::kCancelledText));
    EXPECT_EQ(lines[1], QStringLiteral("database or disk is full"));
    // The rows that did fit are gone as well.
    EXPECT_EQ(cn->scalar(QStringLiteral("SELECT count(*) FROM Tanka_hasuu")).toInt(), 0);
}

}  // namespace
