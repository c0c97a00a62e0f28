/*
 * Opens temporary companies, whole and damaged, and checks what that does to the shared
 * connection, the shell variables and the status panels. Two tests call company::selectCompany
 * directly, the first handing each result to ui::showCompany; the last goes through the selection
 * dialog. The connection, the panels and the program folder outlive a single test, so the fixture
 * resets them after each one.
 */
#include "support/ui/ScreenSupport.h"
#include "core/ProgramFolder.h"
#include "company/CompanyInfo.h"
#include "company/CompanySelection.h"
#include "ui/app/frmKaisyaShitei.h"
#include "ui/common/Shell.h"
#include "ui/common/Variables.h"
#include "db/CompanyConnection.h"
#include "db/Schema.h"
#include "company/Fixtures.h"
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
    db::CompanyConnection c;
    c.openFile(file);
    // A table name cannot be a bound parameter, so it goes into the text; the value is bound. The
    // row holds its own table's name, so a later SELECT shows which table answered.
    c.exec(QStringLiteral("CREATE TABLE %1 (v TEXT)").arg(table));
    c.exec(QStringLiteral("INSERT INTO %1 VALUES (?)").arg(table), {table});
}

class CompanySelection : public ::testing::Test {
protected:
    // The test body's locals, TempCompany among them, are already destroyed when this runs, while
    // the shared connection may still be open on that company. Without the reset the next test
    // would start with this company's state.
    void TearDown() override {
        company::closeCompany(db::sharedConnection());
        ui::clearStatusPanels();
        core::setProgramFolder({});
    }
};

}  // namespace


TEST_F(CompanySelection, AttachedFilesAreReachedByPlainNames) {
    TempCompany company;
    // Each marker table exists in one file only, so an unqualified SELECT on the shared connection
    // finds it only if that file is attached.
    addMarker(company.files().personnel(), QStringLiteral("marker_kihon"));
    addMarker(company.files().wage(), QStringLiteral("marker_chingin"));
    addMarker(company.files().evaluation(), QStringLiteral("marker_hyouka"));
    db::CompanyConnection& shared = db::sharedConnection();
    ui::showCompany(company::selectCompany(shared, company.dataDir(), company.files().folderName),
                    company.files().folderName);
    for (const char* table : {"marker_kihon", "marker_chingin", "marker_hyouka"}) {
        const QString name = QString::fromUtf8(table);
        EXPECT_EQ(shared.scalar(QStringLiteral("SELECT v FROM %1").arg(name)).toString(), name);
    }
    // The main database is the bonus file, named after the folder: テスト会社 gives テスト会社賞与db.sqlite.
    EXPECT_EQ(ui::shellVars().CompanyFolderName, QStringLiteral("テスト会社"));
    EXPECT_EQ(ui::shellVars().MainDbFileName, QStringLiteral("テスト会社賞与db.sqlite"));
}

TEST_F(CompanySelection, BrokenCompanyLeavesThePreviousOneOpen) {
    TempCompany good(0, QStringLiteral("良い会社"));
    db::CompanyConnection& shared = db::sharedConnection();
    // A company must be open first, so that the failures below have a state to preserve.
    ui::showCompany(company::selectCompany(shared, good.dataDir(), QStringLiteral("良い会社")), QStringLiteral("良い会社"));

    // The damaged files hold 4096 bytes of 'x' because SQLite would accept a zero-length file as
    // an empty database.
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
        // A new company for each case keeps the damage of one case out of the next.
        TempCompany broken(0, QStringLiteral("壊れた会社"));
        c.breakIt(broken.files());
        EXPECT_THROW(company::selectCompany(shared, broken.dataDir(), QStringLiteral("壊れた会社")), db::DbError);
        // An assertion that stops the test, because the next line dereferences files().
        ASSERT_TRUE(shared.isOpen());
        EXPECT_EQ(shared.files()->folderName, QStringLiteral("良い会社"));
        // showCompany is not called in this loop, so this checks that selectCompany alone leaves
        // the shell variables as they were.
        EXPECT_EQ(ui::shellVars().CompanyFolderName, QStringLiteral("良い会社"));
    }
    // The data folder is the good company's, so the refusal comes from the name: one that climbs
    // out with "..", holds a separator or matches no folder.
    for (const char* name : {"..", "../良い会社", "a/b", "", "ない会社"})
        EXPECT_THROW(company::selectCompany(shared, good.dataDir(), QString::fromUtf8(name)), db::DbError) << name;
    EXPECT_EQ(shared.files()->folderName, QStringLiteral("良い会社"));
}

TEST_F(CompanySelection, ScreenPutsTheCompanyIntoTheStatusBarOrReportsTheFault) {
    QTemporaryDir program;
    const QString data = QDir(program.path()).filePath(QStringLiteral("Data"));
    QDir().mkpath(data);
    {
        TempCompany made;  // made elsewhere, then moved beside the "program"
        // The folder has to be moved before the block ends, while the object that made it still
        // exists.
        QDir().rename(made.files().folderPath, QDir(data).filePath(QStringLiteral("テスト会社")));
    }
    const db::CompanyFiles files(QDir(data).filePath(QStringLiteral("テスト会社")));
    ensureCompanyTable(files);
    {
        db::CompanyConnection c;
        c.open(files);
        // The company name differs from the folder name, so the checks below can tell the two
        // status panels apart.
        company::writeCompanyInfo(c, {QStringLiteral("見本株式会社"), {}});
    }
    QDir(data).mkdir(QStringLiteral("空の会社"));  // a folder without files
    // Must precede the construction of the screen, whose list is already filled when it is
    // counted.
    core::setProgramFolder(program.path());
    ScriptedMessages messages;

    app::frmKaisyaShitei screen;
    // The folder without files is listed too; its fault shows only when run() tries to open it.
    ASSERT_EQ(screen.companyList()->count(), 2);
    ASSERT_TRUE(screen.choose(QStringLiteral("テスト会社")));
    screen.run();
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_EQ(ui::statusPanel(ui::PanelCompanyFolder), QStringLiteral("テスト会社"));
    EXPECT_EQ(ui::statusPanel(ui::PanelCompanyName), QStringLiteral("見本株式会社"));
    EXPECT_TRUE(messages.messages().empty());

    // The first company is still open here, so this run also checks that a failed choice leaves
    // the connection and the panel on テスト会社.
    app::frmKaisyaShitei again;
    ASSERT_TRUE(again.choose(QStringLiteral("空の会社")));
    again.run();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("『空の会社』のデータベースを開けません。")));
    EXPECT_EQ(messages.last().icon, core::MsgIcon::Critical);
    EXPECT_NE(again.result(), QDialog::Accepted);
    EXPECT_EQ(ui::statusPanel(ui::PanelCompanyFolder), QStringLiteral("テスト会社"));
    EXPECT_EQ(db::sharedConnection().files()->folderName, QStringLiteral("テスト会社"));
}
