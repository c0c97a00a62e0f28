#pragma once

#include "reports/ReportLayout.h"

namespace reports {

// The employee list of the personnel search (ledger, planned retirees, retirees): title, base date
// and company in the report header, a heading box of two lines and six columns closed by a double
// rule, one two-line box per employee, the page number.
ReportLayout DataReportJShain();

}  // namespace reports
