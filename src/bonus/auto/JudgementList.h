#pragma once

#include "bonus/auto/AutoInputWork.h"
#include "reports/ReportPreview.h"

#include <optional>

namespace db {
class CompanyConnection;
}

namespace bonus {

// What the last committed run of method "1" or "2" was: the list of S実行自動入力判定 is headed
// from it, whatever the screen's lists show since.
struct AutoInputRecord {
    QString categoryName;
    QString basisName;
    QString methodCode;  // "1" or "2"
    KindLists kinds;
    ItemProducedFlags flags;  // entries 1, 2 and 17 as the run left them
};

// The judgement list (DataReportSHyou02, "自動入力判定"): every row of S実行自動入力判定 whose employee
// has a record, with the name, in the order of the employee code as a number. The headings name the
// items of the recorded run: base amounts A and B and the pay coefficient (method "1" only) when
// the run produced them, and each kind of KA or KB by its name in S係数名称設定 (looked up by Code)
// and "係数", or by its run column's name where it has none. nullopt when there is no row to list.
std::optional<reports::ReportPreview> judgementListReport(db::CompanyConnection& connection,
                                                          const AutoInputRecord& record);

}  // namespace bonus
