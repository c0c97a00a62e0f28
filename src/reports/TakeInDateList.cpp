/*
 * Builds the bonus date list in two stages: one function lays out the sections and controls, the
 * other runs the query, wraps that layout in a preview and binds it to the rows. Both walk the
 * same column table, so a control name created in the first is the name looked up in the second.
 * Column headings in the layout are placeholders until the report replaces them.
 */
#include "reports/TakeInDateList.h"

#include "db/CompanyConnection.h"

namespace reports {

namespace {

const char* const kTitle = "賞与データ取込年月日一覧";

// heading and box are control names, while field is both the query column and the heading text
// printed above it. Each left edge after the first is the previous left plus width plus a gap of
// 100: 1600 + 1900 + 100 = 3600. The last column ends at 5600 + 3400 = 9000, the length of the
// ruled lines.
struct Column {
    const char* heading;
    const char* box;
    const char* field;
    int left;
    int width;
    const char* format;
};

// Dates print as the system keeps them in memory, "yyyy/m/d".
const Column kColumns[] = {
    {"Label1", "Text1", "基準日", 0, 1500, "yyyy/m/d"},
    {"Label2", "Text2", "年齢算出年月日", 1600, 1900, "yyyy/m/d"},
    {"Label3", "Text3", "勤続年数算出年月日", 3600, 1900, "yyyy/m/d"},
    {"Label7", "Text4", "賞与の内容", 5600, 3400, ""},
};

}  // namespace

ReportLayout takeInDateListLayout() {
    ReportLayout layout;
    layout.name = QStringLiteral("DataReportSTorikomi");
    layout.title = QString::fromUtf8(kTitle);

    Section reportHeader{QStringLiteral("Section4"), SectionKind::ReportHeader, 1200, {}};
    reportHeader.controls.push_back(titleLabel(QStringLiteral("Label4"), 0, 0, 7000, 567));

    Section pageHeader{QStringLiteral("Section2"), SectionKind::PageHeader, 300, {}};
    Section detail{QStringLiteral("Section1"), SectionKind::Detail, 270, {}};
    for (const Column& c : kColumns) {
        const QString heading = QString::fromLatin1(c.heading);
        pageHeader.controls.push_back(label(heading, c.left, 0, c.width, 240, heading));
        detail.controls.push_back(textBox(QString::fromLatin1(c.box), c.left, 0, c.width, 240, Align::Left,
                                          QString::fromUtf8(c.format)));
    }
    pageHeader.controls.push_back(line(QStringLiteral("Line1"), 0, 255, 9000, 0));
    // The rule sits at the bottom edge of the 240-high boxes and still inside the 270-high
    // section, so it belongs to the row.
    detail.controls.push_back(line(QStringLiteral("Line2"), 0, 240, 9000, 0));

    Section pageFooter{QStringLiteral("Section3"), SectionKind::PageFooter, 840, {}};
    pageFooter.controls.push_back(label(QStringLiteral("Label5"), 4300, 585, 1440, 240, QStringLiteral("- %p -")));
    Section reportFooter{QStringLiteral("Section5"), SectionKind::ReportFooter, 0, {}};

    layout.sections = {reportHeader, pageHeader, detail, pageFooter, reportFooter};
    return layout;
}

ReportPreview takeInDateListReport(db::CompanyConnection& connection) {
    // The dates are stored as ISO text, so their text order is their date order.
    QSqlQuery rows = connection.exec(QStringLiteral("SELECT * FROM Sデータ取込年月日運用 ORDER BY 基準日"));
    ReportPreview report(takeInDateListLayout());
    report.setCaption(QString::fromUtf8(kTitle));
    report.setDataSource(rows);
    for (const Column& c : kColumns) {
        // Control names are plain ASCII and read as Latin-1; the field names are Japanese and need
        // UTF-8.
        const QString field = QString::fromUtf8(c.field);
        report.setDataField(QStringLiteral("Section1"), QString::fromLatin1(c.box), field);
        report.setLabelCaption(QStringLiteral("Section2"), QString::fromLatin1(c.heading), field);
    }
    report.setLabelCaption(QStringLiteral("Section4"), QStringLiteral("Label4"), QString::fromUtf8(kTitle));
    return report;
}

}  // namespace reports
