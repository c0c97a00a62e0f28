#pragma once

#include "reports/ReportLayout.h"

// The two lists of the personnel search that print an employee's family members and
// qualifications. Both have the title and the company in the report header and the page number in
// the page footer.
namespace reports {

// The family list: two heading lines under a double rule, two printed lines per family member
// under a rule.
ReportLayout DataReportJkazoku();

// The qualification list: one heading line under a rule, one line per qualification.
ReportLayout DataReportJshikaku();

}  // namespace reports
