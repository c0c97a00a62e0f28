/*
 * Builds two list layouts from compact tables of cells. Each public function makes its own page
 * header and detail, lets addCells fill both from one table so that every heading stands over its
 * box, adds the rules, and passes the two sections to listLayout for the common frame. No data
 * field is set here, so the boxes print nothing until a caller binds them by name.
 */
#include "reports/FamilyQualificationLayouts.h"

namespace reports {

namespace {

// One column of headings and boxes; `label` and `box` are the numbers of their names.
struct Cell {
    // The two numbers part after 3, because Label4 to Label6 are taken by the frame: the fourth
    // cell pairs Label7 with Text4.
    int label;
    int box;
    int left;
    int top;
    int width;
    Align headingAlign;
    // nullptr leaves the box without a format.
    const char* format;
};

const char* const kCodeFormat = "000000";
// Holds characters outside Latin-1, so addCells must read formats with fromUtf8.
const char* const kDateFormat = "yyyy\"年\"M\"月\"d\"日\"";

// The frame both layouts share around their headings and detail: the title (its width differs)
// and the company name, the page number, an empty report footer.
ReportLayout listLayout(const char* name, int titleWidth, Section pageHeader, Section detail) {
    ReportLayout layout;
    layout.name = QString::fromLatin1(name);
    Section reportHeader{QStringLiteral("Section4"), SectionKind::ReportHeader, 1500, {}};
    reportHeader.controls.push_back(titleLabel(QStringLiteral("Label4"), 567, 0, titleWidth, 567));
    // The caption is only the control's own name until a caller sets the real one.
    reportHeader.controls.push_back(label(QStringLiteral("Label6"), 5235, 900, 3760, 240, QStringLiteral("Label6"), Align::Right));
    Section pageFooter{QStringLiteral("Section3"), SectionKind::PageFooter, 840, {}};
    pageFooter.controls.push_back(label(QStringLiteral("Label5"), 4300, 585, 1440, 240, QStringLiteral("- %p -")));
    // A section of height 0 is never placed on a page, yet it can still be found by name.
    Section reportFooter{QStringLiteral("Section5"), SectionKind::ReportFooter, 0, {}};
    layout.sections = {reportHeader, std::move(pageHeader), std::move(detail), pageFooter, reportFooter};
    return layout;
}

// Heading and box share left, top and width, so one row of the table moves both. The alignment
// applies to the heading alone; the box is always left-aligned.
void addCells(Section& pageHeader, Section& detail, std::initializer_list<Cell> cells) {
    for (const Cell& c : cells) {
        const QString heading = QStringLiteral("Label%1").arg(c.label);
        pageHeader.controls.push_back(label(heading, c.left, c.top, c.width, 240, heading, c.headingAlign));
        detail.controls.push_back(textBox(QStringLiteral("Text%1").arg(c.box), c.left, c.top, c.width, 240, Align::Left,
                                          c.format ? QString::fromUtf8(c.format) : QString()));
    }
}

}  // namespace

ReportLayout DataReportJkazoku() {
    // The second line of cells ends at 270 + 240 = 510, so the rules at 525 and 555 clear it and
    // still lie inside the 600 twips. The detail needs only 570 for its single rule.
    Section pageHeader{QStringLiteral("Section2"), SectionKind::PageHeader, 600, {}};
    Section detail{QStringLiteral("Section1"), SectionKind::Detail, 570, {}};
    addCells(pageHeader, detail,
             {
                 {1, 1, 570, 0, 870, Align::Left, kCodeFormat},
                 {2, 2, 2850, 0, 1880, Align::Center, nullptr},
                 {3, 3, 5130, 0, 780, Align::Center, nullptr},
                 {7, 4, 6310, 0, 1440, Align::Center, kDateFormat},
                 {8, 5, 8150, 0, 780, Align::Center, nullptr},
                 {9, 6, 570, 270, 1880, Align::Center, nullptr},
                 {10, 7, 2850, 270, 1880, Align::Center, nullptr},
                 {11, 8, 5130, 270, 780, Align::Center, nullptr},
                 {12, 9, 6310, 270, 1440, Align::Center, nullptr},
                 {13, 10, 8150, 270, 780, Align::Center, nullptr},
             });
    pageHeader.controls.push_back(line(QStringLiteral("Line1"), 495, 525, 8505, 0));
    pageHeader.controls.push_back(line(QStringLiteral("Line3"), 495, 555, 8505, 0));
    detail.controls.push_back(line(QStringLiteral("Line2"), 495, 525, 8505, 0));
    return listLayout("DataReportJkazoku", 6078, std::move(pageHeader), std::move(detail));
}

ReportLayout DataReportJshikaku() {
    // One line of cells ends at 240; the rule at 255 fits into 300, and the detail has no rule to
    // make room for.
    Section pageHeader{QStringLiteral("Section2"), SectionKind::PageHeader, 300, {}};
    Section detail{QStringLiteral("Section1"), SectionKind::Detail, 270, {}};
    addCells(pageHeader, detail,
             {
                 {1, 1, 570, 0, 870, Align::Center, kCodeFormat},
                 {2, 2, 1740, 0, 1880, Align::Center, nullptr},
                 {3, 3, 3920, 0, 1880, Align::Center, nullptr},
                 {7, 4, 6100, 0, 1000, Align::Center, nullptr},
                 {8, 5, 7400, 0, 1600, Align::Center, kDateFormat},
             });
    pageHeader.controls.push_back(line(QStringLiteral("Line1"), 495, 255, 8505, 0));
    return listLayout("DataReportJshikaku", 7578, std::move(pageHeader), std::move(detail));
}

}  // namespace reports
