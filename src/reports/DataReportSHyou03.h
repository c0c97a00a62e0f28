#pragma once

#include "reports/ReportLayout.h"

#include <QString>
#include <array>

namespace reports {

class ReportPreview;

// The bonus payment list, also rebound by the annual table: title, subtitle and a hidden red
// notice in the report header, seven column headings, one line per employee, the page number,
// and a sum row and an average row under the five amount columns.
ReportLayout DataReportSHyou03();

// Binds the seven columns of DataReportSHyou03, left to right: the detail box of column c shows
// fields[c] under the heading captions[c], and the footer sums (Function1–5) and averages
// (Function6–10) the five amount columns' fields.
void bindDataReportSHyou03Columns(ReportPreview& report, const std::array<QString, 7>& fields,
                                  const std::array<QString, 7>& captions);

}  // namespace reports
