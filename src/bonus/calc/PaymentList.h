#pragma once

#include "bonus/calc/PayCoefficientPanel.h"
#include "bonus/run/AllocationRun.h"
#include "bonus/settings/AllocationSettings.h"
#include "reports/ReportPreview.h"
#include "reports/SpreadsheetExport.h"

#include <QString>

namespace db {
class CompanyConnection;
}

// The payment list of a run: its assignment rows prepared, listed, printed (DataReportSHyou03) and
// sent to a sheet.
namespace bonus {

// The preparation: refreshAssignmentTotals (the amounts of the methods whose flag is False := 0,
// 合計 := the sum of the four) in one transaction of its own, nested in the caller's when there is
// one; a lasting change of the run, the same whenever it is repeated. Throws after rolling back.
void preparePaymentList(db::CompanyConnection& connection, const AllocationRun& run, const MethodFlags& flags);

// The listing: 社員Code, 氏名, 個人別計算, 総額配分, 金一封, 特別加算金, 合計 of the run's assignment rows
// whose employee has a record row, in the order of the code as a number. One statement.
reports::ReportData readPaymentList(db::CompanyConnection& connection, const AllocationRun& run);

// The pay-coefficient line of an open panel, as the list or the sheet words it: the uniform row
// "支給係数 = 1.100" (sheet "★支給係数 = 1.100"); the grade rows "支給係数  S=1.200  A=1.000" (sheet
// "★支給係数  S = 1.200  A = 1.000"), the values as the boxes show them. Empty while the panel is
// closed or shows neither.
enum class LineWording { List, Sheet };
QString PayCoefficientLine(const PayCoefficientPanel& panel, LineWording wording);

// DataReportSHyou03 bound as the payment list "賞与支給額": "◆" category "／" basis under the title,
// the seven headings and fields, sums and averages; Label9 shows the pay-coefficient line when
// there is one, else "該当者はいません。" for a listing without rows.
reports::ReportPreview paymentListReport(const reports::ReportData& rows, const QString& categoryName,
                                         const QString& basisName, const QString& payCoefficientLine);

// The sheet "賞与支給額": (1,1) "◆" category "／" basis, (2,1) the sheet's pay-coefficient line (no
// cell when empty), row 3 the headings, from row 4 one row per listed employee: code and name as
// text, the five amounts as numbers in "#,##0" (Null: no cell).
reports::SpreadsheetExport paymentListSheet(const reports::ReportData& rows, const QString& categoryName,
                                            const QString& basisName, const QString& payCoefficientLine);

}  // namespace bonus
