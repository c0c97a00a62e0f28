#pragma once

#include "reports/ReportLayout.h"

namespace reports {

// The judgement list of the automatic input: title and heading in the report header, the headings
// of the code, the name and seventeen narrow mark columns (their texts running down the column),
// one ruled line per employee, the page number.
ReportLayout DataReportSHyou02();

}  // namespace reports
