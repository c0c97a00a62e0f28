#pragma once

#include "reports/ReportLayout.h"
#include "reports/ReportPreview.h"

namespace db {
class CompanyConnection;
}

namespace reports {

// The list of the base dates taken in, with their age and service calculation dates and the
// description of the bonus, in date order.
ReportLayout takeInDateListLayout();

// The list bound to the rows of Sデータ取込年月日運用. Throws db::DbError and ReportError.
ReportPreview takeInDateListReport(db::CompanyConnection& connection);

}  // namespace reports
