#pragma once

#include "reports/ReportLayout.h"

namespace reports {

// The bonus payment list, also rebound by the annual table: title, subtitle and a hidden red
// notice in the report header, seven column headings, one line per employee, the page number,
// and a sum row and an average row under the five amount columns.
ReportLayout DataReportSHyou03();

}  // namespace reports
