/*
 * Checks the printed lists and the spreadsheets made from a selection of employees: ledger, family
 * list and qualification list. SetUp fills the masters and the records, then hands six codes over
 * as the selection. The tests read rows from that selection through a ListScope, pass them to a
 * report or sheet builder, and compare the drawn bands or the cells with literal values. Complete
 * rows are mixed with rows whose codes no master knows, so a change in how codes are looked up
 * shows as a row too many or too few. A test that changes records does so before it reads the
 * rows.
 */
#include "personnel/SearchFixture.h"
#include "support/ExportSupport.h"
#include "personnel/SearchSnapshot.h"
#include "personnel/SelectionLists.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <algorithm>
#include <gtest/gtest.h>

using namespace personnel;
using reports::CellValue;

namespace {

// The search fixture handed over as the search leaves it, with the masters of the record, family
// members and qualifications. Of the listed employees, the ledger leaves off 000003 (a gender code
// 性別マスタ lacks), 000004 (no transfer in force) and the retiree 000005.
class SelectionListTest : public testing_support::SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        // One statement serves the three tables, as each takes a code and a name. SQL cannot bind
        // a table name as a parameter, so it goes in through arg(), while the names are bound.
        for (const char* table : {"性別マスタ", "婚姻区分マスタ", "世帯主区分マスタ"})
            cn->exec(u("INSERT INTO %1 VALUES ('1', '－'), ('2', ?), ('3', ?)").arg(u(table)), {u("二"), u("三")});
        // Replaces the shared names the loop has just inserted, so it has to come after it. ELSE
        // keeps the name of code 1, which would otherwise become NULL.
        cn->exec(u("UPDATE 性別マスタ SET 性別 = CASE Code WHEN '2' THEN '男' WHEN '3' THEN '女' ELSE 性別 END"));
        // Without a WHERE, each record gets codes that the masters know, and single records are
        // spoiled afterwards. The postal code starts with a zero, so that one turned into a number
        // would show up as 123456.
        cn->exec(u("UPDATE 履歴書テーブル SET 婚姻区分 = '2', 世帯主区分 = '3', 郵便番号 = '0123456', 最終学歴 = '10', "
                   "自由1 = '01'"));
        cn->exec(u("UPDATE 履歴書テーブル SET 性別 = '9' WHERE 社員Code = '000003'"));
        cn->exec(u("INSERT INTO 最終学歴マスタ VALUES ('10', '大学')"));
        cn->exec(u("INSERT INTO 自由マスタ1 VALUES ('01', '電車')"));
        // The five items cover a name, the mark 未設定, an empty string and NULL; the last two both
        // give a blank heading in the employee sheet.
        cn->exec(u("UPDATE 会社テーブル SET 自由マスタ1 = '通勤', 自由マスタ2 = '未設定', 自由マスタ3 = '', "
                   "自由マスタ4 = NULL, 自由マスタ5 = '血液型'"));

        // The codes are 1, 2 and 10 because 10 sorts before 2 as text, which tells a sort by
        // number from a sort by text. The names carry the code, so 続柄10 in a result shows which
        // row was found.
        for (const auto& [table, column] : {std::pair{"続柄マスタ", "続柄"}, {"扶養マスタ", "扶養"}, {"同居マスタ", "同居"},
                                             {"障害マスタ", "障害"}})
            cn->exec(u("INSERT INTO %1 (Code, %2) VALUES ('1', ?), ('2', ?), ('10', ?)").arg(u(table), u(column)),
                     {u(column) + "1", u(column) + "2", u(column) + "10"});
        // Goes in before 一郎 although its relationship code 10 is the higher one, so the order of
        // insertion cannot pass for the sorted order.
        member("000001", "ﾊﾅｺ", "花子", "10", "3", "1996-05-05", "1", "1", "1");
        // Has no birth date, which leaves a blank cell but keeps the row, unlike an unknown code.
        member("000001", "ｲﾁﾛｳ", "一郎", "2", "2", QString(), "2", "2", "2");
        member("000002", "ｼﾞﾛｳ", "次郎", "1", "2", "2000-01-01", "9", "1", "1");   // 扶養 unknown
        member("000007", "ｻﾌﾞﾛｳ", "三郎", "1", "2", "2000-01-01", "1", "1", "");   // 障害 empty
        member("000005", "ﾀｲｼｮｸ", "退職", "1", "2", "2000-01-01", "1", "1", "1");  // of a retiree

        cn->exec(u("INSERT INTO 資格・免許マスタ VALUES ('3', '簿記'), ('12', '運転免許')"));
        cn->exec(u("INSERT INTO 業務必要性マスタ VALUES ('1', '必要'), ('2', '不要')"));
        // Code 12 goes in before 3, which is also the order of a text sort, so a list that starts
        // with 3 has been sorted by number.
        qualification("000001", "12", "1", "2010-10-01");
        qualification("000001", "3", "2", QString());
        qualification("000002", "3", "9", "2011-01-01");  // 業務必要性 unknown
        qualification("000007", "", "1", "2011-01-01");   // no qualification code

        // Includes the employees that the ledger leaves off, so their absence from a result is the
        // work of the reading functions and not of the selection.
        handOverSelection(*cn, {u("000001"), u("000002"), u("000003"), u("000004"), u("000005"), u("000007")},
                          SelectionSnapshot::Listed, baseDate(), {});
    }
    // An empty birth is bound as a null QVariant, so the column gets NULL and not an empty text.
    // The codes are bound as they come, so an empty disability code is stored as an empty string.
    void member(const char* code, const char* reading, const char* name, const char* relation, const char* sex,
                const QString& birth, const char* dependant, const char* together, const char* disability) {
        cn->exec(u("INSERT INTO 家族テーブル (社員Code, フリガナ, 氏名, 続柄, 性別, 生年月日, 扶養, 同居, 障害) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {u(code), u(reading), u(name), u(relation), u(sex), birth.isEmpty() ? QVariant() : QVariant(birth),
                  u(dependant), u(together), u(disability)});
    }
    // The statement names no columns, so the four values have to follow the table's own order:
    // employee, qualification, necessity, date. An empty date is bound as null.
    void qualification(const char* code, const char* kind, const char* need, const QString& date) {
        cn->exec(u("INSERT INTO 資格・免許テーブル VALUES (?, ?, ?, ?)"),
                 {u(code), u(kind), u(need), date.isEmpty() ? QVariant() : QVariant(date)});
    }
    // Rows and columns of the report data count from 0, whereas the cells of a sheet count from 1.
    static QStringList column(const reports::ReportData& rows, int c) {
        QStringList list;
        for (int r = 0; r < rows.rowCount(); ++r)
            list << rows.value(r, c).toString();
        return list;
    }
    static EmployeeListText ledgerText(const char* title) {
        EmployeeListText text;
        text.title = u(title);
        text.headerLine = baseDateLine(baseDate());
        text.companyName = u("テスト会社");
        return text;
    }
};

TEST_F(SelectionListTest, TheLedgerAsDrawn) {
    const reports::ReportData rows = readEmployeeLedger(*cn, ListScope::all());
    EXPECT_EQ(column(rows, 0), (QStringList{"000001", "000002", "000007"}));
    const reports::RenderedReport drawn = employeeListReport(rows, ledgerText("社員台帳")).render();
    // An ASSERT, because the first page is read right after it; the number of bands is asserted
    // below for the same reason.
    ASSERT_EQ(drawn.pageCount(), 1);
    const reports::DrawnPage& page = drawn.pages[0];
    EXPECT_EQ(page.texts(u("Section4")), (QStringList{"社員台帳", "基準日：2024年4月1日", "テスト会社"}));
    // The heading band and a detail band give their texts in the same order, so the twelve
    // headings can be laid against the twelve values below: 役職 is the eighth in both, and blank
    // for 000001.
    EXPECT_EQ(page.texts(u("Section2")),
              (QStringList{"Code", "性別", "フリガナ", "氏　　名", "生年月日", "入 社 日", "社員区分", "役　　職",
                           "所 属 大", "職　　種", "所 属 小", "コ ー ス"}));
    const std::vector<const reports::DrawnBand*> bands = page.bandsOf(u("Section1"));
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_EQ(bands[0]->texts(), (QStringList{"000001", "男", "ﾔﾏﾀﾞ ﾀﾛｳ", "社員000001", "1994年4月1日", "2014年4月1日",
                                              "正社員", "", "総務部", "事務", "総務課", "総合"}));
    EXPECT_EQ(bands[2]->text(u("Text5")), QString());  // no birth date
    EXPECT_EQ(page.texts(u("Section3")), QStringList{"- 1 -"});

    // The planned-retiree list differs in its title alone.
    const reports::RenderedReport planned = employeeListReport(rows, ledgerText("退職予定者一覧")).render();
    EXPECT_EQ(planned.pages[0].texts(u("Section4")).first(), u("退職予定者一覧"));
    EXPECT_EQ(planned.pages[0].texts(u("Section1")), page.texts(u("Section1")));
    EXPECT_EQ(employeeListReport(rows, ledgerText("退職予定者一覧")).caption(), u("退職予定者一覧"));
}

// Finds the vertical rules on either side of each text in a detail band and requires 45 twips,
// 1/32 inch, between them and the measured ends of the text. The cell's rectangle would not show
// this, since a text can be wider than its cell.
TEST_F(SelectionListTest, TheLedgersTextsStandClearOfTheRules) {
    // The widest dates and a name and reading of ten full-width characters.
    cn->exec(u("UPDATE 履歴書テーブル SET 生年月日 = '1977-10-12', 入社日 = '2000-10-10', "
               "フリガナ = 'やまおか　はなこさま', 氏名 = '山岡　華子様々々々々' WHERE 社員Code = '000001'"));
    const reports::RenderedReport drawn =
        employeeListReport(readEmployeeLedger(*cn, ListScope::one(u("000001"))), ledgerText("社員台帳")).render();
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter device(&pdf);  // measured as it is printed
    const reports::DrawnBand* band = drawn.pages.at(0).bandsOf(u("Section1")).at(0);
    std::vector<int> rules;
    // A line of width 0 is vertical; horizontal ones do not bound a cell sideways.
    for (const reports::DrawnItem& item : band->items)
        if (item.kind == reports::ControlKind::Line && item.rect.width() == 0)
            rules.push_back(item.rect.left());
    // upper_bound below needs the rules in ascending order.
    std::sort(rules.begin(), rules.end());
    // Counted because a band without texts would pass the loop with nothing measured.
    int texts = 0;
    for (const reports::DrawnItem& item : band->items) {
        if (item.kind == reports::ControlKind::Line || item.text.isEmpty())
            continue;
        ++texts;
        // The advance is in device pixels; 1440 divided by the resolution turns it into twips, the
        // unit of the rectangles. At 1200 dpi, 600 pixels make 720 twips.
        const double width =
            QFontMetricsF(item.font.font(), &device).horizontalAdvance(item.text) * 1440 / device.logicalDpiX();
        // Where the text itself starts. For a centred text 500 wide in a cell at 20 that is 900
        // wide, this is 20 + (900 - 500) / 2 = 220.
        double left = item.rect.left();
        if (item.align == reports::Align::Center)
            left += (item.rect.width() - width) / 2;
        // The first rule strictly right of the cell's left edge; the one before it is the last
        // rule at or left of that edge. With rules at 0 and 1000, the text from 220 to 720 passes,
        // as 220 is at least 45 and 720 at most 955. The search starts from the cell's edge
        // because an overlong centred text could begin beyond its own rule and be measured against
        // the neighbouring cell.
        const auto right = std::upper_bound(rules.begin(), rules.end(), item.rect.left());
        ASSERT_NE(right, rules.end()) << item.text.toStdString();
        EXPECT_GE(left - *(right - 1), 45) << item.text.toStdString();
        EXPECT_LE(left + width, *right - 45) << item.text.toStdString();
    }
    EXPECT_EQ(texts, 11);  // every cell but 役職, which has no post in force
}

TEST_F(SelectionListTest, TheOneEmployeeListShowsTheSelectedAlone) {
    EXPECT_EQ(column(readEmployeeLedger(*cn, ListScope::one(u("000002"))), 0), QStringList{"000002"});
    EXPECT_EQ(readEmployeeLedger(*cn, ListScope::one(u("000005"))).rowCount(), 0);  // retired
    EXPECT_EQ(readEmployeeLedger(*cn, ListScope::one(u("000004"))).rowCount(), 0);  // no transfer in force
    // The stored selection still has its six codes after these reads: ListScope::one narrows the
    // reading, not the selection.
    EXPECT_EQ(narrowed().size(), 6);
}

TEST_F(SelectionListTest, ALongLedgerRepeatsItsHeadingBoxOnEveryPage) {
    QStringList codes;
    for (int i = 100; i < 140; ++i) {
        // Pads to six digits, so 100 becomes 000100 and the codes run up to 000139.
        const QString code = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        employee(code, "ﾃｽﾄ", "2", "1990-01-01", "2010-04-01");
        // An employee without a transfer in force on the base date, 1 April 2024, would be left
        // off the ledger.
        transfer(code, "2020-04-01", "01", "01", "01", "01");
        codes << code;
    }
    // Takes the place of the selection made in SetUp. Were the codes added to it, three more
    // employees would be listed and the count below would be 43.
    handOverSelection(*cn, codes, SelectionSnapshot::Listed, baseDate(), {});
    const reports::RenderedReport drawn =
        employeeListReport(readEmployeeLedger(*cn, ListScope::all()), ledgerText("社員台帳")).render();
    ASSERT_EQ(drawn.pageCount(), 3);
    int details = 0;
    for (const reports::DrawnPage& page : drawn.pages) {
        EXPECT_EQ(page.bandsOf(u("Section2")).size(), 1u) << page.number;
        EXPECT_EQ(page.texts(u("Section3")), QStringList{QStringLiteral("- %1 -").arg(page.number)});
        EXPECT_EQ(page.bandsOf(u("Section4")).size(), page.number == 1 ? 1u : 0u);
        details += page.detailCount();
    }
    EXPECT_EQ(details, 40);
}

TEST_F(SelectionListTest, FamilyAndQualificationListsLeaveOffUnknownCodes) {
    // Two of the five members remain: 次郎 has an unknown dependant code, 三郎 an empty disability
    // code, and 退職 belongs to a retiree. An empty code drops the row here, unlike an empty 最終学歴 in
    // the employee sheet.
    const reports::ReportData family = readFamilyList(*cn, ListScope::all());
    EXPECT_EQ(column(family, 3), (QStringList{"一郎", "花子"}));  // relationship 2 before 10
    const reports::DrawnPage page = familyListReport(family, u("テスト会社")).render().pages.at(0);
    EXPECT_EQ(page.texts(u("Section4")), (QStringList{"家族情報一覧", "テスト会社"}));
    EXPECT_EQ(page.texts(u("Section2")), (QStringList{"社員Code", "フリガナ", "続柄", "生年月日", "同居", "氏名",
                                                       "家族氏名", "性別", "扶養", "障害"}));
    // Two printed lines per member: code, reading, relationship, birth date, living together; then
    // the employee's name, the member's name, sex, dependant, disability.
    const reports::DrawnBand* second = page.bandsOf(u("Section1")).at(1);
    EXPECT_EQ(second->texts(), (QStringList{"000001", "ﾊﾅｺ", "続柄10", "1996年5月5日", "同居1", "社員000001", "花子",
                                             "女", "扶養1", "障害1"}));
    // Returns the top edge of a named control in this band, or -1 if the band has no such control.
    const auto topOf = [second](const char* control) {
        for (const reports::DrawnItem& item : second->items)
            if (item.control == QLatin1String(control))
                return item.rect.top();
        return -1;
    };
    // Text6 stands 270 twips, 3/16 inch, below Text1, and Text10 is level with Text6, which makes
    // the two printed lines.
    EXPECT_EQ(topOf("Text6") - topOf("Text1"), 270);
    EXPECT_EQ(topOf("Text10"), topOf("Text6"));
    // 000002 is on the ledger, but its one family member has an unknown code, so its family list
    // is empty.
    EXPECT_EQ(readFamilyList(*cn, ListScope::one(u("000002"))).rowCount(), 0);

    // Two of the four qualifications remain, as the necessity code 9 and the empty qualification
    // code match no master row.
    const reports::ReportData qualifications = readQualificationList(*cn, ListScope::all());
    EXPECT_EQ(column(qualifications, 2), (QStringList{"簿記", "運転免許"}));  // code 3 before 12
    const reports::DrawnPage qPage = qualificationListReport(qualifications, u("テスト会社")).render().pages.at(0);
    EXPECT_EQ(qPage.texts(u("Section4")).first(), u("資格・免許保有状況一覧"));
    EXPECT_EQ(qPage.texts(u("Section2")), (QStringList{"社員Code", "氏名", "資格・免許", "業務必要性", "取得年月日"}));
    EXPECT_EQ(qPage.bandsOf(u("Section1")).at(1)->texts(),
              (QStringList{"000001", "社員000001", "運転免許", "必要", "2010年10月1日"}));
}

// ---- sheets ----

QStringList rowOf(const reports::SpreadsheetExport& sheet, int row) {
    // Runs to the sheet's last column even over blank cells, so an index in the list is the column
    // number less one: mid(21) starts at column 22.
    QStringList texts;
    for (int c = 1; c <= sheet.lastColumn(); ++c)
        texts << sheet.cell(row, c).displayText();
    return texts;
}

TEST_F(SelectionListTest, TheSheetsCells) {
    // Sets an empty education code beside an unknown marital code: the first leaves a blank cell,
    // the second costs the whole row.
    cn->exec(u("UPDATE 履歴書テーブル SET 最終学歴 = '' WHERE 社員Code = '000002'"));
    cn->exec(u("UPDATE 履歴書テーブル SET 婚姻区分 = '7' WHERE 社員Code = '000007'"));
    const reports::SpreadsheetExport employees =
        employeeSheet(readEmployeeSheetRows(*cn, ListScope::all()), freeItemHeadings(*cn));
    EXPECT_EQ(rowOf(employees, 1),
              (QStringList{"社員Code", "氏名", "フリガナ", "性別", "婚姻区分", "世帯主区分", "生年月日", "入社日",
                           "郵便番号", "住所１", "住所２", "tel", "fax", "最終学歴", "出身地", "採用区分", "通勤",
                           "未設定", "", "", "血液型", "社員区分名", "所属大名", "所属小名", "役職名", "職種名",
                           "コース名", "等級", "号俸", "評語"}));
    EXPECT_EQ(employees.lastRow(), 3);  // 000007's unknown marital status drops the row
    EXPECT_EQ(rowOf(employees, 2).mid(0, 17),
              (QStringList{"000001", "社員000001", "ﾔﾏﾀﾞ ﾀﾛｳ", "男", "二", "三", "1994年4月1日", "2014年4月1日",
                           "0123456", "", "", "", "", "大学", "", "", "電車"}));
    EXPECT_EQ(employees.cell(2, 1), CellValue::ofText(u("000001")));  // a code keeps its zeros as text
    // The grade is kept as text although it looks like a number.
    EXPECT_EQ(employees.cell(2, 28), CellValue::ofText(u("3")));
    EXPECT_EQ(rowOf(employees, 2).mid(21), (QStringList{"正社員", "総務部", "総務課", "", "事務", "総合", "3", "12", "B"}));
    EXPECT_EQ(employees.cell(3, 1).text, u("000002"));
    EXPECT_TRUE(employees.cell(3, 14).isEmpty());  // empty 最終学歴, row kept

    const reports::SpreadsheetExport family = familySheet(readFamilyList(*cn, ListScope::all()), true);
    EXPECT_EQ(rowOf(family, 1), (QStringList{"社員Code", "氏名", "家族フリガナ", "家族氏名", "続柄", "性別", "生年月日",
                                              "扶養", "同居", "障害"}));
    EXPECT_EQ(rowOf(family, 2), (QStringList{"000001", "社員000001", "ｲﾁﾛｳ", "一郎", "続柄2", "男", "", "扶養2",
                                              "同居2", "障害2"}));
    EXPECT_EQ(family.lastRow(), 3);
    // The flag picks the heading of the third column: 家族フリガナ for true, フリガナ for false.
    EXPECT_EQ(familySheet(readFamilyList(*cn, ListScope::one(u("000001"))), false).cell(1, 3).text, u("フリガナ"));

    const reports::SpreadsheetExport qualifications = qualificationSheet(readQualificationList(*cn, ListScope::all()));
    EXPECT_EQ(rowOf(qualifications, 1), (QStringList{"社員Code", "氏名", "資格・免許", "業務必要性", "取得年月日"}));
    EXPECT_EQ(rowOf(qualifications, 2), (QStringList{"000001", "社員000001", "簿記", "不要", ""}));
    EXPECT_EQ(rowOf(qualifications, 3), (QStringList{"000001", "社員000001", "運転免許", "必要", "2010年10月1日"}));

    // Nobody: the heading row alone; no company row: empty free-item headings.
    cn->exec(u("DELETE FROM 会社テーブル"));
    const reports::SpreadsheetExport none =
        employeeSheet(readEmployeeSheetRows(*cn, ListScope::one(u("000005"))), freeItemHeadings(*cn));
    EXPECT_EQ(none.lastRow(), 1);
    // Blank free-item headings keep their columns, so 評語 stays in column 30 and nothing shifts
    // left.
    EXPECT_TRUE(none.cell(1, 17).isEmpty());
    EXPECT_EQ(none.cell(1, 30).text, u("評語"));
}

TEST_F(SelectionListTest, AWrittenSheetReadsBackAndAnUnwritableFolderIsReported) {
    QTemporaryDir dir;
    // write() returns the path of the file it made, and the checks below read that file from disk
    // instead of asking the export object.
    const QString path = qualificationSheet(readQualificationList(*cn, ListScope::all())).write(dir.path());
    const std::map<QString, testing_support::SheetCell> cells = testing_support::readSheet(path);
    EXPECT_EQ(cells.at(u("A2")).value, u("000001"));
    EXPECT_EQ(cells.at(u("A2")).type, u("s"));
    EXPECT_EQ(cells.at(u("E3")).value, u("2010年10月1日"));
    // 簿記 has no date, and a blank cell is absent from the file rather than stored as an empty
    // text.
    EXPECT_EQ(cells.count(u("E2")), 0u);

    // A plain file stands in the folder's place, so nothing can be created beneath it, whatever
    // rights the user running the test has.
    QFile blocker(dir.filePath(u("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(qualificationSheet(readQualificationList(*cn, ListScope::all())).write(blocker.fileName()),
                 reports::ExportError);
}

}  // namespace
