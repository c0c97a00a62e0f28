#pragma once

#include "core/Message.h"
#include "db/WorkTables.h"
#include "reports/ReportPreview.h"
#include "reports/SpreadsheetExport.h"

#include <QDate>
#include <QString>
#include <array>
#include <memory>
#include <optional>

namespace db {
class CompanyConnection;
}

// The annual table: every employee's bonus amounts of up to four base dates side by side with
// their total, printed or sent to a sheet. Date i is always column kijunbi_i, whichever dates
// are chosen; the columns are not closed up.
namespace bonus {

inline constexpr int kAnnualDateCount = 4;
// The dates of DataCombo1 to DataCombo4; a null date for an empty combo.
using AnnualDates = std::array<QDate, kAnnualDateCount>;
using AnnualHeadings = std::array<QString, kAnnualDateCount>;

// List style: "yyyy/MM/dd", empty for an empty combo. Export style: the long date, "なし".
enum class AnnualStyle { List, Export };
AnnualHeadings annualHeadings(const AnnualDates& dates, AnnualStyle style);

// True when date `index` is chosen and another combo holds the same date.
bool duplicateBaseDate(const AnnualDates& dates, int index);
// "基準日が重複しています。" (title "入力エラー", stop icon).
core::Message duplicateBaseDateMessage();

// A refusal of the chosen dates, and the combo (0-based) that takes the focus, -1 for none.
struct AnnualRefusal {
    core::Message message;
    int combo = -1;
};

// What a build leaves: a refusal, with nothing touched; or the heading texts and the work tables
// SNenkan and SNenkanhojo (TEMP), which are dropped when `tables` goes.
struct AnnualBuild {
    std::optional<AnnualRefusal> refusal;
    AnnualHeadings headings;
    std::unique_ptr<db::WorkTables> tables;
};

// Refuses no date at all ("１つ以上の基準日を指定してください。", title "未指定") and a date in two
// combos (the later one takes the focus); otherwise builds, set-based: one SNenkanhojo row per
// S配分基準対応社員 row of each chosen date (every category and basis) whose employee has a record
// row, its amount the sum of the four amounts (Null when one is Null); one SNenkan row per employee
// of those rows, kijunbi_i the sum of the employee's amounts on date i unless that is Null or 0
// (then Null), 合計 the exact sum of the date columns (0 when there is none). Throws db::DbError.
AnnualBuild BuildAnnualTables(db::CompanyConnection& connection, const AnnualDates& dates, AnnualStyle style);

// SNenkan in the order of the code taken as a number. Throws db::DbError.
reports::ReportData readAnnualTable(db::CompanyConnection& connection);

// DataReportSHyou03 rebound as the annual table ("年間賞与"), over the rows of readAnnualTable with
// the list-style headings; the no-data notice is shown for no rows.
reports::ReportPreview annualReport(const reports::ReportData& rows, const AnnualHeadings& headings);

// The sheet "年間賞与支給額": title, headings (export style) and one row per employee, amounts as
// numbers in "#,##0", Null as no cell, no totals row.
reports::SpreadsheetExport annualSheet(const reports::ReportData& rows, const AnnualHeadings& headings);

}  // namespace bonus
