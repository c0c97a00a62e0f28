/*
 * Brings the stored amounts of a run up to date, reads them as a listing and turns that listing
 * into a printed report or a sheet. preparePaymentList writes and must run before readPaymentList
 * if the totals are to be current; the two builders only use the ReportData they are given. The
 * SELECT, kColumns and the sheet's cell rules follow one column order, so a change to one has to
 * be made in the others. The pay-coefficient line is made apart and passed in as finished text.
 */
#include "bonus/calc/PaymentList.h"

#include "bonus/calc/AssignmentTotals.h"
#include "core/Numbers.h"
#include "db/CompanyConnection.h"
#include "reports/DataReportSHyou03.h"

#include <QSqlQuery>

namespace bonus {

namespace {

const char* const kTitle = "賞与支給額";
// The listing's columns, which are also the headings and the fields of the list.
const char* const kColumns[] = {"社員Code", "氏名", "個人別計算", "総額配分", "金一封", "特別加算金", "合計"};

QString heading(const QString& categoryName, const QString& basisName) {
    return QStringLiteral("◆") + categoryName + QStringLiteral("／") + basisName;
}

}  // namespace

void preparePaymentList(db::CompanyConnection& cn, const AllocationRun& run, const MethodFlags& flags) {
    db::Transaction tx(cn);
    refreshAssignmentTotals(cn, run, flags);
    tx.commit();
}

reports::ReportData readPaymentList(db::CompanyConnection& cn, const AllocationRun& run) {
    // CAST puts code "2" before "10", which a text sort would reverse. The second key settles
    // codes that cast to the same number, such as "1" and "01", so the order is the same on each
    // reading.
    QSqlQuery q = cn.exec(QStringLiteral(
                              "SELECT a.社員Code, p.氏名, a.個人別計算, a.総額配分, a.金一封, a.特別加算金, a.合計 "
                              "FROM 履歴書テーブル p INNER JOIN S配分基準対応社員 a ON p.社員Code = a.社員Code "
                              "WHERE a.基準日 = ? AND a.配分区分 = ? AND a.配分基準 = ? "
                              "ORDER BY CAST(a.社員Code AS INTEGER), a.社員Code"),
                          run.bound());
    return reports::ReportData::fromQuery(q);
}

QString PayCoefficientLine(const PayCoefficientPanel& panel, LineWording wording) {
    const bool sheet = wording == LineWording::Sheet;
    const QString word = sheet ? QStringLiteral("★支給係数") : QStringLiteral("支給係数");
    // The Uniform case dereferences panel.uniform, so it relies on mode() giving Uniform only
    // while that row is present. RunValues falls through to the empty return, which the builders
    // take as no line to show.
    switch (panel.mode()) {
    case PayCoefficientPanel::Mode::Uniform:
        return word + QStringLiteral(" = ") + core::formatNumber(panel.uniform->corrected, 3);
    case PayCoefficientPanel::Mode::ByGrade: {
        QString line = word;
        for (const PanelGradeRow& row : panel.grades)
            line += QStringLiteral("  ") + row.grade + (sheet ? QStringLiteral(" = ") : QStringLiteral("=")) +
                    core::formatNumber(row.corrected, 3);
        return line;
    }
    case PayCoefficientPanel::Mode::RunValues:
        break;
    }
    return {};
}

reports::ReportPreview paymentListReport(const reports::ReportData& rows, const QString& categoryName,
                                         const QString& basisName, const QString& payCoefficientLine) {
    const QString reportHeader = QStringLiteral("Section4");
    // The loop runs by the size of this array and indexes kColumns with it, so the array must not
    // be longer than kColumns.
    std::array<QString, 7> columns;
    for (std::size_t c = 0; c < columns.size(); ++c)
        columns[c] = QString::fromUtf8(kColumns[c]);

    reports::ReportPreview report(reports::DataReportSHyou03());
    report.setCaption(QString::fromUtf8(kTitle));
    report.setDataSource(rows);
    reports::bindDataReportSHyou03Columns(report, columns, columns);
    report.setLabelCaption(reportHeader, QStringLiteral("Label4"), QString::fromUtf8(kTitle));
    report.setLabelCaption(reportHeader, QStringLiteral("Label6"), heading(categoryName, basisName));
    // Without rows, Label9 appears with the caption it already has. The next test runs afterwards,
    // so a pay-coefficient line replaces that caption even when the listing is empty.
    if (rows.rowCount() == 0)
        report.setControlVisible(reportHeader, QStringLiteral("Label9"), true);
    if (!payCoefficientLine.isEmpty()) {
        report.setControlVisible(reportHeader, QStringLiteral("Label9"), true);
        report.setLabelCaption(reportHeader, QStringLiteral("Label9"), payCoefficientLine);
    }
    return report;
}

reports::SpreadsheetExport paymentListSheet(const reports::ReportData& rows, const QString& categoryName,
                                            const QString& basisName, const QString& payCoefficientLine) {
    reports::SpreadsheetExport sheet(QString::fromUtf8(kTitle));
    sheet.setCell(1, 1, heading(categoryName, basisName));
    sheet.setCell(2, 1, payCoefficientLine);  // an empty text leaves no cell
    for (int c = 0; c < 7; ++c)
        sheet.setCell(3, c + 1, QString::fromUtf8(kColumns[c]));
    using reports::CellValue;
    // One rule per column, in the order of the SELECT: code and name, then the five amounts.
    sheet.setRows(4, rows, {CellValue::stored, CellValue::stored, CellValue::amount, CellValue::amount, CellValue::amount,
                            CellValue::amount, CellValue::amount});
    return sheet;
}

}  // namespace bonus
