#include "reports/DataReportJShain.h"

namespace reports {

namespace {

// The six columns of the heading and the detail: left and width; the cells of row 1 and row 2.
// Each cell keeps clear of the rules on both sides: a name or reading of ten full-width characters
// and a date of two-digit month and day ("1977年10月12日") fit whole.
struct Column {
    int left;
    int width;
    int first;  // number of the row-1 label and text box; row 2 has the next one
};
const Column kColumns[] = {{0, 800, 1},     {860, 1840, 3},  {2820, 1560, 5},
                           {4500, 1380, 7}, {6000, 1380, 9}, {7500, 1380, 11}};

const int kRowTops[] = {60, 360};
const int kBoxLines[] = {0, 800, 2760, 4440, 5940, 7440, 8940};
constexpr int kRuleWidth = 8940;

}  // namespace

ReportLayout DataReportJShain() {
    ReportLayout layout;
    layout.name = QStringLiteral("DataReportJShain");

    Section reportHeader{QStringLiteral("Section4"), SectionKind::ReportHeader, 1320, {}};
    reportHeader.controls.push_back(titleLabel(QStringLiteral("Label13"), 567, 0, 4560, 567));
    reportHeader.controls.push_back(label(QStringLiteral("Label15"), 5205, 600, 3765, 240, QStringLiteral("Label15"), Align::Right));
    reportHeader.controls.push_back(label(QStringLiteral("Label16"), 5205, 900, 3765, 240, QStringLiteral("Label16"), Align::Right));

    Section pageHeader{QStringLiteral("Section2"), SectionKind::PageHeader, 690, {}};
    Section detail{QStringLiteral("Section1"), SectionKind::Detail, 660, {}};
    for (const Column& c : kColumns) {
        for (int row = 0; row < 2; ++row) {
            const int n = c.first + row;
            const QString heading = QStringLiteral("Label%1").arg(n);
            pageHeader.controls.push_back(label(heading, c.left, kRowTops[row], c.width, 240, heading, Align::Center));
            // The code and gender are centred, the names and dates start at the left.
            const Align align = n <= 2 ? Align::Center : Align::Left;
            const QString format = n == 5 || n == 6 ? QStringLiteral("yyyy\"年\"M\"月\"d\"日\"") : QString();
            detail.controls.push_back(textBox(QStringLiteral("Text%1").arg(n), c.left, kRowTops[row], c.width, 240, align, format));
        }
    }
    // The heading is a closed box with a double rule at its foot; every employee a box below it.
    const char* const headingVerticals[] = {"Line3", "Line4", "Line5", "Line6", "Line7", "Line8", "Line16"};
    const char* const detailVerticals[] = {"Line9", "Line10", "Line11", "Line12", "Line13", "Line14", "Line15"};
    for (int i = 0; i < 7; ++i) {
        pageHeader.controls.push_back(line(QString::fromLatin1(headingVerticals[i]), kBoxLines[i], 0, 0, 690));
        detail.controls.push_back(line(QString::fromLatin1(detailVerticals[i]), kBoxLines[i], 0, 0, 660));
    }
    pageHeader.controls.push_back(line(QStringLiteral("Line17"), 0, 0, kRuleWidth, 0));
    pageHeader.controls.push_back(line(QStringLiteral("Line18"), 0, 660, kRuleWidth, 0));
    pageHeader.controls.push_back(line(QStringLiteral("Line1"), 0, 690, kRuleWidth, 0));
    detail.controls.push_back(line(QStringLiteral("Line2"), 0, 660, kRuleWidth, 0));

    Section pageFooter{QStringLiteral("Section3"), SectionKind::PageFooter, 540, {}};
    pageFooter.controls.push_back(label(QStringLiteral("Label14"), 4300, 300, 1440, 240, QStringLiteral("- %p -")));
    Section reportFooter{QStringLiteral("Section5"), SectionKind::ReportFooter, 0, {}};

    layout.sections = {reportHeader, pageHeader, detail, pageFooter, reportFooter};
    return layout;
}

}  // namespace reports
