/*
 * Builds the annual bonus table in two temporary work tables and turns it into a printed report or
 * a spreadsheet. BuildAnnualTables checks the dates, gathers the amounts per date in SNenkanhojo
 * and condenses them to one row per employee in SNenkan. readAnnualTable then reads that table,
 * and its rows go with the headings to annualReport or annualSheet. The AnnualBuild has to stay
 * alive until the rows are read, because its work tables are dropped with it.
 */
#include "bonus/annual/AnnualTable.h"

#include "core/Dates.h"
#include "db/CompanyConnection.h"
#include "reports/DataReportSHyou03.h"

#include <algorithm>

namespace bonus {

namespace {

const QString kAnnual = QStringLiteral("SNenkan");
const QString kPerDate = QStringLiteral("SNenkanhojo");
const QString kColumns = QStringLiteral("社員Code TEXT, 氏名 TEXT, kijunbi_1 NUMERIC, kijunbi_2 NUMERIC, kijunbi_3 NUMERIC, "
                                        "kijunbi_4 NUMERIC, 合計 NUMERIC");
const char* const kTitle = "年間賞与支給額";

QString dateColumn(int index) { return QStringLiteral("kijunbi_%1").arg(index + 1); }

// Amounts are added as whole ten-thousandths of a yen, as the currency type keeps them, so that
// a sum is exact; a whole amount goes back as whole yen.
QString tenThousandths(const QString& yen) { return QStringLiteral("CAST(ROUND(%1 * 10000) AS INTEGER)").arg(yen); }
// Null passes through: the test is not true for it, and Null / 10000.0 is Null again. For example
// 12340000 gives the integer 1234 and 12345000 gives 1234.5. The space in "% 10000" keeps
// QString::arg from taking the modulo sign for a place marker.
QString yenOf(const QString& raw) {
    return QStringLiteral("CASE WHEN %1 % 10000 = 0 THEN %1 / 10000 ELSE %1 / 10000.0 END").arg(raw);
}

}  // namespace

AnnualHeadings annualHeadings(const AnnualDates& dates, AnnualStyle style) {
    AnnualHeadings headings;
    for (int i = 0; i < kAnnualDateCount; ++i) {
        const QDate& d = dates[static_cast<std::size_t>(i)];
        if (style == AnnualStyle::List)
            headings[static_cast<std::size_t>(i)] = d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString();
        else
            headings[static_cast<std::size_t>(i)] = d.isValid() ? core::longDate(d) : QStringLiteral("なし");
    }
    return headings;
}

// Empty combos are never duplicates of each other. With the same date in combos 0 and 2 the answer
// is true for both indexes, so the caller decides which of the two is blamed.
bool duplicateBaseDate(const AnnualDates& dates, int index) {
    const QDate& d = dates[static_cast<std::size_t>(index)];
    if (!d.isValid())
        return false;
    for (int i = 0; i < kAnnualDateCount; ++i)
        if (i != index && dates[static_cast<std::size_t>(i)] == d)
            return true;
    return false;
}

core::Message duplicateBaseDateMessage() {
    return {QStringLiteral("基準日が重複しています。"), QStringLiteral("入力エラー"), core::MsgIcon::Critical};
}

AnnualBuild BuildAnnualTables(db::CompanyConnection& cn, const AnnualDates& dates, AnnualStyle style) {
    AnnualBuild build;
    // Both refusals return before any work table is made.
    if (std::none_of(dates.begin(), dates.end(), [](const QDate& d) { return d.isValid(); })) {
        build.refusal = AnnualRefusal{
            {QStringLiteral("１つ以上の基準日を指定してください。"), QStringLiteral("未指定"), core::MsgIcon::Critical}, -1};
        return build;
    }
    // Running from the end finds the later combo of a pair first: with equal dates in 0 and 2,
    // index 3 passes and index 2 is refused. Index 0 needs no test, since its twin would have been
    // found at a higher index.
    for (int i = kAnnualDateCount - 1; i > 0; --i) {
        if (duplicateBaseDate(dates, i)) {
            build.refusal = AnnualRefusal{duplicateBaseDateMessage(), i};
            return build;
        }
    }
    build.headings = annualHeadings(dates, style);
    // Owned by the result from here on, so an exception in a later statement also drops the
    // tables.
    build.tables = std::make_unique<db::WorkTables>(cn, QStringList{kAnnual, kPerDate});
    build.tables->create(kAnnual, kColumns);
    build.tables->create(kPerDate, kColumns);

    // One row per assignment row of each chosen date whose employee has a record row.
    for (int i = 0; i < kAnnualDateCount; ++i) {
        const QDate& d = dates[static_cast<std::size_t>(i)];
        if (!d.isValid())
            continue;
        // Each inserted row fills just one date column, and the other three stay Null. A date
        // chosen in the third combo goes to kijunbi_3 even when the second is empty. The column
        // name is put into the text because SQL cannot bind an identifier; the date itself is
        // bound.
        cn.exec(QStringLiteral("INSERT INTO %1 (社員Code, 氏名, %2) "
                               "SELECT a.社員Code, p.氏名, a.個人別計算 + a.総額配分 + a.金一封 + a.特別加算金 "
                               "FROM S配分基準対応社員 a INNER JOIN 履歴書テーブル p ON p.社員Code = a.社員Code "
                               "WHERE a.基準日 = ?")
                    .arg(db::WorkTables::qualified(kPerDate), dateColumn(i)),
                {d});
    }

    // One row per employee: each date's sum unless it is Null or 0, and the total of those.
    // The name is the one of the employee's first row (SQLite takes a bare column from the row
    // that gives MIN).
    QStringList sums, columns, total;
    // Three lists are built side by side: the inner sums r1 to r4, their conversion back to yen,
    // and the terms of the total. Amounts of 100000.5 and 200000 on the first date give r1 =
    // 1000005000 + 2000000000 = 3000005000, shown as 300000.5. COALESCE keeps a date without an
    // amount from turning the whole total into Null.
    for (int i = 0; i < kAnnualDateCount; ++i) {
        const QString r = QStringLiteral("r%1").arg(i + 1);
        sums << QStringLiteral("NULLIF(SUM(%1), 0) AS %2").arg(tenThousandths(dateColumn(i)), r);
        columns << yenOf(r);
        total << QStringLiteral("COALESCE(%1, 0)").arg(r);
    }
    // The sums are made in an inner query because the outer one uses r1 to r4 twice, for the
    // columns and for the total. MIN(rowid) is selected there only for its effect on the name and
    // is not passed on.
    cn.exec(QStringLiteral("INSERT INTO %1 (社員Code, 氏名, kijunbi_1, kijunbi_2, kijunbi_3, kijunbi_4, 合計) "
                           "SELECT 社員Code, 氏名, %2, %3 FROM (SELECT 社員Code, 氏名, MIN(rowid), %4 FROM %5 GROUP BY 社員Code)")
                .arg(db::WorkTables::qualified(kAnnual), columns.join(QStringLiteral(", ")),
                     yenOf(QLatin1Char('(') + total.join(QStringLiteral(" + ")) + QLatin1Char(')')),
                     sums.join(QStringLiteral(", ")), db::WorkTables::qualified(kPerDate)));
    return build;
}

reports::ReportData readAnnualTable(db::CompanyConnection& cn) {
    // The text of the code settles ties between codes with the same number, such as "007" and "7",
    // so that the order is stable.
    QSqlQuery rows = cn.exec(QStringLiteral("SELECT 社員Code, 氏名, kijunbi_1, kijunbi_2, kijunbi_3, kijunbi_4, 合計 "
                                            "FROM %1 ORDER BY CAST(社員Code AS INTEGER), 社員Code")
                                 .arg(db::WorkTables::qualified(kAnnual)));
    return reports::ReportData::fromQuery(rows);
}

reports::ReportPreview annualReport(const reports::ReportData& rows, const AnnualHeadings& headings) {
    const QString reportHeader = QStringLiteral("Section4");
    const std::array<QString, 7> fields = {QStringLiteral("社員Code"), QStringLiteral("氏名"), dateColumn(0), dateColumn(1),
                                           dateColumn(2), dateColumn(3), QStringLiteral("合計")};
    // Only the four date columns take their captions from the headings; the others show their
    // field names. The position in both arrays has to agree, as field and caption are paired by
    // index.
    const std::array<QString, 7> captions = {fields[0], fields[1], headings[0], headings[1], headings[2], headings[3],
                                             fields[6]};

    reports::ReportPreview report(reports::DataReportSHyou03());
    report.setCaption(QStringLiteral("年間賞与"));
    report.setDataSource(rows);
    reports::bindDataReportSHyou03Columns(report, fields, captions);
    report.setLabelCaption(reportHeader, QStringLiteral("Label4"), QString::fromUtf8(kTitle));
    report.setLabelCaption(reportHeader, QStringLiteral("Label6"), QString());
    if (rows.rowCount() == 0)
        report.setControlVisible(reportHeader, QStringLiteral("Label9"), true);
    return report;
}

// Title in row 1, headings in row 3 and data from row 4, with row 2 left blank.
reports::SpreadsheetExport annualSheet(const reports::ReportData& rows, const AnnualHeadings& headings) {
    reports::SpreadsheetExport sheet(QString::fromUtf8(kTitle));
    sheet.setCell(1, 1, QString::fromUtf8(kTitle));
    const QString row3[] = {QStringLiteral("社員Code"), QStringLiteral("氏名"), headings[0], headings[1],
                            headings[2], headings[3], QStringLiteral("合計")};
    for (int c = 0; c < 7; ++c)
        sheet.setCell(3, c + 1, row3[c]);
    using reports::CellValue;
    // One kind per column, in the order of the SELECT in readAnnualTable. The employee code is
    // written as text, which keeps leading zeros.
    sheet.setRows(4, rows, {CellValue::textOf, CellValue::textOf, CellValue::amount, CellValue::amount, CellValue::amount,
                            CellValue::amount, CellValue::amount});
    return sheet;
}

}  // namespace bonus
