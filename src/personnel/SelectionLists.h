#pragma once

#include "reports/ReportPreview.h"
#include "reports/SpreadsheetExport.h"

#include <QDate>
#include <QString>
#include <array>

namespace db {
class CompanyConnection;
}

// The lists and sheets of the employees the personnel search handed over (社員絞込, and the
// snapshot of the selection for the employee lists). Queries, layouts bound and sheets filled,
// without a widget, so that what is drawn and written can be read back.
namespace personnel {

// Whom a list covers: every employee of 社員絞込 in the order of the code as a number, or the one
// selected among them. Retired employees are listed by the retiree list alone.
struct ListScope {
    bool allListed = true;
    QString selectedCode;

    static ListScope all() { return {}; }
    static ListScope one(const QString& code) { return {false, code}; }
};

// The employee ledger and the planned-retiree list: the twelve columns of the employees with a
// transfer in force in the snapshot and a known gender code.
reports::ReportData readEmployeeLedger(db::CompanyConnection& connection, const ListScope& scope);

// What DataReportJShain shows besides the employees: the title (caption and Label13), the line
// under it (Label15), the company (Label16), and the field and heading of the second date (Text6).
struct EmployeeListText {
    QString title;
    QString headerLine;
    QString companyName;
    QString secondDateField = QStringLiteral("入社日");
    QString secondDateHeading = QStringLiteral("入 社 日");
};
reports::ReportPreview employeeListReport(const reports::ReportData& rows, const EmployeeListText& text);

// "基準日：yyyy年M月d日".
QString baseDateLine(const QDate& baseDate);

// The retiree list of the retiree search: the same columns with 退職日 for 入社日, of the retired
// employees of the selection.
reports::ReportData readRetireeList(db::CompanyConnection& connection, const ListScope& scope);
// Its text: "退職者一覧", the period "yyyy年M月d日～yyyy年M月d日の退職者" (beginning with "～" without a
// start), and 退職日 headed "退 職 日".
EmployeeListText retireeListText(const QDate& from, const QDate& to, const QString& companyName);

// The family list: every family member of the employees whose five codes are known to their
// masters, the members of one employee by their relationship code.
reports::ReportData readFamilyList(db::CompanyConnection& connection, const ListScope& scope);
reports::ReportPreview familyListReport(const reports::ReportData& rows, const QString& companyName);

// The qualification list: every qualification whose two codes are known, those of one employee by
// their code.
reports::ReportData readQualificationList(db::CompanyConnection& connection, const ListScope& scope);
reports::ReportPreview qualificationListReport(const reports::ReportData& rows, const QString& companyName);

// The employee sheet's thirty columns: the record, the names of its codes (gender, marital and
// household status required; the others may be empty), the snapshot's names, grade, step and rating.
reports::ReportData readEmployeeSheetRows(db::CompanyConnection& connection, const ListScope& scope);

// The sheets: a heading row, then the rows as they come, dates as "yyyy年m月d日", every other value
// as stored. Headings 17–21 of the employee sheet are the company's names of its free items. A
// result beyond the rows of a sheet is refused (ExportError) before anything is written.
// The headings of the employee sheet's free-item columns: the company's names of its free items
// ("未設定" as stored), empty without a company row.
std::array<QString, 5> freeItemHeadings(db::CompanyConnection& connection);
reports::SpreadsheetExport employeeSheet(const reports::ReportData& rows, const std::array<QString, 5>& freeItemNames);
reports::SpreadsheetExport familySheet(const reports::ReportData& rows, bool allListed);
reports::SpreadsheetExport qualificationSheet(const reports::ReportData& rows);

}  // namespace personnel
