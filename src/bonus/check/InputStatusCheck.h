#pragma once

#include "bonus/run/AllocationRun.h"
#include "reports/SpreadsheetExport.h"

#include <QString>
#include <vector>

namespace db {
class CompanyConnection;
}

// The input-status check: for one run and one calculation method, every employee's entered base
// amounts and coefficients on a sheet of its own, one column for each item the method's
// coefficient settings use. The check changes nothing of the run.
namespace bonus {

// One item of the check. The items come in a fixed order: base amount A, base amount B, then the
// coefficient kinds "01" to "18".
struct CheckItem {
    QString column;   // the run table's column, also SJCheck's: 基礎額Ａ, 年齢係数
    QString title;    // its heading: 基礎額Ａ, 基礎額Ｂ, the kind's display name
    bool baseAmount;  // yen, shown "#,##0"; a coefficient is shown "#,##0.000"
};

// The items that the coefficient settings (S係数設定) of a category, basis and method use: base
// amount A or B as soon as one row has 基礎額Ａ or 基礎額Ｂ true, a kind as soon as one row names it
// (whatever its input kind). A kind is titled with its display name in S係数名称設定 (the first row
// of its Code), or with its column's name when it has none. Throws db::DbError.
std::vector<CheckItem> inputCheckItems(db::CompanyConnection& connection, const QString& categoryCode,
                                       const QString& basisCode, const QString& methodCode);

// The sheet of the check of a run by method "1" (個人別計算, with the pay coefficient of the last
// calculation from S実行個人別計算決定) or "2" (総額配分, with the run rows' 賞与係数). The names are
// those of the title. Builds the work tables SJCheck and SJCheck2 (TEMP) and drops them again,
// whatever happens. Throws db::DbError, core::ConversionError for a base date that is no date and
// core::Error for another method.
reports::SpreadsheetExport inputStatusCheck(db::CompanyConnection& connection, const QString& methodCode,
                                            const AllocationRun& run, const QString& categoryName,
                                            const QString& basisName);

// The check of method "1" (kojinbetsu) or "2" (sougaku), written and opened; returns the
// workbook's path. Throws as inputStatusCheck, and reports::ExportError; no workbook is written
// when the check fails.
QString kojinbetsu(db::CompanyConnection& connection, const AllocationRun& run, const QString& categoryName,
                   const QString& basisName);
QString sougaku(db::CompanyConnection& connection, const AllocationRun& run, const QString& categoryName,
                const QString& basisName);

}  // namespace bonus
