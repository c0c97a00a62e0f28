/*
 * Follows the annual bonus from up to four chosen base dates to the printed list and the exported
 * sheet. BuildAnnualTables either refuses the dates or fills temp tables on the connection and
 * returns them with the headings; readAnnualTable then reads the rows that annualReport and
 * annualSheet lay out. The temp tables belong to the connection and go when the handle in the
 * build result is reset or dropped, so rows must be read while it is alive. The fixture's amounts
 * cover zero, Null, fractions and absent record rows, and the last test compares the table with
 * the totals stored in a generated company.
 */
#include "AllocationFixture.h"
#include "bonus/annual/AnnualTable.h"
#include "support/ExportSupport.h"

#include <gtest/gtest.h>

namespace {

using bonus::AnnualDates;
using bonus::AnnualStyle;

const QDate kWinter(2023, 12, 8);
const QDate kSummer(2024, 6, 28);
// A null QDate stands for a combo left empty.
const QDate kNone;

// Five employees with amounts on two dates (and one date not chosen):
//   000001  winter 100000/0/0/5000, summer 300/0/0/0
//   000002  winter 0/0/0/0, summer 300/Null/0/0
//   000003  winter and summer, but no record row
//   000004  a record row, no amounts
//   000005  retired, winter 50000/0/0/0
//   000006  winter 0.1/0.2/0/0, summer 0.7/0/0/0 (fractions of a yen add up exactly)
class AnnualTable : public AllocationFixture {
protected:
    void SetUp() override {
        // Has to come first: the inserts below need the inherited connection.
        AllocationFixture::SetUp();
        for (const char* code : {"000001", "000002", "000004", "000005", "000006"})
            cn->exec("INSERT INTO 履歴書テーブル (社員Code, 氏名, 退職フラグ) VALUES (?, ?, ?)",
                     {code, QStringLiteral("社員") + code, QString(code) == "000005"});
        amounts("000001", kWinter, 100000, 0, 0, 5000);
        amounts("000001", kSummer, 300, 0, 0, 0);
        // This date is not passed to any build here, so a 999 in a total would mean that dates are
        // not filtered.
        amounts("000001", QDate(2024, 12, 10), 999, 0, 0, 0);
        amounts("000002", kWinter, 0, 0, 0, 0);
        // The Null makes the whole date's amount empty: the expected rows show no 300 for this
        // employee.
        amounts("000002", kSummer, 300, QVariant(), 0, 0);
        amounts("000003", kWinter, 1, 1, 1, 1);
        amounts("000003", kSummer, 1, 1, 1, 1);
        // Stored under basis 2 and for a retired employee; the row is still expected, so neither
        // the basis nor the retired flag narrows the table.
        amounts("000005", kWinter, 50000, 0, 0, 0, "2");
        amounts("000006", kWinter, 0.1, 0.2, 0, 0);
        amounts("000006", kSummer, 0.7, 0, 0, 0);
    }
    // The stored 合計 is set apart from the four amounts: the table must not read it.
    void amounts(const QString& code, const QDate& date, const QVariant& perPerson, const QVariant& total,
                 const QVariant& lump, const QVariant& special, const QString& basis = "1") {
        cn->exec("INSERT INTO S配分基準対応社員 (社員Code, 配分区分, 配分基準, 基準日, 個人別計算, 総額配分, 金一封, 特別加算金, 合計) "
                 "VALUES (?, '1', ?, ?, ?, ?, ?, ?, -1)",
                 {code, basis, date, perPerson, total, lump, special});
    }
    // Each SNenkan row as "code:k1/k2/k3/k4=total", Null as "-".
    QStringList annualRows() {
        // Needs a build whose tables are still alive, since it reads them through the connection.
        const reports::ReportData rows = bonus::readAnnualTable(*cn);
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList amounts;
            // Columns 2 to 5 are the four combos in order; 0 is the code, 1 the name and 6 the
            // total.
            for (int c = 2; c < 6; ++c)
                amounts << (rows.value(r, c).isNull() ? QString("-") : rows.value(r, c).toString());
            // Checked here so that each test that lists the rows also checks the names.
            EXPECT_EQ(rows.value(r, 1).toString(), "社員" + rows.value(r, 0).toString());
            out << rows.value(r, 0).toString() + ":" + amounts.join('/') + "=" + rows.value(r, 6).toString();
        }
        return out;
    }
    // Counts tables in this connection's temp schema only; the company's own tables do not affect
    // it.
    int tempTables() { return cn->scalar("SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'table'").toInt(); }
};

// An amount is the sum of the four stored parts, and a date that sums to 0 or Null is shown empty
// while the row stays with total 0. For 000001, winter is 100000 + 0 + 0 + 5000 = 105000 and
// summer 300, which gives 105300. For 000006, 0.1 + 0.2 must read 0.3 and the total 1; plain
// binary addition would give 0.30000000000000004.
TEST_F(AnnualTable, EachDateKeepsItsComboColumnAndTheTotalAddsThemExactly) {
    struct Case {
        const char* name;
        AnnualDates dates;
        QStringList rows;
    };
    // 000003 is absent for want of a record row and 000004 for want of amounts. In the second case
    // 000005 is gone too, having only a winter amount. The third case shows that the columns
    // follow the combos and not the calendar.
    const Case cases[] = {
        {"winter and summer",
         {kWinter, kSummer, kNone, kNone},
         {"000001:105000/300/-/-=105300", "000002:-/-/-/-=0", "000005:50000/-/-/-=50000", "000006:0.3/0.7/-/-=1"}},
        {"only the third combo", {kNone, kNone, kSummer, kNone}, {"000001:-/-/300/-=300", "000002:-/-/-/-=0", "000006:-/-/0.7/-=0.7"}},
        {"out of date order",
         {kSummer, kNone, kNone, kWinter},
         {"000001:300/-/-/105000=105300", "000002:-/-/-/-=0", "000005:-/-/-/50000=50000", "000006:0.7/-/-/0.3=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bonus::AnnualBuild built = bonus::BuildAnnualTables(*cn, c.dates, AnnualStyle::List);
        ASSERT_FALSE(built.refusal);
        EXPECT_EQ(annualRows(), c.rows);
        // SNenkan and one more table exist while the handle lives; resetting it removes both.
        EXPECT_EQ(tempTables(), 2);
        built.tables.reset();
        EXPECT_EQ(tempTables(), 0);
    }

    // An empty combo is headed by nothing in the list but by なし in the export, and the export
    // writes month and day without leading zeros.
    const AnnualDates third = {kNone, kNone, kSummer, kNone};
    EXPECT_EQ(bonus::annualHeadings(third, AnnualStyle::List), (bonus::AnnualHeadings{"", "", "2024/06/28", ""}));
    EXPECT_EQ(bonus::annualHeadings(third, AnnualStyle::Export),
              (bonus::AnnualHeadings{"なし", "なし", "2024年6月28日", "なし"}));
    EXPECT_EQ(bonus::annualHeadings({QDate(2018, 12, 10), kNone, kNone, kNone}, AnnualStyle::Export)[0], "2018年12月10日");
}

TEST_F(AnnualTable, RefusesNoDateAndADuplicateBeforeTouchingAnything) {
    cn->exec("CREATE TEMP TABLE SNenkan (残り TEXT)");  // left by an interrupted run
    struct Case {
        AnnualDates dates;
        const char* text;
        const char* title;
        int combo;
    };
    // The last number is the zero-based combo at fault: -1 when no date is given, otherwise the
    // later one of the equal pair, so winter in combos 0 and 2 gives 2.
    const Case cases[] = {
        {{kNone, kNone, kNone, kNone}, "１つ以上の基準日を指定してください。", "未指定", -1},
        {{kWinter, kNone, kWinter, kNone}, "基準日が重複しています。", "入力エラー", 2},
        {{kNone, kSummer, kWinter, kSummer}, "基準日が重複しています。", "入力エラー", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const bonus::AnnualBuild built = bonus::BuildAnnualTables(*cn, c.dates, AnnualStyle::Export);
        ASSERT_TRUE(built.refusal);
        EXPECT_EQ(built.refusal->message.text, c.text);
        EXPECT_EQ(built.refusal->message.title, c.title);
        EXPECT_EQ(built.refusal->message.icon, core::MsgIcon::Critical);
        EXPECT_EQ(built.refusal->combo, c.combo);
        EXPECT_FALSE(built.tables);
        // The left-over table is still there, so a refused build has not even begun to clear up.
        EXPECT_EQ(cn->scalar("SELECT name FROM sqlite_temp_master").toString(), "SNenkan");
    }
    EXPECT_FALSE(bonus::duplicateBaseDate({kNone, kNone, kWinter, kNone}, 0));  // two empty combos
    // Asked about combo 0, the check also finds an equal date in a later combo.
    EXPECT_TRUE(bonus::duplicateBaseDate({kWinter, kNone, kWinter, kNone}, 0));

    // A left-over table is dropped by the next build; a failing statement leaves no table behind.
    bonus::AnnualBuild built = bonus::BuildAnnualTables(*cn, {kWinter, kNone, kNone, kNone}, AnnualStyle::List);
    // Winter alone gives 000001, 000002, 000005 and 000006.
    EXPECT_EQ(annualRows().size(), 4);
    // Dropped by hand so that the count of 0 below speaks for the failing build alone. Renaming
    // the source table then makes that build's statement fail.
    built.tables->drop();
    cn->exec("ALTER TABLE S配分基準対応社員 RENAME TO 退避");
    EXPECT_THROW(bonus::BuildAnnualTables(*cn, {kWinter, kNone, kNone, kNone}, AnnualStyle::List), db::DbError);
    EXPECT_EQ(tempTables(), 0);
}

TEST_F(AnnualTable, ReportHeadsTheChosenDatesAndLeavesNullOutOfSumsAndAverages) {
    // Summer stands before winter, with the outer combos empty, so a mix-up of columns or dates
    // would show in the headings and amounts.
    const AnnualDates dates = {kNone, kSummer, kWinter, kNone};
    bonus::AnnualBuild built = bonus::BuildAnnualTables(*cn, dates, AnnualStyle::List);
    const reports::ReportPreview report = bonus::annualReport(bonus::readAnnualTable(*cn), built.headings);
    EXPECT_EQ(report.caption(), "年間賞与");
    const reports::RenderedReport r = report.render();
    ASSERT_EQ(r.pageCount(), 1);
    const reports::DrawnPage& page = r.pages[0];
    const reports::DrawnBand* header = page.bandsOf("Section4").at(0);
    EXPECT_EQ(header->text("Label4"), "年間賞与支給額");
    EXPECT_EQ(header->text("Label6"), "");
    // Null means that the label was not drawn at all. It holds the notice for an empty list,
    // checked at the end of this test.
    EXPECT_TRUE(header->text("Label9").isNull());  // hidden
    const reports::DrawnBand* headings = page.bandsOf("Section2").at(0);
    // In order of the columns, which is not the order of the label numbers: the second date is
    // Label7, not Label4.
    const char* labels[] = {"Label1", "Label2", "Label3", "Label7", "Label8", "Label10", "Label11"};
    const char* texts[] = {"社員Code", "氏名", "", "2024/06/28", "2023/12/08", "", "合計"};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(headings->text(labels[c]), texts[c]) << labels[c];
    ASSERT_EQ(page.detailCount(), 4);
    const reports::DrawnBand* first = page.bandsOf("Section1").at(0);
    EXPECT_EQ(first->text("Text1"), "000001");
    EXPECT_EQ(first->text("Text3"), "");
    EXPECT_EQ(first->text("Text4"), "300");
    EXPECT_EQ(first->text("Text5"), "105,000");
    EXPECT_EQ(first->text("Text7"), "105,300");
    // 000002 has no amount on either date but is printed with a total of 0, and that 0 counts in
    // the average of the totals.
    EXPECT_EQ(page.bandsOf("Section1").at(1)->text("Text7"), "0");
    // Sums and averages over the values present: 300 + 0.7 over two in column 4, 105,000 + 50,000
    // + 0.3 over three in column 5, the four totals 105,300 + 0 + 50,000 + 1 over four.
    const reports::DrawnBand* footer = page.bandsOf("Section5").at(0);
    // Functions 1 to 5 are the sums of the four dates and the total, 6 to 10 the averages in the
    // same order. Rounding happens only for display: 300.7 prints as 301 and its average 150.35 as
    // 150; 155,000.3 over three is 51,666.77 and prints as 51,667; 155,301 over four is 38,825.25.
    // Counting the empty summer values as zeros would make Function7 75.
    EXPECT_EQ(footer->text("Function1"), "");
    EXPECT_EQ(footer->text("Function2"), "301");
    EXPECT_EQ(footer->text("Function3"), "155,000");
    EXPECT_EQ(footer->text("Function5"), "155,301");
    EXPECT_EQ(footer->text("Function7"), "150");
    EXPECT_EQ(footer->text("Function8"), "51,667");
    EXPECT_EQ(footer->text("Function10"), "38,825");

    // Nobody on the dates: the notice.
    built.tables.reset();
    built = bonus::BuildAnnualTables(*cn, {QDate(2020, 1, 1), kNone, kNone, kNone}, AnnualStyle::List);
    const reports::RenderedReport empty = bonus::annualReport(bonus::readAnnualTable(*cn), built.headings).render();
    EXPECT_EQ(empty.pages[0].detailCount(), 0);
    EXPECT_EQ(empty.pages[0].bandsOf("Section4").at(0)->text("Label9"), "該当者はいません。");
}

TEST_F(AnnualTable, SheetReadsBackWithLongDatesAndAmountsAsNumbers) {
    testing_support::CapturedExports exports;
    bonus::AnnualBuild built = bonus::BuildAnnualTables(*cn, {kSummer, kNone, kNone, kNone}, AnnualStyle::Export);
    const QString path = bonus::annualSheet(bonus::readAnnualTable(*cn), built.headings).show();
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("年間賞与支給額_"));
    const auto cells = testing_support::readSheet(path);
    auto at = [&cells](const char* ref) {
        const auto it = cells.find(QString::fromLatin1(ref));
        if (it == cells.end())
            return QString("<none>");
        return it->second.type == "s" ? it->second.value : it->second.value + " " + it->second.format;
    };
    EXPECT_EQ(at("A1"), "年間賞与支給額");
    // The title is in row 1, row 2 stays empty, the headings are in row 3 and the employees start
    // in row 4.
    EXPECT_EQ(at("A2"), "<none>");
    const char* row3[] = {"A3", "B3", "C3", "D3", "E3", "F3", "G3"};
    const char* headings[] = {"社員Code", "氏名", "2024年6月28日", "なし", "なし", "なし", "合計"};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(at(row3[c]), headings[c]);
    EXPECT_EQ(at("A4"), "000001");
    EXPECT_EQ(at("B4"), "社員000001");
    EXPECT_EQ(at("C4"), "300 #,##0");
    EXPECT_EQ(at("D4"), "<none>");
    EXPECT_EQ(at("G4"), "300 #,##0");
    EXPECT_EQ(at("A5"), "000002");
    // An empty amount writes no cell at all, unlike the total of 0 in the same row.
    EXPECT_EQ(at("C5"), "<none>");
    EXPECT_EQ(at("G5"), "0 #,##0");  // the total is always there
    // Row 6 is 000006, as 000005 has no summer amount. The format shows whole yen, but the cell
    // keeps the 0.7.
    EXPECT_EQ(at("C6"), "0.7 #,##0");
    EXPECT_EQ(at("A7"), "<none>");  // no totals row
}

TEST(AnnualTableDemo, EachDateShowsTheStoredTotalOfItsRow) {
    testing_support::TempCompany company(60);
    const auto cn = company.connect();
    QSqlQuery dates = cn->exec("SELECT 基準日 FROM Sデータ取込年月日運用 ORDER BY 基準日");
    // Value-initialised, so the two combos not filled below stay empty.
    AnnualDates chosen{};
    for (int i = 0; dates.next() && i < 2; ++i)
        chosen[static_cast<std::size_t>(i)] = QDate::fromString(dates.value(0).toString(), Qt::ISODate);
    // The second date being valid shows that the loop found two; with fewer, the comparisons below
    // would say little.
    ASSERT_TRUE(chosen[1].isValid());
    bonus::AnnualBuild built = bonus::BuildAnnualTables(*cn, chosen, AnnualStyle::List);
    // A date's amount is the stored 合計 of the employee's row, empty where that is 0 or missing.
    const QString mismatches =
        "SELECT COUNT(*) FROM temp.SNenkan n WHERE "
        "n.kijunbi_%1 IS NOT (SELECT NULLIF(a.合計, 0) FROM S配分基準対応社員 a WHERE a.社員Code = n.社員Code AND a.基準日 = ?)";
    // The query compares with IS NOT, which treats two Nulls as equal and a Null against an amount
    // as a difference; with <> a Null on either side would pass unnoticed. %1 becomes the column
    // number, 1 or 2.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(cn->scalar(mismatches.arg(i + 1), {chosen[static_cast<std::size_t>(i)]}).toInt(), 0) << i;
    EXPECT_EQ(cn->scalar("SELECT COUNT(*) FROM temp.SNenkan WHERE 合計 <> COALESCE(kijunbi_1, 0) + COALESCE(kijunbi_2, 0)").toInt(), 0);
    // One row for each employee with an allocation row on either date: nobody is lost and nobody
    // appears twice.
    EXPECT_EQ(cn->scalar("SELECT COUNT(*) FROM temp.SNenkan").toInt(),
              cn->scalar("SELECT COUNT(DISTINCT 社員Code) FROM S配分基準対応社員 WHERE 基準日 IN (?, ?)", {chosen[0], chosen[1]}).toInt());
}

}  // namespace
