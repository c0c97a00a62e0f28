/*
 * Checks what a selection does when it succeeds, along with the listing of company folders, the
 * company information row and the removal of leftover super-journals. Most tests make a temporary
 * company, alter its files or tables, select or connect to it, and look at both the tables and the
 * folder. Tests that select use the connection shared by the process, so the fixture closes it
 * after each one.
 */
#include "core/ProgramFolder.h"
#include "company/CompanyInfo.h"
#include "company/CompanySelection.h"
#include "db/CompanyConnection.h"
#include "db/Journals.h"
#include "db/Schema.h"
#include "company/Fixtures.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using testing_support::TempCompany;

namespace {

class CompanySelection : public ::testing::Test {
protected:
    // The shared connection and the program folder outlive a test, so both are put back for the
    // next one.
    void TearDown() override {
        company::closeCompany(db::sharedConnection());
        core::setProgramFolder({});
    }
};

}  // namespace

TEST_F(CompanySelection, ListsTheFoldersThatCanBeCompanies) {
    QTemporaryDir data;
    for (const char* name : {"B社", "A社", "a..b", "会社10", "会社9"})
        QDir(data.path()).mkdir(QString::fromUtf8(name));
    writeFile(data.filePath(QStringLiteral("メモ.txt")), "not a company");
    // Three rules show here: the text file is no folder, a..b is left out because of its name, and
    // the order goes by character, which puts 会社10 before 会社9.
    EXPECT_EQ(company::listCompanies(data.path()),
              (QStringList{QStringLiteral("A社"), QStringLiteral("B社"), QStringLiteral("会社10"), QStringLiteral("会社9")}));
    // A data folder that does not exist gives an empty list and no error.
    EXPECT_TRUE(company::listCompanies(data.filePath(QStringLiteral("none"))).isEmpty());
}

TEST_F(CompanySelection, MissingWageAndEvaluationFilesAreAllowed) {
    TempCompany company;
    QFile::remove(company.files().wage());
    QFile::remove(company.files().evaluation());
    db::CompanyConnection& shared = db::sharedConnection();
    company::selectCompany(shared, company.dataDir(), company.files().folderName);
    EXPECT_TRUE(shared.isOpen());
    EXPECT_FALSE(shared.hasWageFile());
    // SQLite by default creates a missing file when it opens one, so its absence has to be checked
    // on the disk.
    EXPECT_FALSE(QFile::exists(company.files().wage()));  // not created by opening
}

TEST_F(CompanySelection, MissingBonusTablesAreAddedAndRowsKept) {
    TempCompany company;
    db::CompanyConnection& shared = db::sharedConnection();
    company::selectCompany(shared, company.dataDir(), company.files().folderName);
    // Without definitions and without the table there is nothing that could be added back, so the
    // test has no subject.
    if (db::allTables().empty() && !shared.tableExists(QStringLiteral("Tanka_hasuu")))
        GTEST_SKIP() << "the table definitions are not in this build";
    shared.exec(QStringLiteral("INSERT INTO Tanka_hasuu (単価, 端数処理, 基準日) VALUES ('2', '1', '2024-06-30')"));
    shared.exec(QStringLiteral("DROP TABLE Sshikyuukeisuu"));
    shared.exec(QStringLiteral("DROP TABLE SshikyuukeisuuHA"));

    // Selects the company that is already open, after two of its tables were dropped.
    company::selectCompany(shared, company.dataDir(), company.files().folderName);
    EXPECT_TRUE(shared.tableExists(QStringLiteral("Sshikyuukeisuu")));
    EXPECT_TRUE(shared.tableExists(QStringLiteral("SshikyuukeisuuHA")));
    QSqlQuery q = shared.exec(QStringLiteral("SELECT * FROM Tanka_hasuu"));
    ASSERT_TRUE(q.next());
    // Fields count from 0, so 単価 is the second column of this table.
    EXPECT_EQ(db::fieldText(q, 1), QStringLiteral("2"));
    EXPECT_EQ(db::fieldText(q, 2), QStringLiteral("1"));
    EXPECT_FALSE(q.next());
}

TEST_F(CompanySelection, CompanyInformationRowAndDisplayName) {
    TempCompany company;
    ensureCompanyTable(company.files());
    auto c = company.connect();
    c->exec(QStringLiteral("DELETE FROM 会社テーブル"));
    // Without a row, reading the information throws, while the display name falls back to the name
    // passed in.
    EXPECT_THROW(company::readCompanyInfo(*c), db::DbError);
    EXPECT_EQ(company::companyDisplayName(*c, QStringLiteral("テスト会社")), QStringLiteral("テスト会社"));

    company::CompanyInfo info{QStringLiteral("見本株式会社"),
                          {QStringLiteral("地域"), QStringLiteral("未設定"), QStringLiteral("資格等級"),
                           QStringLiteral("未設定"), QStringLiteral("未設定")}};
    company::writeCompanyInfo(*c, info);  // adds the missing row
    info.freeMasterNames[1] = QStringLiteral("勤務地");
    company::writeCompanyInfo(*c, info);  // changes it
    // Still one row after two writes, so the second one updated the first one's row.
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT count(*) FROM 会社テーブル")).toInt(), 1);
    const company::CompanyInfo read = company::readCompanyInfo(*c);
    EXPECT_EQ(read.name, info.name);
    EXPECT_EQ(read.freeMasterNames, info.freeMasterNames);
    QSqlQuery q = c->exec(QStringLiteral("select 自由マスタ1,自由マスタ2,自由マスタ3,自由マスタ4,自由マスタ5 from 会社テーブル"));
    ASSERT_TRUE(q.next());
    // Index 1 is the second selected column, 自由マスタ2, and freeMasterNames[1] maps to it.
    EXPECT_EQ(db::fieldText(q, 1), QStringLiteral("勤務地"));
    EXPECT_EQ(company::companyDisplayName(*c, QStringLiteral("テスト会社")), QStringLiteral("見本株式会社"));
}

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// Gives the four bytes with the highest first, as the journal format stores its numbers: 0x40001
// becomes 00 04 00 01.
QByteArray bigEndian(quint32 v) {
    QByteArray bytes(4, '\0');
    qToBigEndian(v, bytes.data());
    return bytes;
}

// A journal as SQLite leaves one inside a commit over several files: its header (all zero until
// it was completed), page records, and at its end the super-journal's path, the path's length, its
// checksum and the journal magic.
QByteArray journalNaming(const QString& superJournal, bool headerCompleted) {
    const QByteArray magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    QByteArray journal(1024, '\x5a');
    // Both variants are 28 bytes long (8 of magic and 20 of filler, or 28 zeros), so the journal
    // stays at 1024 bytes before its tail.
    journal.replace(0, 28, headerCompleted ? magic + QByteArray(20, '\1') : QByteArray(28, '\0'));
    const QByteArray name = superJournal.toUtf8();
    quint32 sum = 0;
    // Adds plain char values modulo 2^32. Where char is signed, a UTF-8 byte above 127 counts as
    // negative: 0xE4 adds -28.
    for (char c : name)
        sum += static_cast<quint32>(c);
    // The length and checksum follow the name, so a reader can work backwards from the end of the
    // file to find it.
    return journal + bigEndian(0x40001) + name + bigEndian(quint32(name.size())) + bigEndian(sum) + magic;
}

}  // namespace

// A crash inside a commit over several files can leave a super-journal that no journal names;
// SQLite would never remove it. Opening removes those of the company's files, and only those.
TEST_F(CompanySelection, ASuperJournalNoJournalNamesIsRemovedOnOpening) {
    TempCompany company;
    const db::CompanyFiles& files = company.files();
    const QDir folder(files.folderPath);
    const QString bonus = QFileInfo(files.bonus()).fileName();
    // The first two are named by no journal and must go. The other names each test one limit: a
    // journal that still needs it, a journal that does not count, another company's file, and a
    // name without the hexadecimal ending.
    const QString stale = bonus + u("-mj0A1B2C9D3"), stalePersonnel = QFileInfo(files.personnel()).fileName() + u("-mj3333339CC"),
                  namedByHot = bonus + u("-mj1111119AA"), namedByCold = bonus + u("-mj2222229BB"),
                  otherCompany = u("他社賞与db.sqlite-mj4444449DD"), notAJournal = bonus + u("-mj.txt");
    for (const QString& name : {stale, stalePersonnel, namedByHot, namedByCold, otherCompany, notAJournal})
        writeFile(folder.filePath(name), QByteArray(58, 'j'));
    // Journals of files that selection does not open: one SQLite would play back, one it would not.
    writeFile(files.path(db::CompanyFile::Hydc) + u("-journal"), journalNaming(folder.filePath(namedByHot), true));
    writeFile(files.path(db::CompanyFile::Comp) + u("-journal"), journalNaming(folder.filePath(namedByCold), false));

    company::selectCompany(db::sharedConnection(), company.dataDir(), files.folderName);
    EXPECT_FALSE(QFile::exists(folder.filePath(stale)));
    EXPECT_FALSE(QFile::exists(folder.filePath(stalePersonnel)));
    // A journal whose header is all zero would not be played back, so its naming of this file does
    // not keep it.
    EXPECT_FALSE(QFile::exists(folder.filePath(namedByCold)));
    EXPECT_TRUE(QFile::exists(folder.filePath(namedByHot)));
    EXPECT_TRUE(QFile::exists(folder.filePath(otherCompany)));
    EXPECT_TRUE(QFile::exists(folder.filePath(notAJournal)));
}

// While another connection writes the files, a super-journal may be its own commit's, not yet
// named by the journals: it stays until the files are free.
TEST_F(CompanySelection, ASuperJournalStaysWhileAnotherConnectionWrites) {
    TempCompany company;
    const QString superJournal = company.files().bonus() + u("-mj0A1B2C9D3");
    writeFile(superJournal, QByteArray(58, 'j'));
    db::CompanyConnection writer;
    // The lock is on the wage file although the super-journal bears the bonus file's name: one
    // commit spans several files, so a writer on another of them is enough to wait for.
    writer.openFile(company.files().wage());
    writer.exec(u("BEGIN IMMEDIATE"));
    auto c = company.connect();
    // With no waiting time the call gives up at once while the lock is held.
    c->exec(u("PRAGMA busy_timeout = 0"));
    db::removeStaleSuperJournals(*c);
    EXPECT_TRUE(QFile::exists(superJournal));
    // Giving up must not leave a transaction open on the connection.
    EXPECT_FALSE(c->inTransaction());
    writer.exec(u("COMMIT"));
    // The same call on the same connection now succeeds, so the lock alone had held it back.
    db::removeStaleSuperJournals(*c);
    EXPECT_FALSE(QFile::exists(superJournal));
}
