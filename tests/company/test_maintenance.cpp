/*
 * Runs backup, file check and compaction against a temporary company whose files on disk are then
 * broken, removed or filled on purpose. A helper writes a known number of rows into a table of one
 * database, and later row counts tell which state of the data a copy or a compacted file holds.
 * Folder listings taken before and after show whether an operation left something behind or
 * touched what it had to leave alone. Failures are expected as db::DbError from the backup and the
 * single-file calls, but as entries of the result from compacting a whole company.
 */
#include "company/Maintenance.h"
#include "db/CompanyConnection.h"
#include "db/FileMaintenance.h"
#include "company/Fixtures.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using testing_support::TempCompany;

namespace {

// Calls on the same file add up, because the table is made only when it is missing: 3 rows and
// then 2 leave 5. In a fresh table the ids run from 1, which the compaction test relies on when it
// deletes by id.
void addRows(const QString& file, int rows) {
    db::CompanyConnection c;
    c.openFile(file);
    c.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS 見本 (id INTEGER PRIMARY KEY, v TEXT)"));
    // One transaction around the inserts makes them a single commit; otherwise SQLite would commit
    // each row by itself, which is slow for 2000 rows.
    db::Transaction tx(c);
    QSqlQuery insert = c.prepare(QStringLiteral("INSERT INTO 見本 (v) VALUES (?)"));
    for (int i = 0; i < rows; ++i)
        db::CompanyConnection::run(insert, {QString(200, QLatin1Char('x'))});
    tx.commit();
}

// Reads through a connection of its own, so the count is what has been committed to the file.
int rowsIn(const QString& file) {
    db::CompanyConnection c;
    c.openFile(file);
    return c.scalar(QStringLiteral("SELECT count(*) FROM 見本")).toInt();
}

// Folders and hidden entries are listed too, so a left-over work folder would show. Sorting by
// name lets two listings be compared directly.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

}  // namespace

TEST(Backup, CopiesTheCompanyWhileItIsOpenAndChecksTheCopies) {
    // The memo must be in the copy although it is no database, while the two journal files beside
    // the bonus file must stay out of it.
    TempCompany company;
    addRows(company.files().bonus(), 50);
    writeFile(QDir(company.files().folderPath).filePath(QStringLiteral("メモ.txt")), "memo");
    writeFile(company.files().bonus() + QStringLiteral("-journal"), "stale journal");
    writeFile(company.files().bonus() + QStringLiteral("-mj0A1B2C9D3"), "stale super-journal");
    auto open = company.connect();  // the shared connection may still hold the files
    QTemporaryDir destination;

    const QString target = company::backupCompany(company.files(), destination.path(), false);
    EXPECT_EQ(target, QDir(destination.path()).filePath(QStringLiteral("テスト会社")));
    // The expected list is the source folder as it stands after the backup. removeAll does nothing
    // for an absent name, so it doesn't matter whether the stale journals are still in the source
    // by then.
    QStringList expected = entries(company.files().folderPath);
    expected.removeAll(QFileInfo(company.files().bonus()).fileName() + QStringLiteral("-journal"));
    expected.removeAll(QFileInfo(company.files().bonus()).fileName() + QStringLiteral("-mj0A1B2C9D3"));
    EXPECT_EQ(entries(target), expected);
    const db::CompanyFiles copy(target);
    for (db::CompanyFile file : db::CompanyFiles::allFiles())
        EXPECT_NO_THROW(db::checkDbFile(copy.path(file)));
    EXPECT_EQ(rowsIn(copy.bonus()), 50);
    EXPECT_EQ(entries(destination.path()), QStringList{QStringLiteral("テスト会社")});  // no work folder left
}

TEST(Backup, AnEarlierBackupIsReplacedOnlyWhenAskedAndOnlyByAGoodCopy) {
    TempCompany company;
    addRows(company.files().bonus(), 3);
    QTemporaryDir destination;
    const QString target = company::backupCompany(company.files(), destination.path(), false);
    // The source now has 5 rows and the backup 3, so the count in the target tells which copy is
    // there after each attempt.
    addRows(company.files().bonus(), 2);

    EXPECT_THROW(company::backupCompany(company.files(), destination.path(), false), db::DbError);
    EXPECT_EQ(rowsIn(db::CompanyFiles(target).bonus()), 3);

    // Replacing is allowed this time, so only the unreadable wage file can stop the backup. It
    // must fail before the earlier backup is touched: the old bonus copy keeps its 3 rows and the
    // old wage copy still passes the check.
    writeFile(company.files().wage(), QByteArray(8192, 'x'));  // not a database any more
    EXPECT_THROW(company::backupCompany(company.files(), destination.path(), true), db::DbError);
    EXPECT_EQ(rowsIn(db::CompanyFiles(target).bonus()), 3);
    EXPECT_NO_THROW(db::checkDbFile(db::CompanyFiles(target).wage()));
    EXPECT_EQ(entries(destination.path()), QStringList{QStringLiteral("テスト会社")});

    // A file that is absent, unlike a broken one, doesn't stop the backup. The new copy replaces
    // the old folder as a whole, so the wage file of the earlier backup must not survive in it.
    QFile::remove(company.files().wage());
    company::backupCompany(company.files(), destination.path(), true);
    EXPECT_EQ(rowsIn(db::CompanyFiles(target).bonus()), 5);
    EXPECT_FALSE(QFile::exists(db::CompanyFiles(target).wage()));
}

TEST(Backup, RefusesToWriteIntoTheCompanyItself) {
    TempCompany company;
    addRows(company.files().bonus(), 4);
    const QStringList before = entries(company.files().folderPath);
    // With the data folder as destination, the target would be the company's own folder; the other
    // two lie at or below it, the last one not existing yet. Replacing is allowed in each call, so
    // the refusal can't come from the rule about earlier backups.
    for (const QString& destination : {company.dataDir(), company.files().folderPath,
                                       QDir(company.files().folderPath).filePath(QStringLiteral("sub"))}) {
        SCOPED_TRACE(destination.toStdString());
        EXPECT_THROW(company::backupCompany(company.files(), destination, true), db::DbError);
        // An unchanged listing also proves that "sub" was not created before the refusal.
        EXPECT_EQ(entries(company.files().folderPath), before);
        EXPECT_EQ(rowsIn(company.files().bonus()), 4);
    }
}

TEST(Compaction, CompactsTheFilesThereAreAndNamesThoseThatFail) {
    TempCompany company;
    addRows(company.files().bonus(), 2000);
    {
        // The block ends this connection's life before the size is taken. By default SQLite keeps
        // the pages of deleted rows in the file, so 10 rows remain in a file grown for 2000.
        db::CompanyConnection c;
        c.openFile(company.files().bonus());
        c.exec(QStringLiteral("DELETE FROM 見本 WHERE id > 10"));
    }
    const qint64 before = QFileInfo(company.files().bonus()).size();
    // The missing file must appear neither among the compacted nor among the failures, while the
    // broken one is reported without stopping the others.
    QFile::remove(company.files().path(db::CompanyFile::Hydc));
    writeFile(company.files().path(db::CompanyFile::Comp), QByteArray(8192, 'x'));

    const company::CompactionResult result = company::compactCompany(company.files());
    // List equality includes the order, so the order in which the files are reported is fixed here
    // as well.
    EXPECT_EQ(result.compacted, (QStringList{QStringLiteral("テスト会社基本db.sqlite"), QStringLiteral("テスト会社賃金db.sqlite"),
                                             QStringLiteral("テスト会社評価db.sqlite"), QStringLiteral("テスト会社賞与db.sqlite")}));
    // An assertion that ends the test, since the next lines read the first entry.
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_EQ(result.failures[0].fileName, QStringLiteral("テスト会社Compdb.sqlite"));
    EXPECT_FALSE(result.failures[0].reason.isEmpty());
    EXPECT_LT(QFileInfo(company.files().bonus()).size(), before);
    EXPECT_EQ(rowsIn(company.files().bonus()), 10);
    EXPECT_FALSE(QFile::exists(company.files().path(db::CompanyFile::Hydc)));  // not made by compaction
}

// A broken file is named once, by the backup's message and by the compaction's list alike.
TEST(Maintenance, AFailureNamesItsFileOnce) {
    TempCompany company;
    writeFile(company.files().wage(), QByteArray(8192, 'x'));
    const QString name = QFileInfo(company.files().wage()).fileName();
    QTemporaryDir destination;
    // The same broken file is reached through the company backup, the check and the compaction of
    // one file. A layer that added the name again to a message already holding it would make the
    // count 2.
    for (const auto& fail : std::initializer_list<std::function<void()>>{
             [&] { company::backupCompany(company.files(), destination.path(), false); },
             [&] { db::checkDbFile(company.files().wage()); },
             [&] { db::CompactDbFile(company.files().wage()); }}) {
        try {
            fail();
            ADD_FAILURE() << "no failure";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.description().count(name), 1) << e.description().toStdString();
            EXPECT_EQ(e.fileName(), name);
        }
    }
    const company::CompactionResult result = company::compactCompany(company.files());
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_EQ(result.failures[0].fileName, name);
    // The entry carries the name in its own field, so the reason must leave it out, or a list
    // showing both would repeat it.
    EXPECT_FALSE(result.failures[0].reason.contains(name)) << result.failures[0].reason.toStdString();
}
