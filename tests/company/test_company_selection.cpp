#include "core/ProgramFolder.h"
#include "company/CompanyInfo.h"
#include "company/CompanySelection.h"
#include "db/CompanyConnection.h"
#include "db/Schema.h"
#include "company/Fixtures.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_support::TempCompany;

namespace {

class CompanySelection : public ::testing::Test {
protected:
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
    EXPECT_EQ(company::listCompanies(data.path()),
              (QStringList{QStringLiteral("A社"), QStringLiteral("B社"), QStringLiteral("会社10"), QStringLiteral("会社9")}));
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
    EXPECT_FALSE(QFile::exists(company.files().wage()));  // not created by opening
}

TEST_F(CompanySelection, MissingBonusTablesAreAddedAndRowsKept) {
    TempCompany company;
    db::CompanyConnection& shared = db::sharedConnection();
    company::selectCompany(shared, company.dataDir(), company.files().folderName);
    if (db::allTables().empty() && !shared.tableExists(QStringLiteral("Tanka_hasuu")))
        GTEST_SKIP() << "the table definitions are not in this build";
    shared.exec(QStringLiteral("INSERT INTO Tanka_hasuu (単価, 端数処理, 基準日) VALUES ('2', '1', '2024-06-30')"));
    shared.exec(QStringLiteral("DROP TABLE Sshikyuukeisuu"));
    shared.exec(QStringLiteral("DROP TABLE SshikyuukeisuuHA"));

    company::selectCompany(shared, company.dataDir(), company.files().folderName);
    EXPECT_TRUE(shared.tableExists(QStringLiteral("Sshikyuukeisuu")));
    EXPECT_TRUE(shared.tableExists(QStringLiteral("SshikyuukeisuuHA")));
    QSqlQuery q = shared.exec(QStringLiteral("SELECT * FROM Tanka_hasuu"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(db::fieldText(q, 1), QStringLiteral("2"));
    EXPECT_EQ(db::fieldText(q, 2), QStringLiteral("1"));
    EXPECT_FALSE(q.next());
}

TEST_F(CompanySelection, CompanyInformationRowAndDisplayName) {
    TempCompany company;
    ensureCompanyTable(company.files());
    auto c = company.connect();
    c->exec(QStringLiteral("DELETE FROM 会社テーブル"));
    EXPECT_THROW(company::readCompanyInfo(*c), db::DbError);
    EXPECT_EQ(company::companyDisplayName(*c, QStringLiteral("テスト会社")), QStringLiteral("テスト会社"));

    company::CompanyInfo info{QStringLiteral("見本株式会社"),
                          {QStringLiteral("地域"), QStringLiteral("未設定"), QStringLiteral("資格等級"),
                           QStringLiteral("未設定"), QStringLiteral("未設定")}};
    company::writeCompanyInfo(*c, info);  // adds the missing row
    info.freeMasterNames[1] = QStringLiteral("勤務地");
    company::writeCompanyInfo(*c, info);  // changes it
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT count(*) FROM 会社テーブル")).toInt(), 1);
    const company::CompanyInfo read = company::readCompanyInfo(*c);
    EXPECT_EQ(read.name, info.name);
    EXPECT_EQ(read.freeMasterNames, info.freeMasterNames);
    QSqlQuery q = c->exec(QStringLiteral("select 自由マスタ1,自由マスタ2,自由マスタ3,自由マスタ4,自由マスタ5 from 会社テーブル"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(db::fieldText(q, 1), QStringLiteral("勤務地"));
    EXPECT_EQ(company::companyDisplayName(*c, QStringLiteral("テスト会社")), QStringLiteral("見本株式会社"));
}
