#pragma once

#include "reports/ReportPreview.h"

#include <functional>

class QWidget;

namespace ui {

// The preview window of a report: pages, zoom, print and PDF, shown modally with the busy cursor
// while the pages are laid out.
class ReportWindow {
public:
    // Shows the report modally and returns when the user closes it; afterwards the report is back
    // at its stored layout, as every showing starts from it. Throws ReportError before showing.
    static void show(reports::ReportPreview& report, QWidget* parent = nullptr);

    // Replaces the preview window (tests): the handler gets the report as it would be shown.
    using ShowHandler = std::function<void(const reports::ReportPreview&)>;
    static void setShowHandler(ShowHandler handler);
};

}  // namespace ui
