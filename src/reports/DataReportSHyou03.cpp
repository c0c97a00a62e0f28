/*
 * Builds the layout of a seven-column list with totals and ties it to the columns of a data
 * source. The first function returns a fresh ReportLayout whose boxes have no data field yet. The
 * second is called on a ReportPreview that holds this layout and fills in fields and captions
 * before the pages are made; a box left unbound prints empty. The two functions meet only in the
 * section and control names, so a control renamed in one must be renamed in the other, or the
 * lookup throws ReportError.
 */
#include "reports/DataReportSHyou03.h"

#include "reports/ReportPreview.h"

namespace reports {

ReportLayout DataReportSHyou03() {
    ReportLayout layout;
    layout.name = QStringLiteral("DataReportSHyou03");

    Section reportHeader{QStringLiteral("Section4"), SectionKind::ReportHeader, 1500, {}};
    reportHeader.controls.push_back(titleLabel(QStringLiteral("Label4"), 0, 0, 5100, 567));
    reportHeader.controls.push_back(label(QStringLiteral("Label6"), 0, 900, 8995, 240, QStringLiteral("Label6")));
    Control notice = label(QStringLiteral("Label9"), 0, 1200, 8995, 240, QStringLiteral("該当者はいません。"));
    notice.color = Qt::red;
    // Drawing skips a hidden control, but the header keeps its fixed height, so showing the notice
    // later moves nothing below it.
    notice.visible = false;
    reportHeader.controls.push_back(notice);

    // Headings and detail boxes share the column grid; each heading's stored caption is its name.
    struct Column {
        const char* heading;
        const char* box;
        int left;
        int width;
        Align align;
    };
    // Label4, Label5, Label6 and Label9 belong to the title, the page number, the subtitle and the
    // notice, which is why the heading numbers have gaps.
    const Column columns[] = {
        {"Label1", "Text1", 0, 870, Align::Left},       {"Label2", "Text2", 870, 1880, Align::Left},
        {"Label3", "Text3", 2880, 1155, Align::Right},  {"Label7", "Text4", 4095, 1155, Align::Right},
        {"Label8", "Text5", 5310, 1155, Align::Right},  {"Label10", "Text6", 6525, 1155, Align::Right},
        {"Label11", "Text7", 7740, 1260, Align::Right},
    };
    Section pageHeader{QStringLiteral("Section2"), SectionKind::PageHeader, 300, {}};
    Section detail{QStringLiteral("Section1"), SectionKind::Detail, 270, {}};
    for (const Column& c : columns) {
        const QString heading = QString::fromLatin1(c.heading);
        pageHeader.controls.push_back(label(heading, c.left, 0, c.width, 240, heading, c.align));
        // Right alignment doubles as the mark of an amount, so realigning a column also changes
        // its number format.
        const bool amount = c.align == Align::Right;
        // The code box is narrower than its heading.
        const int width = QLatin1String(c.box) == QLatin1String("Text1") ? 750 : c.width;
        detail.controls.push_back(textBox(QString::fromLatin1(c.box), c.left, 0, width, 240, c.align,
                                          amount ? QStringLiteral("#,##0") : QString()));
    }
    pageHeader.controls.push_back(line(QStringLiteral("Line1"), 0, 255, 9000, 0));
    detail.controls.push_back(line(QStringLiteral("Line2"), 0, 240, 9000, 0));

    Section pageFooter{QStringLiteral("Section3"), SectionKind::PageFooter, 840, {}};
    pageFooter.controls.push_back(label(QStringLiteral("Label5"), 4300, 585, 1440, 240, QStringLiteral("- %p -")));

    Section reportFooter{QStringLiteral("Section5"), SectionKind::ReportFooter, 1377, {}};
    reportFooter.controls.push_back(label(QStringLiteral("Label12"), 870, 270, 1875, 240, QStringLiteral("【合計】"), Align::Right));
    reportFooter.controls.push_back(label(QStringLiteral("Label13"), 870, 540, 1875, 240, QStringLiteral("【平均】"), Align::Right));
    // The amounts are columns[2] to columns[6]: i = 0 puts Function1 above Function6 at left 2880,
    // i = 4 puts Function5 above Function10 at left 7740.
    for (int i = 0; i < 5; ++i) {
        const Column& c = columns[2 + i];
        reportFooter.controls.push_back(function(QStringLiteral("Function%1").arg(1 + i), c.left, 270, c.width, 240,
                                                 Aggregate::Sum, QStringLiteral("#,##0")));
        reportFooter.controls.push_back(function(QStringLiteral("Function%1").arg(6 + i), c.left, 540, c.width, 240,
                                                 Aggregate::Average, QStringLiteral("#,##0")));
    }

    layout.sections = {reportHeader, pageHeader, detail, pageFooter, reportFooter};
    return layout;
}

void bindDataReportSHyou03Columns(ReportPreview& report, const std::array<QString, 7>& fields,
                                  const std::array<QString, 7>& captions) {
    // Both lists run left to right in step with the layout's column table; position c must mean
    // the same column in all of them.
    const char* const boxes[] = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7"};
    const char* const headings[] = {"Label1", "Label2", "Label3", "Label7", "Label8", "Label10", "Label11"};
    for (std::size_t c = 0; c < 7; ++c)
        report.setDataField(QStringLiteral("Section1"), QString::fromLatin1(boxes[c]), fields[c]);
    for (std::size_t c = 0; c < 7; ++c)
        report.setLabelCaption(QStringLiteral("Section2"), QString::fromLatin1(headings[c]), captions[c]);
    // Sum and average of a column read the same field: c = 0 gives fields[2] to Function1 and
    // Function6. A field the data lacks goes unnoticed here and makes paginate throw.
    for (std::size_t c = 0; c < 5; ++c) {
        report.setDataField(QStringLiteral("Section5"), QStringLiteral("Function%1").arg(1 + c), fields[2 + c]);
        report.setDataField(QStringLiteral("Section5"), QStringLiteral("Function%1").arg(6 + c), fields[2 + c]);
    }
}

}  // namespace reports
