/*
 * Writes the workbooks of the bonus and personnel parts, has LibreOffice Calc read them, and
 * compares what Calc found with what was meant. The test first collects Workbook entries, each a
 * sheet with its expected texts, headings and column kinds, then writes them and reads them all in
 * one go. Two checks follow for each book. differences() holds Calc's cells against the export's
 * own, which catches losses in writing; unmet() holds them against the literal expectations, which
 * catches an export that is wrong in itself.
 */
#include "bonus/annual/AnnualTable.h"
#include "bonus/calc/PayCoefficientPanel.h"
#include "bonus/calc/PaymentList.h"
#include "bonus/check/InputStatusCheck.h"
#include "bonus/settings/AllocationSettings.h"
#include "personnel/SearchSnapshot.h"
#include "personnel/SelectionLists.h"
#include "reports/SpreadsheetExport.h"
#include "support/ExportSupport.h"
#include "support/TestSupport.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <cmath>
#include <gtest/gtest.h>

using reports::CellValue;
using reports::SpreadsheetExport;
using testing_support::CalcCell;
using testing_support::cellRef;

namespace {

// What a user of a sheet relies on in a column, whatever the export says it meant.
enum class Column { Code, Text, Amount, Coefficient, Date };

// A sheet together with what is expected of it. The headings and the column kinds run in parallel
// and must have the same length, as unmet() looks up a kind by the heading's position.
struct Workbook {
    QString name;
    SpreadsheetExport sheet;
    std::map<QString, QString> lines;  // the texts above the headings, by reference
    // Counts from 1; the data starts in the row below, and a sheet without texts above its
    // headings has 1 here.
    int headingRow;
    QStringList headings;              // exactly
    std::vector<Column> columns;       // the kind of each column under the headings
};

// Column kinds as runs: {{1, Code}, {5, Amount}}.
std::vector<Column> columnsOf(std::initializer_list<std::pair<int, Column>> runs) {
    // The counts of the runs have to add up to the number of headings: {1, Code}, {1, Text}, {5,
    // Amount} gives seven kinds for seven headings.
    std::vector<Column> columns;
    for (const auto& [count, kind] : runs)
        columns.insert(columns.end(), static_cast<std::size_t>(count), kind);
    return columns;
}

// Takes a null pointer for a cell that Calc does not have, so a message can be built without a
// check by the caller.
QString describe(const CalcCell* cell) {
    if (!cell)
        return QStringLiteral("nothing");
    return QStringLiteral("%1 \"%2\" shown \"%3\" format \"%4\"").arg(cell->type, cell->value, cell->text, cell->format);
}

// Each cell of the sheet against the cell as Calc reads it: a text the same text, a number the
// same number in the same format and shown as the export shows it, an empty cell no cell.
QStringList differences(const SpreadsheetExport& sheet, const std::map<QString, CalcCell>& read) {
    QStringList found;
    int lastRow = sheet.lastRow();
    int lastColumn = sheet.lastColumn();
    static const QRegularExpression reference(QStringLiteral("^([A-Z]+)([0-9]+)$"));
    // Widens the range to the cells that Calc found, so that a cell outside the sheet's own range
    // is compared too and not passed over.
    for (const auto& [ref, cell] : read) {
        const QRegularExpressionMatch m = reference.match(ref);
        // Reads the letters as a number in base 26 with A as 1: for AB12 the column is 1 * 26 + 2
        // = 28 and the row 12.
        int column = 0;
        for (const QChar c : m.captured(1))
            column = column * 26 + (c.unicode() - u'A' + 1);
        lastRow = std::max(lastRow, m.captured(2).toInt());
        lastColumn = std::max(lastColumn, column);
    }
    for (int r = 1; r <= lastRow; ++r) {
        for (int c = 1; c <= lastColumn; ++c) {
            const CellValue meant = sheet.cell(r, c);
            const auto it = read.find(cellRef(r, c));
            const CalcCell* got = it == read.end() ? nullptr : &it->second;
            // Stays false unless the case for the meant kind proves the cell equal, so a number
            // that Calc reads as a string is reported.
            bool same = false;
            switch (meant.kind) {
            case CellValue::Kind::Empty: same = !got; break;
            case CellValue::Kind::Text: same = got && got->type == u"string" && got->text == meant.text; break;
            // The tolerance is relative above 1 and absolute below it: 1,200,000 may be off by
            // 0.000000012. The shown text is compared only where a format is set, since without
            // one Calc chooses the display itself.
            case CellValue::Kind::Number:
                // Calc keeps fifteen significant digits.
                same = got && got->type == u"float" &&
                       std::abs(got->value.toDouble() - meant.number) <= 1e-14 * std::max(1.0, std::abs(meant.number)) &&
                       got->format == meant.format && (meant.format.isEmpty() || got->text == meant.displayText());
                break;
            }
            // Only numbers are told apart in the message, so a cell meant to be empty is reported
            // as a text of "".
            if (!same)
                found << QStringLiteral("%1: meant %2 \"%3\" format \"%4\", Calc reads %5")
                             .arg(cellRef(r, c), meant.kind == CellValue::Kind::Number ? QStringLiteral("number") : QStringLiteral("text"),
                                  meant.kind == CellValue::Kind::Number ? QString::number(meant.number, 'g', 17) : meant.text,
                                  meant.format, describe(got));
        }
    }
    return found;
}

// The lines, the headings and every data cell as Calc reads them, checked without the export's
// cells: what a user adds up, sorts and looks codes up by.
QStringList unmet(const Workbook& book, const std::map<QString, CalcCell>& read) {
    QStringList found;
    // Gives a null pointer for a cell Calc does not have; the checks below take that as blank.
    const auto at = [&read](const QString& ref) {
        const auto it = read.find(ref);
        return it == read.end() ? nullptr : &it->second;
    };
    const auto expectText = [&](const QString& ref, const QString& text) {
        const CalcCell* cell = at(ref);
        // The condition is true on failure. An empty expectation demands that there be no cell at
        // all, and any other one a string cell with exactly that text.
        if (text.isEmpty() ? cell != nullptr : !cell || cell->type != u"string" || cell->text != text)
            found << QStringLiteral("%1: meant \"%2\", Calc reads %3").arg(ref, text, describe(cell));
    };
    for (const auto& [ref, text] : book.lines)
        expectText(ref, text);
    // Goes one column past the last heading, where value() yields an empty string, so the cell to
    // the right of the headings has to be absent: with seven headings, column 8.
    for (int c = 1; c <= book.headings.size() + 1; ++c)
        expectText(cellRef(book.headingRow, c), book.headings.value(c - 1));

    static const QRegularExpression code(QStringLiteral("^[0-9]{6}$"));
    static const QRegularExpression date(QStringLiteral("^[0-9]{4}年[0-9]{1,2}月[0-9]{1,2}日$"));
    int rows = 0;
    // The data ends at the first row without a cell in column 1, the employee code.
    for (int r = book.headingRow + 1; at(cellRef(r, 1)); ++r, ++rows) {
        for (int c = 1; c <= book.headings.size(); ++c) {
            const CalcCell* cell = at(cellRef(r, c));
            // A blank is accepted in a column of any kind, as an employee may lack a date or an
            // amount.
            if (!cell)
                continue;
            bool met = false;
            // Amounts and coefficients have to be numbers with their format, or Calc could not add
            // them up. Codes and dates have to be strings, which keeps the leading zeros and the
            // wording of the date.
            switch (book.columns.at(static_cast<std::size_t>(c - 1))) {
            case Column::Code: met = cell->type == u"string" && code.match(cell->text).hasMatch(); break;
            case Column::Text: met = cell->type == u"string"; break;
            case Column::Amount: met = cell->type == u"float" && cell->format == u"#,##0"; break;
            case Column::Coefficient: met = cell->type == u"float" && cell->format == u"#,##0.000"; break;
            case Column::Date: met = cell->type == u"string" && date.match(cell->text).hasMatch(); break;
            }
            if (!met)
                found << QStringLiteral("%1 (%2): Calc reads %3").arg(cellRef(r, c), book.headings.at(c - 1), describe(cell));
        }
    }
    // The loop above finds no fault in a sheet without data, so that case is reported here.
    if (rows == 0)
        found << QStringLiteral("no row under the headings");
    return found;
}

QString u(const char* text) { return QString::fromUtf8(text); }

QStringList texts(std::initializer_list<const char*> list) {
    QStringList result;
    for (const char* t : list)
        result << u(t);
    return result;
}

// Every kind of workbook the program writes, written from the demonstration company as the screens
// write them, opened in LibreOffice Calc.
TEST(ExportReadBack, EveryWorkbookReadsInCalcAsTheProgramMeantIt) {
    testing_support::TempCompany company(60);
    const auto cn = company.connect();
    // Stands ready before the first show(), as its list of opened files is compared with the
    // written paths at the end.
    testing_support::CapturedExports exports;
    std::vector<Workbook> books;

    // The payment list of a per-person basis after its calculation, with the pay-coefficient line.
    const bonus::AllocationRun managers{u("2024/12/10"), u("02"), u("01")};
    // The list is prepared before readPaymentList() reads it for the same run; the panel below
    // also comes after this step.
    bonus::preparePaymentList(*cn, managers, bonus::basisMethodFlags(*cn, u("02"), u("01")));
    const QString line =
        bonus::PayCoefficientLine(bonus::preparePayCoefficientPanel(*cn, managers).panel, bonus::LineWording::Sheet);
    // Two texts stand above the headings, in A1 and A2, which puts the headings in row 3.
    books.push_back({u("賞与支給額"), bonus::paymentListSheet(bonus::readPaymentList(*cn, managers), u("管理職"), u("管理職"), line),
                     {{u("A1"), u("◆管理職／管理職")}, {u("A2"), u("★支給係数 = 1.200")}}, 3,
                     texts({"社員Code", "氏名", "個人別計算", "総額配分", "金一封", "特別加算金", "合計"}),
                     columnsOf({{1, Column::Code}, {1, Column::Text}, {5, Column::Amount}})});

    // The input-status check of both methods: the items' columns, then the grade (the evaluation
    // coefficient is headed 評価 too), the coefficient and the total.
    const bonus::AllocationRun general{u("2024/12/10"), u("01"), u("01")};
    // The eleven coefficients run from 年齢 to 入力1. Headings are matched by position and not by
    // name, so the second 評価, which is text, does not clash with the first.
    books.push_back({u("入力状況チェック（個人別計算）"),
                     bonus::inputStatusCheck(*cn, u("1"), general, u("一般社員"), u("一般・個人別計算")),
                     {{u("A1"), u("◆一般社員／一般・個人別計算◆基礎額・係数の入力状況チェック【個人別計算】")}}, 3,
                     texts({"社員Code", "氏名", "基礎額Ａ", "基礎額Ｂ", "年齢", "勤続年数", "等級", "評価", "社員区分", "所属大",
                            "役職", "通勤方法", "血液型", "勤務地", "入力1", "評価", "支給係数", "合計"}),
                     columnsOf({{1, Column::Code}, {1, Column::Text}, {2, Column::Amount}, {11, Column::Coefficient},
                                {1, Column::Text}, {1, Column::Coefficient}, {1, Column::Amount}})});
    // This method has four coefficient items, from 等級 to 入力2, and its coefficient column is headed
    // 賞与係数 instead of 支給係数.
    const bonus::AllocationRun sales{u("2024/12/10"), u("01"), u("02")};
    books.push_back({u("入力状況チェック（総額配分）"),
                     bonus::inputStatusCheck(*cn, u("2"), sales, u("一般社員"), u("一般・営業総額配分")),
                     {{u("A1"), u("◆一般社員／一般・営業総額配分◆基礎額・係数の入力状況チェック【総額配分】")}}, 3,
                     texts({"社員Code", "氏名", "基礎額Ａ", "基礎額Ｂ", "等級", "評価", "役職", "入力2", "評価", "賞与係数", "合計"}),
                     columnsOf({{1, Column::Code}, {1, Column::Text}, {2, Column::Amount}, {4, Column::Coefficient},
                                {1, Column::Text}, {1, Column::Coefficient}, {1, Column::Amount}})});

    // The annual table of both dates of the year.
    {
        // The two null dates fill the unused places of the four, which are headed なし. With the
        // total that makes five amount columns.
        const bonus::AnnualBuild built = bonus::BuildAnnualTables(
            *cn, {QDate(2024, 6, 28), QDate(2024, 12, 10), QDate(), QDate()}, bonus::AnnualStyle::Export);
        ASSERT_FALSE(built.refusal);
        books.push_back({u("年間賞与支給額"), bonus::annualSheet(bonus::readAnnualTable(*cn), built.headings),
                         {{u("A1"), u("年間賞与支給額")}}, 3,
                         texts({"社員Code", "氏名", "2024年6月28日", "2024年12月10日", "なし", "なし", "合計"}),
                         columnsOf({{1, Column::Code}, {1, Column::Text}, {5, Column::Amount}})});
    }

    // The personnel sheets of every employee, as the search hands them over.
    QStringList everyone;
    QSqlQuery codes = cn->exec(u("SELECT 社員Code FROM 履歴書テーブル ORDER BY 社員Code"));
    while (codes.next())
        everyone << codes.value(0).toString();
    // Has to come before the reads below, since ListScope::all() covers the employees handed over
    // here.
    personnel::handOverSelection(*cn, everyone, personnel::SelectionSnapshot::Listed, QDate(2024, 12, 10), {});
    const personnel::ListScope all = personnel::ListScope::all();
    // The 22 text columns at the end include the grade, the step and the postal code, which look
    // like numbers but are not to be added up.
    books.push_back({u("社員データ"),
                     personnel::employeeSheet(personnel::readEmployeeSheetRows(*cn, all), personnel::freeItemHeadings(*cn)),
                     {}, 1,
                     texts({"社員Code", "氏名", "フリガナ", "性別", "婚姻区分", "世帯主区分", "生年月日", "入社日", "郵便番号",
                            "住所１", "住所２", "tel", "fax", "最終学歴", "出身地", "採用区分", "通勤方法", "血液型", "勤務地",
                            "未設定", "未設定", "社員区分名", "所属大名", "所属小名", "役職名", "職種名", "コース名", "等級",
                            "号俸", "評語"}),
                     columnsOf({{1, Column::Code}, {5, Column::Text}, {2, Column::Date}, {22, Column::Text}})});
    books.push_back({u("家族データ"), personnel::familySheet(personnel::readFamilyList(*cn, all), true), {}, 1,
                     texts({"社員Code", "氏名", "家族フリガナ", "家族氏名", "続柄", "性別", "生年月日", "扶養", "同居", "障害"}),
                     columnsOf({{1, Column::Code}, {5, Column::Text}, {1, Column::Date}, {3, Column::Text}})});
    books.push_back({u("資格・免許データ"), personnel::qualificationSheet(personnel::readQualificationList(*cn, all)), {}, 1,
                     texts({"社員Code", "氏名", "資格・免許", "業務必要性", "取得年月日"}),
                     columnsOf({{1, Column::Code}, {3, Column::Text}, {1, Column::Date}})});

    // Written and handed to the desktop as the screens do, then all read by one Calc.
    QStringList paths;
    for (const Workbook& book : books)
        paths << book.sheet.show();
    // show() returns the path it wrote; equality in order means each file was handed to the
    // desktop once.
    ASSERT_EQ(exports.opened(), paths);
    const std::vector<std::map<QString, CalcCell>> read = testing_support::readInCalc(paths);
    // The results are matched to the books by index, so the two lists must be equally long before
    // the loop.
    ASSERT_EQ(read.size(), books.size());

    for (std::size_t i = 0; i < books.size(); ++i) {
        SCOPED_TRACE(books[i].name.toStdString());
        // Asserted before unmet(), whose at() would throw if a column had no kind.
        ASSERT_EQ(books[i].columns.size(), static_cast<std::size_t>(books[i].headings.size()));
        // Compared with an empty list so that a failure prints the faults themselves, cut to
        // twenty to keep the output readable.
        EXPECT_EQ(differences(books[i].sheet, read[i]).mid(0, 20), QStringList());
        EXPECT_EQ(unmet(books[i], read[i]).mid(0, 20), QStringList());
    }
}

}  // namespace
