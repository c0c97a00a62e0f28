/*
 * Builds the fixed layout of a table with two text columns followed by seventeen narrow mark
 * columns, one bordered line per record. Headings and boxes are placed from the same left
 * positions so that they stay aligned, and most labels carry their own name as caption until a
 * report sets another. The sections are filled as locals and copied into the layout at the end.
 */
#include "reports/DataReportSHyou02.h"

namespace reports {

ReportLayout DataReportSHyou02() {
    ReportLayout layout;
    layout.name = QStringLiteral("DataReportSHyou02");

    Section reportHeader{QStringLiteral("Section4"), SectionKind::ReportHeader, 1500, {}};
    reportHeader.controls.push_back(titleLabel(QStringLiteral("Label4"), 0, 0, 5100, 567));
    reportHeader.controls.push_back(label(QStringLiteral("Label6"), 0, 900, 9000, 240, QStringLiteral("Label6")));

    Section pageHeader{QStringLiteral("Section2"), SectionKind::PageHeader, 1130, {}};
    pageHeader.controls.push_back(label(QStringLiteral("Label1"), 0, 890, 870, 240, QStringLiteral("Label1")));
    pageHeader.controls.push_back(label(QStringLiteral("Label2"), 870, 890, 1880, 240, QStringLiteral("Label2")));
    Section detail{QStringLiteral("Section1"), SectionKind::Detail, 270, {}};
    detail.controls.push_back(textBox(QStringLiteral("Text1"), 0, 30, 750, 240, Align::Right));
    detail.controls.push_back(textBox(QStringLiteral("Text2"), 870, 30, 1880, 240, Align::Left));
    // Columns 3 to 19: a mark each, headed by a label one column wide whose text runs down it.
    for (int column = 3; column <= 19; ++column) {
        // Columns are 345 apart: column 3 starts at 2880 and column 19 at 2880 + 16 * 345 = 8400.
        // Its 240 width ends at 8640, just inside the right border at 8700.
        const int left = 2880 + (column - 3) * 345;
        const QString heading = QStringLiteral("Label%1").arg(column + 4);
        // The label number runs four ahead of the column, from Label7 to Label23, clear of the
        // lower numbers used elsewhere. The function needs its namespace because the variable of
        // the same name hides it.
        Control label = reports::label(heading, left, column == 4 ? 15 : 0, 240, 1100,
                                       column == 19 ? QStringLiteral("　　支給係数") : heading, Align::Center);
        label.wrap = true;
        pageHeader.controls.push_back(label);
        detail.controls.push_back(textBox(QStringLiteral("Text%1").arg(column), left, 30, 240, 240, Align::Center));
    }
    pageHeader.controls.push_back(line(QStringLiteral("Line1"), 0, 1130, 8700, 0));
    detail.controls.push_back(line(QStringLiteral("Line4"), 0, 0, 0, 270));
    // The divider stands in the gap between Text2, which ends at 2750, and the first mark at 2880.
    detail.controls.push_back(line(QStringLiteral("Line2"), 2800, 0, 0, 270));
    detail.controls.push_back(line(QStringLiteral("Line3"), 8700, 0, 0, 270));
    detail.controls.push_back(line(QStringLiteral("Line5"), 0, 270, 8700, 0));

    Section pageFooter{QStringLiteral("Section3"), SectionKind::PageFooter, 840, {}};
    pageFooter.controls.push_back(label(QStringLiteral("Label3"), 4300, 585, 1440, 240, QStringLiteral("- %p -")));

    Section reportFooter{QStringLiteral("Section5"), SectionKind::ReportFooter, 0, {}};

    // This copies the sections, so controls added to the locals afterwards would not appear.
    layout.sections = {reportHeader, pageHeader, detail, pageFooter, reportFooter};
    return layout;
}

}  // namespace reports
