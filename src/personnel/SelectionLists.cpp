/*
 * Reads the employees handed over in 社員絞込 and turns them into printed lists or spreadsheet sheets.
 * Each list query passes through readSelection, which adds the employment filter, the optional
 * single employee and the order; the resulting rows then go to a report function, which binds them
 * by column name, or to a sheet function, which writes them by position. A change to a query's
 * aliases or column order therefore has to be repeated in its consumer. The employee queries also
 * join IdoChuusyutsuMax2, so that snapshot must be built for the selection beforehand; the family
 * and qualification queries need only 社員絞込.
 */
#include "personnel/SelectionLists.h"

#include "company/CompanyInfo.h"
#include "core/Dates.h"
#include "db/CompanyConnection.h"
#include "reports/DataReportJShain.h"
#include "reports/FamilyQualificationLayouts.h"

#include <QLocale>
#include <QStringList>
#include <initializer_list>

namespace personnel {

namespace {

// Field names and captions are Japanese literals in UTF-8; reading them as Latin-1 would garble
// them and no field would match.
QString u(const char* text) { return QString::fromUtf8(text); }

// These names are the keys under which the layouts register their sections, so they have to match
// the layout's own strings.
const QString kDetail = QStringLiteral("Section1");
const QString kPageHeader = QStringLiteral("Section2");
const QString kReportHeader = QStringLiteral("Section4");

// Whom a list of the selection shows: the current employees, or (the retiree list) the retired.
enum class Employment { Current, Retired };

// The rows of a query over 社員絞込 (alias n) and 履歴書テーブル (alias r): the employees of the
// selection, all of them by the code as a number (then `within`), or the one selected.
reports::ReportData readSelection(db::CompanyConnection& cn, const QString& selectAndJoins, const ListScope& scope,
                                  const QString& within = {}, Employment employment = Employment::Current) {
    // A Null 退職フラグ counts as current: COALESCE turns it into 0 here, while in the retired branch
    // Null <> 0 is not true and drops the row. An employee is therefore found by one of the two
    // filters and not by both.
    QString sql = selectAndJoins + (employment == Employment::Current ? QStringLiteral(" WHERE COALESCE(r.退職フラグ, 0) = 0")
                                                                      : QStringLiteral(" WHERE r.退職フラグ <> 0"));
    QVariantList values;
    // The join with 社員絞込 stays in force for a single employee, so a selected code that is not in
    // the selection gives no rows.
    if (!scope.allListed) {
        sql += QStringLiteral(" AND r.社員Code = ?");
        values << scope.selectedCode;
    }
    // Sorted as text, code 10 would come before 9; the cast puts 9 first. `within` is spliced into
    // the SQL unbound, so it must be a fixed column expression and not user input.
    sql += QStringLiteral(" ORDER BY CAST(n.社員Code AS INTEGER)");
    if (!within.isEmpty())
        sql += QStringLiteral(", ") + within;
    QSqlQuery rows = cn.exec(sql, values);
    return reports::ReportData::fromQuery(rows);
}

// Binds the boxes of the detail and sets the headings of the page header, pair by pair.
void bind(reports::ReportPreview& report, std::initializer_list<std::pair<const char*, const char*>> boxes,
          std::initializer_list<std::pair<const char*, const char*>> headings) {
    // Control names are plain ASCII, so Latin-1 is enough for them, but the fields and captions
    // must go through u().
    for (const auto& [box, field] : boxes)
        report.setDataField(kDetail, QString::fromLatin1(box), u(field));
    for (const auto& [label, caption] : headings)
        report.setLabelCaption(kPageHeader, QString::fromLatin1(label), u(caption));
}

// The family and qualification lists: the title in the caption and Label4, the company in Label6.
reports::ReportPreview memberList(reports::ReportLayout layout, const char* title, const reports::ReportData& rows,
                                  const QString& companyName, std::initializer_list<std::pair<const char*, const char*>> boxes,
                                  std::initializer_list<std::pair<const char*, const char*>> headings) {
    // The layout is taken by value and moved into the report, so each call works on its own copy.
    // Label4 and Label6 are set apart from bind because bind reaches only the detail and the page
    // header.
    reports::ReportPreview report(std::move(layout));
    report.setCaption(u(title));
    report.setTitle(u(title));
    report.setDataSource(rows);
    bind(report, boxes, headings);
    report.setLabelCaption(kReportHeader, QStringLiteral("Label4"), u(title));
    report.setLabelCaption(kReportHeader, QStringLiteral("Label6"), companyName);
    return report;
}

// The rows of one sheet; row 1 holds the headings.
void refuseBeyondSheet(const reports::ReportData& rows) {
    // The row limit of an xlsx sheet. With the headings in row 1, 1048575 data rows still fit and
    // 1048576 are refused.
    constexpr int kSheetRows = 1048576;
    if (rows.rowCount() > kSheetRows - 1)
        throw reports::ExportError(
            QStringLiteral("データが %1 件あり、シートの行数（%2 行）に収まりません。")
                .arg(QLocale(QLocale::Japanese).toString(rows.rowCount()), QLocale(QLocale::Japanese).toString(kSheetRows)));
}

// The heading row and the rows as they come: the date columns (1-based) as text, the rest as stored.
reports::SpreadsheetExport sheetOf(const QString& title, const QStringList& headings, const reports::ReportData& rows,
                                   std::initializer_list<int> dateColumns) {
    // Checked before the sheet object exists, so an oversized result costs no cell work and leaves
    // nothing half filled.
    refuseBeyondSheet(rows);
    reports::SpreadsheetExport sheet(title);
    for (int c = 0; c < headings.size(); ++c)
        sheet.setCell(1, c + 1, headings.at(c));
    // One rule per heading, so the number of headings has to equal the number of columns in the
    // query.
    std::vector<reports::SpreadsheetExport::CellRule> rules(static_cast<size_t>(headings.size()),
                                                            reports::CellValue::stored);
    // Column numbers count from 1 and the vector from 0: 7 sets rules[6]. The index is not
    // checked, so a number above the heading count would write outside the vector.
    for (int c : dateColumns)
        rules[static_cast<size_t>(c - 1)] = reports::CellValue::dateText;
    sheet.setRows(2, rows, std::move(rules));
    return sheet;
}

QStringList headingList(std::initializer_list<const char*> headings) {
    QStringList list;
    for (const char* h : headings)
        list << u(h);
    return list;
}

}  // namespace

// ---- employee ledger and planned-retiree list ----

// The employee lists of DataReportJShain: the record's second date (入社日, or 退職日 for retirees)
// and the snapshot's names.
reports::ReportData readEmployeeList(db::CompanyConnection& cn, const ListScope& scope, Employment employment) {
    // arg() replaces both %1 markers, giving "r.退職日 AS 退職日" for retirees. The alias is what Text6
    // is bound to later, so it has to equal secondDateField of the text passed to
    // employeeListReport. The joins are inner: an employee without a row in IdoChuusyutsuMax2 or
    // with an unknown gender code is left out.
    const QString secondDate = employment == Employment::Current ? QStringLiteral("入社日") : QStringLiteral("退職日");
    return readSelection(
        cn,
        QStringLiteral("SELECT n.社員Code AS 社員Code, r.氏名 AS 氏名, r.フリガナ AS フリガナ, g.性別 AS 性別, "
                       "r.生年月日 AS 生年月日, r.%1 AS %1, m.社員区分名 AS 社員区分名, m.所属大名 AS 所属大名, "
                       "m.所属小名 AS 所属小名, m.役職名 AS 役職名, m.職種名 AS 職種名, m.コース名 AS コース名 "
                       "FROM 性別マスタ g JOIN 履歴書テーブル r ON g.Code = r.性別 "
                       "JOIN IdoChuusyutsuMax2 m ON r.社員Code = m.社員Code "
                       "JOIN 社員絞込 n ON m.社員Code = n.社員Code")
            .arg(secondDate),
        scope, {}, employment);
}

reports::ReportData readEmployeeLedger(db::CompanyConnection& cn, const ListScope& scope) {
    return readEmployeeList(cn, scope, Employment::Current);
}

reports::ReportData readRetireeList(db::CompanyConnection& cn, const ListScope& scope) {
    return readEmployeeList(cn, scope, Employment::Retired);
}

// The two dates only word the header line. readRetireeList does not filter by them, so the line is
// true only when 社員絞込 was filled for the same period.
EmployeeListText retireeListText(const QDate& from, const QDate& to, const QString& companyName) {
    EmployeeListText text;
    text.title = u("退職者一覧");
    text.headerLine = core::longDate(from) + u("～") + core::longDate(to) + u("の退職者");
    text.companyName = companyName;
    text.secondDateField = u("退職日");
    text.secondDateHeading = u("退 職 日");
    return text;
}

QString baseDateLine(const QDate& baseDate) { return u("基準日：") + core::longDate(baseDate); }

// Rows of readEmployeeLedger go with the default second-date field, rows of readRetireeList with
// the text from retireeListText; mixed up, Text6 would name a field the rows do not have.
reports::ReportPreview employeeListReport(const reports::ReportData& rows, const EmployeeListText& text) {
    reports::ReportPreview report(reports::DataReportJShain());
    report.setCaption(text.title);
    report.setTitle(text.title);
    report.setDataSource(rows);
    // bind takes C strings, so these byte arrays own the memory its pointers refer to and must
    // stay alive until it returns.
    const QByteArray secondField = text.secondDateField.toUtf8();
    const QByteArray secondHeading = text.secondDateHeading.toUtf8();
    // The layout numbers its cells down each column: an odd number is the upper line and the next
    // even number the cell below it, as with 生年月日 in Text5 and the second date in Text6. Labels
    // follow the same numbering, so a moved field needs its label moved too.
    bind(report,
         {{"Text1", "社員Code"}, {"Text2", "性別"}, {"Text3", "フリガナ"}, {"Text4", "氏名"}, {"Text5", "生年月日"},
          {"Text6", secondField.constData()}, {"Text7", "社員区分名"}, {"Text8", "役職名"}, {"Text9", "所属大名"},
          {"Text10", "職種名"}, {"Text11", "所属小名"}, {"Text12", "コース名"}},
         {{"Label1", "Code"}, {"Label2", "性別"}, {"Label3", "フリガナ"}, {"Label4", "氏　　名"}, {"Label5", "生年月日"},
          {"Label6", secondHeading.constData()}, {"Label7", "社員区分"}, {"Label8", "役　　職"}, {"Label9", "所 属 大"},
          {"Label10", "職　　種"}, {"Label11", "所 属 小"}, {"Label12", "コ ー ス"}});
    report.setLabelCaption(kReportHeader, QStringLiteral("Label13"), text.title);
    report.setLabelCaption(kReportHeader, QStringLiteral("Label15"), text.headerLine);
    report.setLabelCaption(kReportHeader, QStringLiteral("Label16"), text.companyName);
    return report;
}

// ---- family and qualification lists ----

reports::ReportData readFamilyList(db::CompanyConnection& cn, const ListScope& scope) {
    // Both the employee and the family member have 氏名 and フリガナ; here 氏名 is the employee's, while
    // 家族氏名 and フリガナ are the member's. Members follow their relationship code as a number, and the
    // code's text decides between equal numbers such as 1 and 01.
    return readSelection(
        cn,
        QStringLiteral("SELECT n.社員Code AS 社員Code, r.氏名 AS 氏名, f.フリガナ AS フリガナ, f.氏名 AS 家族氏名, "
                       "z.続柄 AS 続柄, g.性別 AS 性別, f.生年月日 AS 生年月日, h.扶養 AS 扶養, d.同居 AS 同居, "
                       "s.障害 AS 障害 "
                       "FROM 家族テーブル f JOIN 障害マスタ s ON s.Code = f.障害 JOIN 続柄マスタ z ON z.Code = f.続柄 "
                       "JOIN 同居マスタ d ON d.Code = f.同居 JOIN 扶養マスタ h ON h.Code = f.扶養 "
                       "JOIN 性別マスタ g ON g.Code = f.性別 JOIN 履歴書テーブル r ON r.社員Code = f.社員Code "
                       "JOIN 社員絞込 n ON r.社員Code = n.社員Code"),
        scope, QStringLiteral("CAST(f.続柄 AS INTEGER), f.続柄"));
}

// The labels jump from Label3 to Label7 because memberList uses Label4 and Label6 for the title
// and the company.
reports::ReportPreview familyListReport(const reports::ReportData& rows, const QString& companyName) {
    return memberList(reports::DataReportJkazoku(), "家族情報一覧", rows, companyName,
                      {{"Text1", "社員Code"}, {"Text2", "フリガナ"}, {"Text3", "続柄"}, {"Text4", "生年月日"},
                       {"Text5", "同居"}, {"Text6", "氏名"}, {"Text7", "家族氏名"}, {"Text8", "性別"}, {"Text9", "扶養"},
                       {"Text10", "障害"}},
                      {{"Label1", "社員Code"}, {"Label2", "フリガナ"}, {"Label3", "続柄"}, {"Label7", "生年月日"},
                       {"Label8", "同居"}, {"Label9", "氏名"}, {"Label10", "家族氏名"}, {"Label11", "性別"},
                       {"Label12", "扶養"}, {"Label13", "障害"}});
}

// 資格・免許 is a code in the employee's row and a name in the master. The name is selected, but the
// order goes by the code, so the list is not alphabetical.
reports::ReportData readQualificationList(db::CompanyConnection& cn, const ListScope& scope) {
    return readSelection(
        cn,
        QStringLiteral("SELECT n.社員Code AS 社員Code, r.氏名 AS 氏名, q.資格・免許 AS 資格・免許, "
                       "b.業務必要性 AS 業務必要性, t.取得年月日 AS 取得年月日 "
                       "FROM 資格・免許テーブル t JOIN 業務必要性マスタ b ON b.Code = t.業務必要性 "
                       "JOIN 資格・免許マスタ q ON q.Code = t.資格・免許 JOIN 履歴書テーブル r ON r.社員Code = t.社員Code "
                       "JOIN 社員絞込 n ON r.社員Code = n.社員Code"),
        scope, QStringLiteral("CAST(t.資格・免許 AS INTEGER), t.資格・免許"));
}

reports::ReportPreview qualificationListReport(const reports::ReportData& rows, const QString& companyName) {
    return memberList(reports::DataReportJshikaku(), "資格・免許保有状況一覧", rows, companyName,
                      {{"Text1", "社員Code"}, {"Text2", "氏名"}, {"Text3", "資格・免許"}, {"Text4", "業務必要性"},
                       {"Text5", "取得年月日"}},
                      {{"Label1", "社員Code"}, {"Label2", "氏名"}, {"Label3", "資格・免許"}, {"Label7", "業務必要性"},
                       {"Label8", "取得年月日"}});
}

// ---- sheets ----

reports::ReportData readEmployeeSheetRows(db::CompanyConnection& cn, const ListScope& scope) {
    // The columns are matched to the headings of employeeSheet by position alone: 16 from the
    // record and its masters, 5 free items, 9 from the snapshot. The LEFT JOINs keep an employee
    // whose optional code is empty or unknown, with an empty cell; as inner joins they would drop
    // the whole row.
    return readSelection(
        cn,
        QStringLiteral("SELECT n.社員Code, r.氏名, r.フリガナ, g.性別, k.婚姻区分, h.世帯主区分, r.生年月日, r.入社日, "
                       "r.郵便番号, r.住所1, r.住所2, r.電話番号, r.fax番号, e.最終学歴, o.出身地, a.採用区分, "
                       "f1.自由1, f2.自由2, f3.自由3, f4.自由4, f5.自由5, m.社員区分名, m.所属大名, m.所属小名, "
                       "m.役職名, m.職種名, m.コース名, m.等級, m.号俸, m.評語 "
                       "FROM IdoChuusyutsuMax2 m JOIN 履歴書テーブル r ON m.社員Code = r.社員Code "
                       "JOIN 性別マスタ g ON g.Code = r.性別 JOIN 婚姻区分マスタ k ON k.Code = r.婚姻区分 "
                       "JOIN 世帯主区分マスタ h ON h.Code = r.世帯主区分 "
                       "LEFT JOIN 最終学歴マスタ e ON e.Code = r.最終学歴 LEFT JOIN 出身地マスタ o ON o.Code = r.出身地 "
                       "LEFT JOIN 採用区分マスタ a ON a.Code = r.採用区分 "
                       "LEFT JOIN 自由マスタ1 f1 ON f1.Code = r.自由1 LEFT JOIN 自由マスタ2 f2 ON f2.Code = r.自由2 "
                       "LEFT JOIN 自由マスタ3 f3 ON f3.Code = r.自由3 LEFT JOIN 自由マスタ4 f4 ON f4.Code = r.自由4 "
                       "LEFT JOIN 自由マスタ5 f5 ON f5.Code = r.自由5 "
                       "JOIN 社員絞込 n ON r.社員Code = n.社員Code"),
        scope);
}

std::array<QString, 5> freeItemHeadings(db::CompanyConnection& cn) {
    // Without a company row the result is five empty names and readCompanyInfo is not called.
    if (cn.scalar(QStringLiteral("SELECT count(*) FROM 会社テーブル")).toInt() == 0)
        return {};
    return company::readCompanyInfo(cn).freeMasterNames;
}

reports::SpreadsheetExport employeeSheet(const reports::ReportData& rows, const std::array<QString, 5>& freeItemNames) {
    QStringList headings = headingList({"社員Code", "氏名", "フリガナ", "性別", "婚姻区分", "世帯主区分", "生年月日",
                                        "入社日", "郵便番号", "住所１", "住所２", "tel", "fax", "最終学歴", "出身地",
                                        "採用区分"});
    // Empty names are added too. Skipping one would shift the later headings to the left of their
    // data; with all five, 社員区分名 stays in column 22.
    for (const QString& name : freeItemNames)
        headings << name;
    headings << headingList({"社員区分名", "所属大名", "所属小名", "役職名", "職種名", "コース名", "等級", "号俸", "評語"});
    // Columns 7 and 8 are 生年月日 and 入社日; inserting a column before them means changing these
    // numbers.
    return sheetOf(u("社員データ"), headings, rows, {7, 8});
}

// allListed changes only the third heading, not the rows, so it should agree with the scope the
// rows were read with.
reports::SpreadsheetExport familySheet(const reports::ReportData& rows, bool allListed) {
    return sheetOf(u("家族データ"),
                   headingList({"社員Code", "氏名", allListed ? "家族フリガナ" : "フリガナ", "家族氏名", "続柄", "性別",
                                "生年月日", "扶養", "同居", "障害"}),
                   rows, {7});
}

// Column 5 is 取得年月日, the only date here.
reports::SpreadsheetExport qualificationSheet(const reports::ReportData& rows) {
    return sheetOf(u("資格・免許データ"), headingList({"社員Code", "氏名", "資格・免許", "業務必要性", "取得年月日"}), rows, {5});
}

}  // namespace personnel
