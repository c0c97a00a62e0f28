#include "bonus/run/TakeIn.h"
#include "company/CompanySelection.h"
#include "company/CrashVfs.h"
#include "db/CompanyConnection.h"
#include "db/RecordSet.h"
#include "personnel/EmployeeCodeMap.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using testing_support::TempCompany;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

const QStringList kSchemas = {u("main"), u("kihon"), u("chingin"), u("hyouka")};

// What a file holds, table by table and row by row, whatever pages hold it: one text made by
// SQLite (a value per cell through Qt would take most of the test's time).
QByteArray contentOf(db::CompanyConnection& c, const QString& schema) {
    static QHash<QString, QString> queries;  // by schema and tables, made once
    QString key = schema;
    QStringList tables;
    QSqlQuery list = c.exec(u("SELECT name, sql FROM %1.sqlite_master WHERE type = 'table' ORDER BY name").arg(schema));
    while (list.next()) {
        tables << list.value(0).toString();
        key += QLatin1Char('\n') + list.value(1).toString();
    }
    QString& query = queries[key];
    if (query.isEmpty()) {
        QStringList parts;
        for (const QString& table : tables) {
            QStringList columns;
            QSqlQuery info = c.exec(u("SELECT name FROM pragma_table_info(?, ?)"), {table, schema});
            while (info.next())
                columns << u("quote(\"%1\")").arg(info.value(0).toString());
            parts << u("SELECT %1 || ':' || coalesce((SELECT group_concat(r, char(10)) FROM (SELECT %2 AS r FROM "
                       "%3.\"%4\" ORDER BY rowid)), '') AS t")
                         .arg(parts.size())
                         .arg(columns.join(u(" || ',' || ")), schema, table);
        }
        query = u("SELECT group_concat(t, char(11)) FROM (%1)").arg(parts.join(u(" UNION ALL ")));
    }
    return QCryptographicHash::hash((key + c.scalar(query).toString()).toUtf8(), QCryptographicHash::Sha256);
}

QList<QByteArray> contentOf(db::CompanyConnection& c) {
    QList<QByteArray> files;
    for (const QString& schema : kSchemas)
        files << contentOf(c, schema);
    return files;
}

// The hot journals and the super-journals of a folder. A journal whose first byte is zero (its
// header never completed) is no hot journal: SQLite neither plays it back nor reads what it names.
QStringList leftOverJournals(const QString& path) {
    const QDir folder(path);
    QStringList left;
    for (const QString& name : folder.entryList({u("*-journal"), u("*-mj*")}, QDir::Files | QDir::Hidden)) {
        QFile file(folder.filePath(name));
        char first = 0;
        if (!name.endsWith(u("-journal")) || (file.open(QIODevice::ReadOnly) && file.getChar(&first) && first != 0))
            left << name;
    }
    return left;
}

// A change of the company, made on a connection opened as selection opens it.
using Change = std::function<void(db::CompanyConnection&)>;

// A small demonstration company, selected once so that opening it again writes nothing; each run
// works on a copy of its folder.
class CrashSafety : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        installed_ = crash_vfs::install();
        company_ = new TempCompany(30);
        db::CompanyConnection c;
        company::selectCompany(c, company_->dataDir(), company_->files().folderName);
    }
    static void TearDownTestSuite() {
        delete company_;
        company_ = nullptr;
    }

    void SetUp() override { ASSERT_TRUE(installed_) << "SQLite is not the shared library the Qt driver uses"; }

    QString name() const { return company_->files().folderName; }

    // A fresh copy of the company in a Data folder of its own.
    std::unique_ptr<QTemporaryDir> copyOfCompany() const {
        auto data = std::make_unique<QTemporaryDir>();
        QDir(data->path()).mkdir(name());
        const QDir from(company_->files().folderPath), to(QDir(data->path()).filePath(name()));
        for (const QString& file : from.entryList(QDir::Files))
            EXPECT_TRUE(QFile::copy(from.filePath(file), to.filePath(file))) << file.toStdString();
        return data;
    }

    // Runs the change once to count its sync points, then once stopped at each of them with every
    // unsynced write lost and once with a random part of them lost; each time the company opened
    // again as selection opens it holds its state before or after the change, in every file alike,
    // whole, without a journal or a super-journal left.
    void checkEverySyncPoint(const Change& change) {
        QList<QByteArray> before, after;
        int points = 0;
        {
            const auto data = copyOfCompany();
            db::CompanyConnection c;
            const int opened = crash_vfs::filesOpened();
            company::selectCompany(c, data->path(), name());
            ASSERT_GT(crash_vfs::filesOpened(), opened) << "the connection does not open its files through the VFS";
            // The settings under which a commit over the files survives a crash.
            for (const QString& schema : kSchemas) {
                EXPECT_EQ(c.scalar(u("PRAGMA %1.journal_mode").arg(schema)).toString(), u("delete")) << schema.toStdString();
                EXPECT_EQ(c.scalar(u("PRAGMA %1.synchronous").arg(schema)).toInt(), 2) << schema.toStdString() << " (FULL)";
            }
            before = contentOf(c);
            crash_vfs::arm(0);
            change(c);
            points = crash_vfs::disarm();
            after = contentOf(c);
        }
        ASSERT_NE(before, after);
        ASSERT_GT(points, 0);

        for (const crash_vfs::Loss loss : {crash_vfs::Loss::AllUnsynced, crash_vfs::Loss::RandomUnsynced}) {
            for (int point = 1; point <= points; ++point) {
                SCOPED_TRACE(testing::Message() << "stopped at sync point " << point << " of " << points
                                                << (loss == crash_vfs::Loss::AllUnsynced ? ", every unsynced write lost"
                                                                                         : ", some unsynced writes lost"));
                const auto data = copyOfCompany();
                bool stopped = false;
                {
                    db::CompanyConnection c;
                    company::selectCompany(c, data->path(), name());
                    crash_vfs::arm(point, loss, static_cast<unsigned>(point));
                    try {
                        change(c);
                    } catch (const std::exception&) {
                        // the change fails where the process would have died
                    }
                    stopped = crash_vfs::crashed();
                    c.close();  // nothing it does now reaches the files
                    crash_vfs::disarm();
                }
                ASSERT_TRUE(stopped);
                db::CompanyConnection c;
                ASSERT_NO_THROW(company::selectCompany(c, data->path(), name()));
                const QList<QByteArray> now = contentOf(c);
                EXPECT_TRUE(now == before || now == after);
                for (const QString& schema : kSchemas)
                    EXPECT_EQ(c.scalar(u("PRAGMA %1.integrity_check").arg(schema)).toString(), u("ok")) << schema.toStdString();
                EXPECT_EQ(leftOverJournals(QDir(data->path()).filePath(name())), QStringList());
            }
        }
    }

    static inline TempCompany* company_ = nullptr;
    static inline bool installed_ = false;
};

TEST_F(CrashSafety, TakeInOfANewBaseDate) {
    checkEverySyncPoint([](db::CompanyConnection& c) {
        const QDate d(2025, 6, 30);
        ASSERT_TRUE(bonus::takeInNewBaseDate(c, {d, d, d, {}}));
    });
}

// Over the four files in one transaction, as the record editor saves a changed code.
TEST_F(CrashSafety, EmployeeCodeCascade) {
    checkEverySyncPoint([](db::CompanyConnection& c) {
        const QString code = c.scalar(u("SELECT min(社員Code) FROM S配分基準対応社員")).toString();
        const QString name = c.scalar(u("SELECT 氏名 FROM 履歴書テーブル WHERE 社員Code = ?"), {code}).toString();
        const QString newCode = u("999999");
        ASSERT_FALSE(personnel::tableHoldingEmployeeCode(c, newCode));
        db::Transaction tx(c);
        personnel::carryEmployeeCode(c, code, newCode, name);
        db::updateRecord(c, u("履歴書テーブル"), {{u("社員Code"), newCode}}, {{u("社員Code"), code}});
        tx.commit();
    });
}

}  // namespace
