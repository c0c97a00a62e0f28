/*
 * Checks how selecting a company deals with files that are damaged, swapped, locked, read-only or
 * without an identity. The fixture first opens a good company on the shared connection. A refusal
 * test then prepares a second company, records its folder byte for byte, tries to select it, and
 * expects an error naming the file, an unchanged folder and the good company still open. The
 * record must be taken after the preparation and before the selection, or it would prove nothing.
 */
#include "company/CompanySelection.h"
#include "db/CompanyConnection.h"
#include "db/FileIdentity.h"
#include "company/Fixtures.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using testing_support::TempCompany;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// Every file of a folder with its bytes (journals too, so that a new one shows).
QMap<QString, QByteArray> contents(const QString& folder) {
    QMap<QString, QByteArray> all;
    // Folders are listed with a fixed placeholder, so one put in place of a database file is
    // compared too, though not what it holds.
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        QFile f(entry.filePath());
        all.insert(entry.fileName(), entry.isDir() ? QByteArray("<folder>") : (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray()));
    }
    return all;
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Works on a single file through a connection of its own, so the shared one keeps its company.
void exec(const QString& file, const QString& sql) {
    db::CompanyConnection c;
    c.openFile(file);
    c.exec(sql);
}

// Sets or clears the immutable flag, which stops even root from writing; false where the file
// system or the user cannot.
bool setImmutable(const QString& path, bool on) {
    // Reading access is enough for the flag calls, and it works for folders and for files whose
    // write permission is already gone.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // The flags are read first and only one bit is changed, so the file keeps its others.
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// Makes a file or folder read-only for this process until the object goes: no write permission,
// and immutable where write permission does not stop the process (root).
class ReadOnly {
public:
    // The old permissions are saved in the initializer, before the body changes them.
    explicit ReadOnly(const QString& path) : path_(path), permissions_(QFile::permissions(path)) {
        QFile::setPermissions(path, permissions_ & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup |
                                                     QFile::WriteOther));
        // Asked after the permissions are taken away: if the path is still writable, permissions
        // do not bind this process and the flag is needed.
        if (QFileInfo(path).isWritable())
            immutable_ = setImmutable(path, true);
    }
    ~ReadOnly() {
        // The flag must go first, because permissions of an immutable file cannot be changed.
        if (immutable_)
            setImmutable(path_, false);
        QFile::setPermissions(path_, permissions_);
    }
    // Neither means is certain to work, so a test asks this and skips itself when it is false.
    bool holds() const { return !QFileInfo(path_).isWritable(); }

private:
    QString path_;
    QFile::Permissions permissions_;
    bool immutable_ = false;
};

// The connection is shared by the whole process, so it is closed after each test. TearDown runs
// before the members are destroyed, so the good company's files are still there at that moment.
class SelectionFaults : public ::testing::Test {
protected:
    void SetUp() override {
        company::selectCompany(shared, good.dataDir(), good.files().folderName);
    }
    void TearDown() override { company::closeCompany(shared); }

    // The previous company is still the open one and answers.
    void expectThePreviousCompany() {
        ASSERT_TRUE(shared.isOpen());
        EXPECT_EQ(shared.files()->folderName, u("良い会社"));
        // Asks the database itself as well, since the stored folder name alone would not show that
        // its files still answer.
        EXPECT_EQ(shared.scalar(u("SELECT 会社名 FROM 会社テーブル")).toString(), u("良い会社"));
    }

    TempCompany good{0, u("良い会社")};
    db::CompanyConnection& shared = db::sharedConnection();
};

TEST_F(SelectionFaults, ABadFileIsRefusedByNameAndNothingIsWritten) {
    // The file name must match exactly, while the reason needs only to contain the given part.
    struct Case {
        const char* name;
        const char* file;    // the file the message names
        const char* reason;  // a part of the reason
        std::function<void(const db::CompanyFiles&)> breakIt;
    };
    // The noise is computed, so it is the same in each run: it starts with 13, then (7919 + 13) %
    // 251 = 151. SQLite's header would start with the letter S.
    QByteArray noise(4096, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    // The cases run from bytes that are no database, through cut files, to proper databases of the
    // wrong kind. With pages of 4096 bytes, 10000 bytes end 1808 into the third page, while 8192
    // end exactly after the second, so there only the missing pages can give the cut away.
    const Case cases[] = {
        {"empty bonus file", "壊れた会社賞与db.sqlite", "空のファイル",
         [](const db::CompanyFiles& f) { writeFile(f.bonus(), {}); }},
        {"random bytes", "壊れた会社賞与db.sqlite", "データベースのファイルではありません",
         [&](const db::CompanyFiles& f) { writeFile(f.bonus(), noise); }},
        {"truncated within a page", "壊れた会社基本db.sqlite", "途中で切れています",
         [](const db::CompanyFiles& f) { writeFile(f.personnel(), bytesOf(f.personnel()).left(10000)); }},
        {"truncated at a page", "壊れた会社賞与db.sqlite", "途中で切れています",
         [](const db::CompanyFiles& f) { writeFile(f.bonus(), bytesOf(f.bonus()).left(8192)); }},
        {"personnel file as the bonus file", "壊れた会社賞与db.sqlite", "基本dbのファイルです。賞与dbのファイルではありません",
         [](const db::CompanyFiles& f) { writeFile(f.bonus(), bytesOf(f.personnel())); }},
        {"bonus file as the wage file", "壊れた会社賃金db.sqlite", "賞与dbのファイルです。賃金dbのファイルではありません",
         [](const db::CompanyFiles& f) { writeFile(f.wage(), bytesOf(f.bonus())); }},
        {"older personnel file as the bonus file", "壊れた会社賞与db.sqlite", "賞与dbのテーブルがありません",
         [](const db::CompanyFiles& f) {
             // A copy of the personnel file with its identity set to zero: only its tables can
             // show that it is no bonus file.
             writeFile(f.bonus(), bytesOf(f.personnel()));
             exec(f.bonus(), u("PRAGMA application_id = 0"));
             exec(f.bonus(), u("PRAGMA user_version = 0"));
         }},
        {"another program's database as the evaluation file", "壊れた会社評価db.sqlite", "このシステムのデータベースではありません",
         [](const db::CompanyFiles& f) {
             // Removed first, so that the statement starts a new database. The version 7 without
             // this system's application id marks it as foreign; the next case sets neither and is
             // judged by its tables.
             QFile::remove(f.evaluation());
             exec(f.evaluation(), u("CREATE TABLE notes (t TEXT)"));
             exec(f.evaluation(), u("PRAGMA user_version = 7"));
         }},
        {"database without identity or tables as the evaluation file", "壊れた会社評価db.sqlite", "評価dbのテーブルがありません",
         [](const db::CompanyFiles& f) {
             QFile::remove(f.evaluation());
             exec(f.evaluation(), u("CREATE TABLE notes (t TEXT)"));
         }},
        {"a folder in place of the bonus file", "壊れた会社賞与db.sqlite", "フォルダです",
         [](const db::CompanyFiles& f) {
             QFile::remove(f.bonus());
             QDir().mkdir(f.bonus());
         }},
        {"a folder in place of the wage file", "壊れた会社賃金db.sqlite", "フォルダです",
         [](const db::CompanyFiles& f) {
             // A missing wage file is accepted, but a folder under its name must not pass as
             // missing.
             QFile::remove(f.wage());
             QDir().mkdir(f.wage());
         }},
        {"personnel file missing", "壊れた会社基本db.sqlite", "見つかりません",
         [](const db::CompanyFiles& f) { QFile::remove(f.personnel()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempCompany broken(0, u("壊れた会社"));
        c.breakIt(broken.files());
        const auto before = contents(broken.files().folderPath);
        try {
            company::selectCompany(shared, broken.dataDir(), u("壊れた会社"));
            // Records the failure without leaving the test, so the checks after the catch still
            // run.
            ADD_FAILURE() << "accepted";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.fileName(), u(c.file));
            // The full description must name the file once, not repeat it from the reason.
            EXPECT_EQ(e.description().count(u(c.file)), 1) << e.description().toStdString();
            EXPECT_TRUE(e.reason().contains(u(c.reason))) << e.description().toStdString();
        }
        EXPECT_EQ(contents(broken.files().folderPath), before);
        expectThePreviousCompany();
    }
}

TEST_F(SelectionFaults, AReadOnlyFileOrFolderIsRefusedAsReadOnly) {
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "folder" : "file");
        TempCompany broken(0, u("読取専用"));
        const QString path = folder ? broken.files().folderPath : broken.files().personnel();
        const auto before = contents(broken.files().folderPath);
        {
            // The inner block ends the read-only state before the folder is compared and before
            // the temporary company goes.
            const ReadOnly readOnly(path);
            if (!readOnly.holds())
                GTEST_SKIP() << "this process writes read-only files";
            try {
                company::selectCompany(shared, broken.dataDir(), u("読取専用"));
                ADD_FAILURE() << "accepted";
            } catch (const db::DbError& e) {
                // A folder is named by its full path in the system's notation, a file by its bare
                // name.
                const QString named = folder ? QDir::toNativeSeparators(path) : QFileInfo(path).fileName();
                EXPECT_EQ(e.fileName(), named);
                EXPECT_TRUE(e.reason().contains(u("読み取り専用"))) << e.description().toStdString();
            }
        }
        EXPECT_EQ(contents(broken.files().folderPath), before);
        expectThePreviousCompany();
    }
}

// The bonus file lacks a table and another connection holds its write lock: the trial fails after
// the busy wait, on the spare connection.
TEST_F(SelectionFaults, ALockedFileLeavesThePreviousCompanyOpen) {
    TempCompany locked(0, u("使用中"));
    // The missing table gives the selection something to write, which brings it up against the
    // lock.
    exec(locked.files().bonus(), u("DROP TABLE Tanka_hasuu"));
    const auto before = contents(locked.files().folderPath);
    db::CompanyConnection holder;
    holder.openFile(locked.files().bonus());
    // IMMEDIATE takes the write lock at once without changing a byte, so the folder comparison
    // below still holds.
    holder.exec(u("BEGIN IMMEDIATE"));
    try {
        company::selectCompany(shared, locked.dataDir(), u("使用中"));
        ADD_FAILURE() << "accepted";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.fileName(), u("使用中賞与db.sqlite"));
        EXPECT_TRUE(e.reason().contains(u("locked"))) << e.description().toStdString();
    }
    holder.exec(u("ROLLBACK"));
    holder.close();
    EXPECT_EQ(contents(locked.files().folderPath), before);
    expectThePreviousCompany();
}

// Files made before the identities: known by their tables; the bonus file gets its identity, the
// others are left as they are.
TEST_F(SelectionFaults, FilesOfAnOlderBuildOpenAndOnlyTheBonusFileGetsItsIdentity) {
    TempCompany older(0, u("旧会社"));
    const db::CompanyFiles& f = older.files();
    for (const QString& file : {f.bonus(), f.personnel(), f.wage(), f.evaluation()}) {
        // Zero is SQLite's default for both values, so the files look as if no identity had ever
        // been set.
        exec(file, u("PRAGMA application_id = 0"));
        exec(file, u("PRAGMA user_version = 0"));
    }
    // The dropped table must come back and the row added next must survive: both work on the same
    // file as the new identity.
    exec(f.bonus(), u("DROP TABLE Sshikyuukeisuu"));
    exec(f.bonus(), u("INSERT INTO Tanka_hasuu (単価, 端数処理, 基準日) VALUES ('2', '1', '2024-06-30')"));
    const QByteArray personnel = bytesOf(f.personnel());

    company::selectCompany(shared, older.dataDir(), u("旧会社"));
    EXPECT_EQ(shared.files()->folderName, u("旧会社"));
    EXPECT_TRUE(shared.tableExists(u("Sshikyuukeisuu")));
    EXPECT_EQ(shared.scalar(u("SELECT count(*) FROM Tanka_hasuu")).toInt(), 1);
    EXPECT_EQ(shared.scalar(u("PRAGMA main.application_id")).toInt(), db::applicationId(db::CompanyFile::Bonus));
    EXPECT_EQ(shared.scalar(u("PRAGMA main.user_version")).toInt(), db::kFileFormat);
    // In the open connection main is the bonus file and kihon the attached personnel file, whose
    // id stays 0.
    EXPECT_EQ(shared.scalar(u("PRAGMA kihon.application_id")).toInt(), 0);
    company::closeCompany(shared);
    EXPECT_EQ(bytesOf(f.personnel()), personnel);

    // Now an identified company: selected again without a change.
    const QByteArray bonus = bytesOf(f.bonus());
    // Comparing bytes catches even a write with no visible effect, since SQLite changes a counter
    // in the file header when it commits one. Both readings are taken with the company closed.
    company::selectCompany(shared, older.dataDir(), u("旧会社"));
    company::closeCompany(shared);
    EXPECT_EQ(bytesOf(f.bonus()), bonus);
}

}  // namespace
