/*
 * Exercises the SQLite connection that works on a company's separate files as one database. The
 * fixture writes three files with openFile and exec; its tests then open the set through one
 * CompanyConnection and look at the result from that connection, or from a second one when
 * durability matters. Covered are absent or damaged files, nested transactions and the guard
 * object, bound values, and the rules for file and folder names.
 */
#include "db/CompanyConnection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using db::CompanyConnection;
using db::CompanyFile;
using db::CompanyFiles;

namespace {

// A company folder with one table in each of the bonus, personnel and wage files.
class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("社")));
        files = std::make_unique<CompanyFiles>(dir.filePath(QStringLiteral("社")));
        make(CompanyFile::Bonus, QStringLiteral("CREATE TABLE 賞与T (v INTEGER)"));
        make(CompanyFile::Personnel, QStringLiteral("CREATE TABLE 人事T (v INTEGER)"));
        make(CompanyFile::Wage, QStringLiteral("CREATE TABLE C賃金T (v INTEGER)"));
    }
    void make(CompanyFile file, const QString& ddl) {
        CompanyConnection c;
        // The folder is new, so openFile has to create the file. The connection ends with this
        // function, before a test opens the whole set.
        c.openFile(files->path(file));
        c.exec(ddl);
    }
    int count(CompanyConnection& c, const QString& table) {
        return c.scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }
    // What another connection, opened afresh, sees of a file: only what is durable.
    int durableCount(CompanyFile file, const QString& table) {
        CompanyConnection other;
        other.openFile(files->path(file));
        return count(other, table);
    }

    QTemporaryDir dir;
    std::unique_ptr<CompanyFiles> files;
};

TEST_F(ConnectionTest, AttachedTablesAreReachedByPlainName) {
    CompanyConnection c;
    c.open(*files);
    c.exec(QStringLiteral("INSERT INTO 人事T (v) VALUES (?)"), {1});
    c.exec(QStringLiteral("INSERT INTO C賃金T (v) VALUES (?)"), {2});
    EXPECT_EQ(count(c, QStringLiteral("人事T")), 1);
    EXPECT_EQ(count(c, QStringLiteral("C賃金T")), 1);
    EXPECT_TRUE(c.hasWageFile());
    EXPECT_FALSE(c.hasEvaluationFile());
    EXPECT_TRUE(c.tableExists(QStringLiteral("人事T")));
    EXPECT_FALSE(c.tableExists(QStringLiteral("無いT")));
    EXPECT_EQ(durableCount(CompanyFile::Personnel, QStringLiteral("人事T")), 1);
}

TEST_F(ConnectionTest, MissingWageFileIsAllowedButMissingPersonnelFileIsNot) {
    QFile::remove(files->wage());
    CompanyConnection c;
    c.open(*files);
    EXPECT_FALSE(c.hasWageFile());
    c.close();
    QFile::remove(files->personnel());
    EXPECT_THROW(c.open(*files), db::DbError);
    // A failed open must leave no half-open connection behind, though the bonus file is there.
    EXPECT_FALSE(c.isOpen());
}

TEST_F(ConnectionTest, FileThatIsNotADatabaseIsRefused) {
    QFile f(files->personnel());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A SQLite file starts with a fixed header text, which these 4096 bytes lack. The error has to
    // come out of open itself and not from a later query.
    f.write(QByteArray(4096, 'x'));
    f.close();
    CompanyConnection c;
    EXPECT_THROW(c.open(*files), db::DbError);
    EXPECT_FALSE(c.isOpen());
}

TEST_F(ConnectionTest, NestedTransactionsAcrossAttachedFiles) {
    CompanyConnection c;
    c.open(*files);
    // SQLite refuses a BEGIN inside a transaction, so the connection keeps its own level: 1 here,
    // 2 in each inner block, and back to 1 when that block ends.
    c.BeginTrans();
    c.exec(QStringLiteral("INSERT INTO 賞与T (v) VALUES (1)"));
    c.exec(QStringLiteral("INSERT INTO 人事T (v) VALUES (1)"));

    c.BeginTrans();  // inner, rolled back: only its own rows go
    c.exec(QStringLiteral("INSERT INTO 賞与T (v) VALUES (2)"));
    c.exec(QStringLiteral("INSERT INTO 人事T (v) VALUES (2)"));
    c.RollbackTrans();
    EXPECT_EQ(count(c, QStringLiteral("賞与T")), 1);
    EXPECT_EQ(count(c, QStringLiteral("人事T")), 1);

    c.BeginTrans();  // inner, committed: handed to the outer transaction, not yet durable
    c.exec(QStringLiteral("INSERT INTO C賃金T (v) VALUES (3)"));
    c.CommitTrans();
    EXPECT_EQ(c.transactionLevel(), 1);
    EXPECT_EQ(count(c, QStringLiteral("C賃金T")), 1);
    c.CommitTrans();

    EXPECT_EQ(durableCount(CompanyFile::Bonus, QStringLiteral("賞与T")), 1);
    EXPECT_EQ(durableCount(CompanyFile::Personnel, QStringLiteral("人事T")), 1);
    EXPECT_EQ(durableCount(CompanyFile::Wage, QStringLiteral("C賃金T")), 1);
}

TEST_F(ConnectionTest, OuterRollbackUndoesInnerCommits) {
    CompanyConnection c;
    c.open(*files);
    c.BeginTrans();
    c.exec(QStringLiteral("INSERT INTO 人事T (v) VALUES (1)"));
    c.BeginTrans();
    c.exec(QStringLiteral("INSERT INTO 賞与T (v) VALUES (1)"));
    c.CommitTrans();
    // The inner commit just lowered the level, so this rollback still takes the 賞与T row along with
    // the 人事T row.
    c.RollbackTrans();
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(count(c, QStringLiteral("人事T")), 0);
    EXPECT_EQ(count(c, QStringLiteral("賞与T")), 0);
}

TEST_F(ConnectionTest, ErrorsCarryTheDatabaseText) {
    CompanyConnection c;
    c.open(*files);
    try {
        c.exec(QStringLiteral("SELECT * FROM 無いテーブル"));
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("no such table"))) << e.what();
    }
    // No BeginTrans came before, and the failed query opened no transaction, so there is nothing
    // to commit and the call throws.
    EXPECT_THROW(c.CommitTrans(), db::DbError);
}

TEST_F(ConnectionTest, GuardRollsBackUnlessCommitted) {
    CompanyConnection c;
    c.open(*files);
    try {
        db::Transaction tx(c);
        c.exec(QStringLiteral("INSERT INTO 賞与T (v) VALUES (1)"));
        // This table does not exist, so exec throws, commit is skipped and the destructor of tx
        // rolls back the first insert before the handler is entered.
        c.exec(QStringLiteral("INSERT INTO 無いT (v) VALUES (1)"));
        tx.commit();
    } catch (const db::DbError&) {
    }
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(count(c, QStringLiteral("賞与T")), 0);
    {
        // A second guard on the same connection starts from level 0 again; once committed, its
        // destructor must leave the row alone.
        db::Transaction tx(c);
        c.exec(QStringLiteral("INSERT INTO 賞与T (v) VALUES (1)"));
        tx.commit();
    }
    EXPECT_EQ(durableCount(CompanyFile::Bonus, QStringLiteral("賞与T")), 1);
}

TEST_F(ConnectionTest, ValuesAreBoundNeverPasted) {
    CompanyConnection c;
    c.open(*files);
    c.exec(QStringLiteral("CREATE TABLE t (s TEXT, d TEXT, b INTEGER)"));
    // Pasted into the statement, this text would close the quote and drop a table; bound, it is
    // stored and read back unchanged.
    const QString hostile = QStringLiteral("x'); DROP TABLE 賞与T; --");
    c.exec(QStringLiteral("INSERT INTO t (s, d, b) VALUES (?, ?, ?)"), {hostile, QDate(2024, 6, 30), true});
    QSqlQuery q = c.exec(QStringLiteral("SELECT s, d, b FROM t"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(db::fieldText(q, 0), hostile);
    EXPECT_EQ(db::fieldText(q, QStringLiteral("d")), QStringLiteral("2024-06-30"));
    EXPECT_TRUE(db::isTrue(db::field(q, 2)));
    // The query has columns 0 to 2. QSqlQuery::value would give an invalid QVariant for a wrong
    // index, whereas field throws, so a mistake cannot pass for NULL.
    EXPECT_THROW(db::field(q, 3), db::DbError);
    EXPECT_THROW(db::field(q, QStringLiteral("無い")), db::DbError);
    EXPECT_TRUE(c.tableExists(QStringLiteral("賞与T")));
}

TEST_F(ConnectionTest, NullDateIsBoundAsNull) {
    CompanyConnection c;
    c.open(*files);
    c.exec(QStringLiteral("CREATE TABLE t (d TEXT)"));
    c.exec(QStringLiteral("INSERT INTO t (d) VALUES (?)"), {QDate()});
    // The condition tells NULL from an empty string, which SQLite keeps apart.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM t WHERE d IS NULL")).toInt(), 1);
}

TEST(CompanyFilesTest, NamesAndUnsafeFolders) {
    const CompanyFiles f(QStringLiteral("/data/見本"));
    EXPECT_EQ(QFileInfo(f.bonus()).fileName(), QStringLiteral("見本賞与db.sqlite"));
    EXPECT_EQ(QFileInfo(f.path(CompanyFile::Hydc)).fileName(), QStringLiteral("見本Hydcdb.sqlite"));
    // Refused are the empty name, path separators, a leading dot and control characters, U+0085
    // included, as the name serves both as a folder and as the start of its file names.
    for (const char* bad : {"", "..", "a/b", "a\\b", "..x", ".", ".隠し", "a\tb", "見本\x7f", "見本\u0085"})
        EXPECT_FALSE(db::isSafeCompanyName(QString::fromUtf8(bad))) << bad;
    EXPECT_TRUE(db::isSafeCompanyName(QStringLiteral("見本株式会社")));
}

}  // namespace
