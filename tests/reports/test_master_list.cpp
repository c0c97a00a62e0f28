/*
 * Checks the list of master tables in three ways: which tables it covers, which rows it gives for
 * each, and how it is laid out in print. The fixture adds rows out of order to a temporary
 * company. The tests then compare the list's rows, turned into lines of text, and the drawn pages
 * with what is expected.
 */
#include "support/TestSupport.h"
#include "db/CompanyConnection.h"
#include "db/Schema.h"
#include "reports/MasterList.h"

#include <gtest/gtest.h>

using testing_support::TempCompany;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

class MasterList : public ::testing::Test {
protected:
    void SetUp() override {
        cn = company.connect();
        // The codes 10 and 2 of 続柄マスタ go in with the higher first, which is also their order as
        // text, so a sort by number shows. The rows of 所属小マスタ are out of order in both of their
        // codes.
        const char* const rows[] = {
            "UPDATE 会社テーブル SET 自由マスタ1 = '通勤方法', 自由マスタ5 = NULL",
            "INSERT INTO 社員区分マスタ (Code, 社員区分, 設定年月日) VALUES ('10', '嘱託', '2001-04-01'), "
            "('02', '契約社員', '1990-04-01')",
            "INSERT INTO 自由マスタ1 (Code, 自由1) VALUES ('01', '電車')",
            "INSERT INTO 所属小マスタ (所属大, Code, 所属小, 設定年月日) VALUES ('2', '1', '経理課', '1990-04-01'), "
            "('1', '2', '人事課', '1990-04-01'), ('1', '1', '総務課', '1990-04-01')",
            "INSERT INTO 続柄マスタ (Code, 続柄) VALUES ('10', '祖母'), ('2', '長男')",
            "INSERT INTO 所属大マスタ (Code, 所属大, 設定年月日) VALUES ('2', '経理部', '1990-04-01'), "
            "('1', '総務部', '1990-04-01')",
        };
        for (const char* sql : rows)
            cn->exec(u(sql));
    }
    // The list's rows as text: a heading, the column names, or the values.
    static QStringList lines(const reports::ReportData& data) {
        // Blank cells are dropped, so a wholly blank row becomes an empty string, which marks the
        // end of a master's block.
        QStringList out;
        for (int r = 0; r < data.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < data.columns().size(); ++c)
                if (!data.value(r, c).toString().isEmpty())
                    cells << data.value(r, c).toString();
            out << cells.join(u(" "));
        }
        return out;
    }

    // Declared before the connection, so it outlives it when the fixture is destroyed.
    TempCompany company;
    std::unique_ptr<db::CompanyConnection> cn;
};

TEST_F(MasterList, EveryMasterOfThePersonnelFileInItsPlace) {
    QStringList masters;
    // Takes the expected tables from the schema, so a master added there and forgotten in the list
    // fails the test.
    for (const db::TableDef& t : db::allTables())
        if (t.file == db::CompanyFile::Personnel && t.name.contains(u("マスタ")))
            masters << t.name;
    QStringList listed = reports::listedMasters();
    EXPECT_EQ(listed.mid(0, 6), (QStringList{u("社員区分マスタ"), u("自由マスタ1"), u("自由マスタ2"), u("自由マスタ3"),
                                             u("自由マスタ4"), u("自由マスタ5")}));
    EXPECT_EQ(listed.size(), 25);
    // Sorted only after the order of the first six has been checked; from here on just the set of
    // names counts.
    masters.sort();
    listed.sort();
    EXPECT_EQ(listed, masters);
}

TEST_F(MasterList, EachMasterIsHeadedAndListedByTheCodesNumber) {
    const QStringList rows = lines(reports::masterListRows(*cn));
    // Cuts out the lines from a heading up to the next blank one. A missing heading gives "no" and
    // its name, which makes the failure readable.
    const auto block = [&rows](const QString& heading) {
        const qsizetype at = rows.indexOf(heading);
        if (at < 0)
            return QStringList{u("no ") + heading};
        return rows.mid(at, rows.indexOf(QString(), at) - at);
    };
    EXPECT_EQ(rows.first(), u("社員区分マスタ"));
    EXPECT_EQ(block(u("社員区分マスタ")), (QStringList{u("社員区分マスタ"), u("Code 社員区分 設定年月日"),
                                                       u("02 契約社員 1990/4/1"), u("10 嘱託 2001/4/1")}));
    // A free master by the item's display name, the one not in use as "未設定", and without a name
    // by its own.
    EXPECT_EQ(block(u("通勤方法")), (QStringList{u("通勤方法"), u("Code 通勤方法"), u("01 電車")}));
    // Three items bear this heading, and indexOf finds the first of them.
    EXPECT_EQ(block(u("未設定")), (QStringList{u("未設定"), u("Code 未設定")}));
    EXPECT_EQ(block(u("自由マスタ5")), (QStringList{u("自由マスタ5"), u("Code 自由5")}));
    EXPECT_EQ(block(u("所属小マスタ")), (QStringList{u("所属小マスタ"), u("所属大 Code 所属小 設定年月日"),
                                                     u("1 1 総務課 1990/4/1"), u("1 2 人事課 1990/4/1"),
                                                     u("2 1 経理課 1990/4/1")}));
    EXPECT_EQ(block(u("所属大マスタ")), (QStringList{u("所属大マスタ"), u("Code 所属大 設定年月日"),
                                                     u("1 総務部 1990/4/1"), u("2 経理部 1990/4/1")}));
    // By number 2 comes before 10, whereas as text 10 would be first.
    EXPECT_EQ(block(u("続柄マスタ")), (QStringList{u("続柄マスタ"), u("Code 続柄"), u("2 長男"), u("10 祖母")}));
    // Of the 25 headings, one shows 通勤方法 and three show 未設定, which leaves 21 with マスタ in them.
    EXPECT_EQ(rows.filter(u("マスタ")).size(), 21);  // every heading but 通勤方法 and 自由2 … 自由4 (未設定)
}

TEST_F(MasterList, TheCompanyHeadsEveryPage) {
    // The recursive query adds 120 rows in one statement, enough to run past the first page; with
    // a single page the loop below would prove nothing about later ones.
    cn->exec(u("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120) "
               "INSERT INTO 資格・免許マスタ (Code, 資格・免許) SELECT i, '資格' || i FROM n"));
    const reports::ReportPreview report = reports::masterListReport(*cn, u("テスト株式会社"));
    const reports::RenderedReport rendered = report.render();
    ASSERT_GT(rendered.pageCount(), 1);
    for (const reports::DrawnPage& page : rendered.pages) {
        EXPECT_TRUE(page.texts(u("Section2")).contains(u("テスト株式会社"))) << page.number;
    }
    EXPECT_TRUE(rendered.pages.front().texts(u("Section4")).contains(u("マスタ一覧")));
    EXPECT_EQ(report.caption(), u("マスタ一覧"));
}

}  // namespace
