/*
 * Checks what db::createCompany() puts into a new company's files, and that a refused name or a
 * failure part-way leaves nothing behind. Each test works in a temporary folder of its own. The
 * failure cases list that folder with entries(), which includes hidden files, so a leftover of any
 * name shows up.
 */
#include "db/CompanyConnection.h"
#include "db/FileIdentity.h"
#include "tools/company/CompanyTool.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

TEST(CompanyTool, EachDatabaseFileCarriesTheIdentityOfItsKind) {
    QTemporaryDir data;
    const db::CompanyFiles files = db::createCompany(data.path(), u("見本"));
    for (db::CompanyFile kind : {db::CompanyFile::Personnel, db::CompanyFile::Wage, db::CompanyFile::Evaluation,
                                 db::CompanyFile::Bonus}) {
        db::CompanyConnection c;
        c.openFile(files.path(kind));
        // SQLite reports 0 for a file that was never marked, so an identity of 0 would let the
        // next check pass on an unmarked file.
        EXPECT_NE(db::applicationId(kind), 0);
        EXPECT_EQ(c.scalar(u("PRAGMA application_id")).toInt(), db::applicationId(kind));
        EXPECT_EQ(c.scalar(u("PRAGMA user_version")).toInt(), db::kFileFormat);
    }
    EXPECT_EQ(QFileInfo(files.path(db::CompanyFile::Hydc)).size(), 0);  // only ever compacted
}

// 76 kanji are the longest name: its files, journals and super-journal fit 255 bytes; one more
// does not. Nothing is made for a refused name.
TEST(CompanyTool, RefusesNamesThatCannotBeCompaniesAndLeavesNothing) {
    QTemporaryDir data;
    // A kanji takes three bytes in UTF-8: 76 make 228 and leave 27 of the 255 for what the file
    // names add, while 77 make 231 and leave 24.
    const QString longest(76, QChar(0x6F22));  // 漢
    const struct {
        QString name;
        const char* reason;
    } refused[] = {
        {longest + QChar(0x6F22), "長すぎます"},
        {QString(81, QChar(0x6F22)), "長すぎます"},
        {u(".隠し"), "先頭の「.」"},
        {u("."), "先頭の「.」"},
        {u("a/b"), "フォルダ区切り"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name.toStdString());
        try {
            db::createCompany(data.path(), c.name);
            ADD_FAILURE() << "made";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.description().contains(u(c.reason))) << e.description().toStdString();
        }
        EXPECT_TRUE(entries(data.path()).isEmpty());
    }

    // The longest name works, a transaction over two of its files (with a super-journal) too.
    const db::CompanyFiles files = db::createCompany(data.path(), longest);
    db::CompanyConnection c;
    c.open(files);
    db::Transaction tx(c);
    c.exec(u("INSERT INTO 役職マスタ (Code, 役職) VALUES ('1', '部長')"));
    c.exec(u("INSERT INTO Tanka_hasuu (単価, 端数処理, 基準日) VALUES ('0', '0', '2024-06-30')"));
    // SQLite makes the super-journal during the commit, not at the inserts, so a name too long for
    // it would fail only here.
    EXPECT_NO_THROW(tx.commit());
}

TEST(CompanyTool, AFailureRemovesWhatWasMade) {
    QTemporaryDir root;
    // Neither 新 nor Data exists yet, so an empty root afterwards shows that the parent folder was
    // removed as well.
    const QString data = QDir(root.path()).filePath(u("新/Data"));
    EXPECT_THROW(db::createCompany(data, u("見本"), [](const db::CompanyFiles&) { throw db::DbError(u("disk full")); }),
                 db::DbError);
    EXPECT_TRUE(entries(root.path()).isEmpty());

    // A Data folder that was there stays.
    QDir().mkpath(data);
    // The callback now throws another type, so the clean-up cannot depend on DbError, and the
    // caller must still receive the exception.
    EXPECT_THROW(db::createCompany(data, u("見本"), [](const db::CompanyFiles&) { throw std::runtime_error("boom"); }),
                 std::runtime_error);
    EXPECT_TRUE(QFileInfo(data).isDir());
    EXPECT_TRUE(entries(data).isEmpty());
}

}  // namespace
