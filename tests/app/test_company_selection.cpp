/*
 * Tests how a company folder is listed, opened on the shared connection and shown, and what stays
 * in place when opening fails. The tests work on temporary folders, but the connection, the shell
 * variables, the status panels and the program folder are shared by the whole process, so the
 * fixture clears up after each test. selectCompany opens the files and ui::showCompany then
 * publishes its result, which is why several tests check the connection and the shell variables
 * separately. The last test drives the same path through the selection screen.
 */
#include "core/ProgramFolder.h"
#include "company/CompanyInfo.h"
#include "company/CompanySelection.h"
#include "ui/app/frmKaisyaShitei.h"
#include "ui/common/Shell.h"
#include "ui/common/Variables.h"
#include "db/CompanyConnection.h"
#include "db/Schema.h"
#include "Fixtures.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_support::ScriptedMessages;
using testing_support::TempCompany;

namespace {

// One marker table in a file, so that the test sees which file a plain name reaches.
void addMarker(const QString& file, const QString& table) {
    // A connection of its own opens just this one file, so the marker cannot land in another file
    // of the company.
    db::CompanyConnection c;
    c.openFile(file);
    c.exec(QStringLiteral("CREATE TABLE %1 (v TEXT)").arg(table));
    // A table name cannot be a bound parameter, so it goes into the SQL text, while the value is
    // bound. The row holds the table's own name, which a query can then compare.
    c.exec(QStringLiteral("INSERT INTO %1 VALUES (?)").arg(table), {table});
}

class CompanySelection : public ::testing::Test {
protected:
    // Runs after a failed ASSERT as well, so the next test does not start with this one's company
    // open.
    void TearDown() override {
        company::closeCompany(db::sharedConnection());
        ui::clearStatusPanels();
        core::setProgramFolder({});
    }
};

}  // namespace

TEST_F(CompanySelection, ListsTheFoldersThatCanBeCompanies) {
    QTemporaryDir data;
    // Five folders are made and four expected: "a..b" is left out because of its two dots. They
    // are made out of order to show the sorting, which goes by character, so 会社10 comes before
    // 会社9.
    for (const char* name : {"B社", "A社", "a..b", "会社10", "会社9"})
        QDir(data.path()).mkdir(QString::fromUtf8(name));
    writeFile(data.filePath(QStringLiteral("メモ.txt")), "not a company");
    EXPECT_EQ(company::listCompanies(data.path()),
              (QStringList{QStringLiteral("A社"), QStringLiteral("B社"), QStringLiteral("会社10"), QStringLiteral("会社9")}));
    // A data folder that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(company::listCompanies(data.filePath(QStringLiteral("none"))).isEmpty());
}

TEST_F(CompanySelection, AttachedFilesAreReachedByPlainNames) {
    TempCompany company;
    // The markers are written before the company is selected, each into a different file.
    addMarker(company.files().personnel(), QStringLiteral("marker_kihon"));
    addMarker(company.files().wage(), QStringLiteral("marker_chingin"));
    addMarker(company.files().evaluation(), QStringLiteral("marker_hyouka"));
    db::CompanyConnection& shared = db::sharedConnection();
    ui::showCompany(company::selectCompany(shared, company.dataDir(), company.files().folderName),
                    company.files().folderName);
    for (const char* table : {"marker_kihon", "marker_chingin", "marker_hyouka"}) {
        const QString name = QString::fromUtf8(table);
        // The name has no database prefix, so the query succeeds only if the file holding the
        // marker is attached to the shared connection.
        EXPECT_EQ(shared.scalar(QStringLiteral("SELECT v FROM %1").arg(name)).toString(), name);
    }
    EXPECT_EQ(ui::shellVars().CompanyFolderName, QStringLiteral("テスト会社"));
    EXPECT_EQ(ui::shellVars().MainDbFileName, QStringLiteral("テスト会社賞与db.sqlite"));
}

TEST_F(CompanySelection, MissingWageAndEvaluationFilesAreAllowed) {
    TempCompany company;
    QFile::remove(company.files().wage());
    QFile::remove(company.files().evaluation());
    db::CompanyConnection& shared = db::sharedConnection();
    company::selectCompany(shared, company.dataDir(), company.files().folderName);
    EXPECT_TRUE(shared.isOpen());
    EXPECT_FALSE(shared.hasWageFile());
    // SQLite creates a missing file when it opens one for writing, so a wage file left behind
    // would show that opening was tried without checking that it exists.
    EXPECT_FALSE(QFile::exists(company.files().wage()));  // not created by opening
}

TEST_F(CompanySelection, BrokenCompanyLeavesThePreviousOneOpen) {
    TempCompany good(0, QStringLiteral("良い会社"));
    db::CompanyConnection& shared = db::sharedConnection();
    ui::showCompany(company::selectCompany(shared, good.dataDir(), QStringLiteral("良い会社")), QStringLiteral("良い会社"));

    // Each case spoils one file of a fresh company. The wage file appears only as damaged, since a
    // missing one is allowed.
    const struct {
        const char* name;
        std::function<void(const db::CompanyFiles&)> breakIt;
    } cases[] = {
        {"bonus file missing", [](const db::CompanyFiles& f) { QFile::remove(f.bonus()); }},
        {"personnel file missing", [](const db::CompanyFiles& f) { QFile::remove(f.personnel()); }},
        {"bonus file not a database", [](const db::CompanyFiles& f) { writeFile(f.bonus(), QByteArray(4096, 'x')); }},
        {"personnel file not a database", [](const db::CompanyFiles& f) { writeFile(f.personnel(), QByteArray(4096, 'x')); }},
        {"wage file not a database", [](const db::CompanyFiles& f) { writeFile(f.wage(), QByteArray(4096, 'x')); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempCompany broken(0, QStringLiteral("壊れた会社"));
        c.breakIt(broken.files());
        // The refusal must come as an exception and must not cost the user the open company:
        // connection and shell variables are both checked to still name 良い会社.
        EXPECT_THROW(company::selectCompany(shared, broken.dataDir(), QStringLiteral("壊れた会社")), db::DbError);
        ASSERT_TRUE(shared.isOpen());
        EXPECT_EQ(shared.files()->folderName, QStringLiteral("良い会社"));
        EXPECT_EQ(ui::shellVars().CompanyFolderName, QStringLiteral("良い会社"));
    }
    // Names that lead out of the data folder, contain a separator or match no folder are refused
    // too, although the data folder itself is a good one.
    for (const char* name : {"..", "../良い会社", "a/b", "", "ない会社"})
        EXPECT_THROW(company::selectCompany(shared, good.dataDir(), QString::fromUtf8(name)), db::DbError) << name;
    EXPECT_EQ(shared.files()->folderName, QStringLiteral("良い会社"));
}

TEST_F(CompanySelection, MissingBonusTablesAreAddedAndRowsKept) {
    TempCompany company;
    db::CompanyConnection& shared = db::sharedConnection();
    company::selectCompany(shared, company.dataDir(), company.files().folderName);
    // Without the table definitions nothing could add the dropped tables again, so the test is
    // skipped, not failed.
    if (db::allTables().empty() && !shared.tableExists(QStringLiteral("Tanka_hasuu")))
        GTEST_SKIP() << "the table definitions are not in this build";
    // This row is the witness that a table already there is left alone when the missing ones are
    // added.
    shared.exec(QStringLiteral("INSERT INTO Tanka_hasuu (単価, 端数処理, 基準日) VALUES ('2', '1', '2024-06-30')"));
    shared.exec(QStringLiteral("DROP TABLE Sshikyuukeisuu"));
    shared.exec(QStringLiteral("DROP TABLE SshikyuukeisuuHA"));

    // Selecting the company that is already open runs the check for missing tables again.
    company::selectCompany(shared, company.dataDir(), company.files().folderName);
    EXPECT_TRUE(shared.tableExists(QStringLiteral("Sshikyuukeisuu")));
    EXPECT_TRUE(shared.tableExists(QStringLiteral("SshikyuukeisuuHA")));
    QSqlQuery q = shared.exec(QStringLiteral("SELECT * FROM Tanka_hasuu"));
    ASSERT_TRUE(q.next());
    // Columns count from 0, so 1 and 2 are the 単価 and 端数処理 written above.
    EXPECT_EQ(db::fieldText(q, 1), QStringLiteral("2"));
    EXPECT_EQ(db::fieldText(q, 2), QStringLiteral("1"));
    // Exactly one row: nothing was doubled or filled in beside it.
    EXPECT_FALSE(q.next());
}

TEST_F(CompanySelection, CompanyInformationRowAndDisplayName) {
    TempCompany company;
    ensureCompanyTable(company.files());
    auto c = company.connect();
    // Without a row, reading the information throws, while the display name falls back to the
    // folder name passed in.
    c->exec(QStringLiteral("DELETE FROM 会社テーブル"));
    EXPECT_THROW(company::readCompanyInfo(*c), db::DbError);
    EXPECT_EQ(company::companyDisplayName(*c, QStringLiteral("テスト会社")), QStringLiteral("テスト会社"));

    company::CompanyInfo info{QStringLiteral("見本株式会社"),
                          {QStringLiteral("地域"), QStringLiteral("未設定"), QStringLiteral("資格等級"),
                           QStringLiteral("未設定"), QStringLiteral("未設定")}};
    company::writeCompanyInfo(*c, info);  // adds the missing row
    info.freeMasterNames[1] = QStringLiteral("勤務地");
    company::writeCompanyInfo(*c, info);  // changes it
    // Still one row after two writes, so the second one updated it and did not insert another.
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT count(*) FROM 会社テーブル")).toInt(), 1);
    const company::CompanyInfo read = company::readCompanyInfo(*c);
    EXPECT_EQ(read.name, info.name);
    EXPECT_EQ(read.freeMasterNames, info.freeMasterNames);
    QSqlQuery q = c->exec(QStringLiteral("select 自由マスタ1,自由マスタ2,自由マスタ3,自由マスタ4,自由マスタ5 from 会社テーブル"));
    ASSERT_TRUE(q.next());
    // Column 1, counted from 0, is 自由マスタ2, the same place as freeMasterNames[1]. Reading by SQL
    // shows the stored order without relying on readCompanyInfo.
    EXPECT_EQ(db::fieldText(q, 1), QStringLiteral("勤務地"));
    EXPECT_EQ(company::companyDisplayName(*c, QStringLiteral("テスト会社")), QStringLiteral("見本株式会社"));
}

TEST_F(CompanySelection, ScreenPutsTheCompanyIntoTheStatusBarOrReportsTheFault) {
    QTemporaryDir program;
    const QString data = QDir(program.path()).filePath(QStringLiteral("Data"));
    QDir().mkpath(data);
    {
        TempCompany made;  // made elsewhere, then moved beside the "program"
        // The folder keeps its name in the move, because file names inside begin with it, as in
        // テスト会社賞与db.sqlite.
        QDir().rename(made.files().folderPath, QDir(data).filePath(QStringLiteral("テスト会社")));
    }
    const db::CompanyFiles files(QDir(data).filePath(QStringLiteral("テスト会社")));
    ensureCompanyTable(files);
    {
        db::CompanyConnection c;
        c.open(files);
        company::writeCompanyInfo(c, {QStringLiteral("見本株式会社"), {}});
    }
    QDir(data).mkdir(QStringLiteral("空の会社"));  // a folder without files
    // Set before the screen is made, so that it lists the Data folder prepared here.
    core::setProgramFolder(program.path());
    ScriptedMessages messages;

    app::frmKaisyaShitei screen;
    // The folder without files is listed as well: the list does not look at the contents, and the
    // fault appears only on opening.
    ASSERT_EQ(screen.companyList()->count(), 2);
    ASSERT_TRUE(screen.choose(QStringLiteral("テスト会社")));
    screen.run();
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_EQ(ui::statusPanel(ui::PanelCompanyFolder), QStringLiteral("テスト会社"));
    EXPECT_EQ(ui::statusPanel(ui::PanelCompanyName), QStringLiteral("見本株式会社"));
    EXPECT_TRUE(messages.messages().empty());

    // The first company is still open, so this second screen shows that a failed choice leaves the
    // status bar and the connection as they were.
    app::frmKaisyaShitei again;
    ASSERT_TRUE(again.choose(QStringLiteral("空の会社")));
    again.run();
    // The count covers both screens: the first gave no message, the second exactly one.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("『空の会社』のデータベースを開けません。")));
    EXPECT_EQ(messages.last().icon, core::MsgIcon::Critical);
    EXPECT_NE(again.result(), QDialog::Accepted);
    EXPECT_EQ(ui::statusPanel(ui::PanelCompanyFolder), QStringLiteral("テスト会社"));
    EXPECT_EQ(db::sharedConnection().files()->folderName, QStringLiteral("テスト会社"));
}
