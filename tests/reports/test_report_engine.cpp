/*
 * Tests how a layout and a table of rows become drawn pages. A test builds a ReportPreview from a
 * layout, gives it a data source, binds controls to columns by section and control name, and reads
 * the result of render as pages, bands and texts. A wrong section or control name raises as soon
 * as it is used, while a missing column, a sum over text or a missing source raises only in
 * render. The last test calls fittedFont directly, without a report.
 */
#include "reports/DataReportSHyou03.h"
#include "reports/ReportPreview.h"

#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

using namespace reports;

namespace {

// Body of 6000 twips: a report header of 1000, page header 500, detail 1000, page footer 500 and
// report footer 1500. Page 1 has room for 4 rows, every later page for 5.
ReportLayout smallLayout() {
    ReportLayout layout;
    layout.name = QStringLiteral("Small");
    layout.title = QStringLiteral("一覧");
    // 450 by 300 points are 9,000 by 6,000 twips at 20 twips to the point, and with margins of 0
    // the bands get the whole height. The page counts expected below depend on both.
    layout.pageSize = QPageSize(QSizeF(450, 300), QPageSize::Point, {}, QPageSize::ExactMatch);
    layout.leftMargin = layout.topMargin = layout.rightMargin = layout.bottomMargin = 0;
    Section rh{QStringLiteral("Section4"), SectionKind::ReportHeader, 1000, {titleLabel(QStringLiteral("Title"), 0, 0, 4000, 567)}};
    Section ph{QStringLiteral("Section2"), SectionKind::PageHeader, 500, {label(QStringLiteral("Head"), 0, 0, 2000, 240, QStringLiteral("氏名"))}};
    Section d{QStringLiteral("Section1"), SectionKind::Detail, 1000,
              {textBox(QStringLiteral("Name"), 0, 0, 2000, 240), line(QStringLiteral("Rule"), 0, 900, 9000, 0)}};
    Section pf{QStringLiteral("Section3"), SectionKind::PageFooter, 500, {label(QStringLiteral("Page"), 4000, 0, 1440, 240, QStringLiteral("- %p -"))}};
    // The report footer is taller than a row, so it can fail to fit where one more row still
    // would.
    Section rf{QStringLiteral("Section5"), SectionKind::ReportFooter, 1500,
               {function(QStringLiteral("Total"), 2000, 0, 1000, 240, Aggregate::Sum, QStringLiteral("#,##0"))}};
    layout.sections = {rh, ph, d, pf, rf};
    return layout;
}

// Rows count from 1: names(3) holds 社員1 to 社員3 with the amounts 1000, 2000 and 3000. names(0) has
// both columns but no rows.
ReportData names(int n) {
    ReportData data({QStringLiteral("氏名"), QStringLiteral("金額")});
    for (int i = 1; i <= n; ++i)
        data.addRow({QStringLiteral("社員%1").arg(i), i * 1000});
    return data;
}

TEST(ReportEngine, BandsFlowOntoPagesWithHeadersOnEveryPageAndNumbers) {
    struct Case {
        int rows;
        std::vector<int> rowsPerPage;  // the report footer lands on the last page
    };
    // Three rows leave 4,000 - 3,000 = 1,000 twips on page 1, too little for the footer of 1,500,
    // which moves to a page without rows: {3, 0}. With seven rows page 2 holds three and has 2,000
    // left, so the footer stays there. Nine rows fill both pages and push it to page 3.
    const Case cases[] = {
        {0, {0}}, {2, {2}}, {3, {3, 0}}, {4, {4, 0}}, {7, {4, 3}}, {9, {4, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        ReportPreview report(smallLayout());
        report.setDataSource(names(c.rows));
        report.setDataField(QStringLiteral("Section1"), QStringLiteral("Name"), QStringLiteral("氏名"));
        report.setDataField(QStringLiteral("Section5"), QStringLiteral("Total"), QStringLiteral("金額"));
        const RenderedReport r = report.render();
        ASSERT_EQ(r.pageCount(), int(c.rowsPerPage.size()));
        // Runs on across the pages, so a row that is lost, repeated or out of order at a page
        // break is noticed.
        int nextRow = 0;
        for (int p = 0; p < r.pageCount(); ++p) {
            const DrawnPage& page = r.pages[size_t(p)];
            EXPECT_EQ(page.number, p + 1);
            EXPECT_EQ(page.detailCount(), c.rowsPerPage[size_t(p)]);
            EXPECT_EQ(page.bandsOf(QStringLiteral("Section4")).size(), p == 0 ? 1u : 0u);
            ASSERT_EQ(page.bandsOf(QStringLiteral("Section2")).size(), 1u);
            EXPECT_EQ(page.texts(QStringLiteral("Section2")), QStringList{QStringLiteral("氏名")});
            // The page footer stands at the foot of every page.
            const auto footer = page.bandsOf(QStringLiteral("Section3"));
            ASSERT_EQ(footer.size(), 1u);
            // 6,000 - 500 = 5,500. The footer keeps this place even on a page with few or no rows,
            // and no row may reach below it.
            EXPECT_EQ(footer[0]->top, 5500);
            EXPECT_EQ(footer[0]->text(QStringLiteral("Page")), QStringLiteral("- %1 -").arg(p + 1));
            for (const DrawnBand* band : page.bandsOf(QStringLiteral("Section1"))) {
                // The band's row counts from 0 and the name from 1; the increment in the next
                // check makes the name's number and also moves on to the next row.
                EXPECT_EQ(band->row, nextRow);
                EXPECT_EQ(band->text(QStringLiteral("Name")), QStringLiteral("社員%1").arg(++nextRow));
                EXPECT_LE(band->top + band->height, 5500);
            }
            EXPECT_EQ(page.bandsOf(QStringLiteral("Section5")).size(), p + 1 == r.pageCount() ? 1u : 0u);
        }
        EXPECT_EQ(nextRow, c.rows);
        EXPECT_EQ(r.pages[0].texts(QStringLiteral("Section4")), QStringList{QStringLiteral("一覧")});
    }
}

// The payment list's footer over amounts with Null values and over no rows at all.
TEST(ReportEngine, SumsAndAveragesSkipNullAndAreEmptyWithoutValues) {
    const QStringList columns = {QStringLiteral("社員Code"), QStringLiteral("氏名"), QStringLiteral("個人別計算"),
                                 QStringLiteral("総額配分"), QStringLiteral("金一封"), QStringLiteral("特別加算金"),
                                 QStringLiteral("合計")};
    // Seven detail boxes take one column each. The footer binds the five amount columns twice, in
    // the same order: Function1 to Function5 show their sums, Function6 to Function10 their
    // averages.
    auto bind = [&columns](ReportPreview& report) {
        for (int i = 0; i < 7; ++i)
            report.setDataField(QStringLiteral("Section1"), QStringLiteral("Text%1").arg(i + 1), columns[i]);
        for (int i = 0; i < 5; ++i) {
            report.setDataField(QStringLiteral("Section5"), QStringLiteral("Function%1").arg(i + 1), columns[2 + i]);
            report.setDataField(QStringLiteral("Section5"), QStringLiteral("Function%1").arg(i + 6), columns[2 + i]);
        }
    };
    // An invalid QVariant plays the part of Null, which has to stay distinct from the zeros in the
    // 総額配分 column.
    const QVariant null;
    ReportData data(columns);
    data.addRow({QStringLiteral("000001"), QStringLiteral("甲"), 1000000, 0, null, 5000, null});
    data.addRow({QStringLiteral("000002"), QStringLiteral("乙"), 250001, 0, null, null, 250001});
    data.addRow({QStringLiteral("000010"), QStringLiteral("丙"), null, 0, null, 7000, 7000});

    ReportPreview report(DataReportSHyou03());
    report.setDataSource(data);
    bind(report);
    const RenderedReport r = report.render();
    ASSERT_EQ(r.pageCount(), 1);
    const DrawnBand& first = *r.pages[0].bandsOf(QStringLiteral("Section1"))[0];
    EXPECT_EQ(first.texts(), (QStringList{QStringLiteral("000001"), QStringLiteral("甲"), QStringLiteral("1,000,000"),
                                          QStringLiteral("0"), QString(), QStringLiteral("5,000"), QString()}));
    const DrawnBand& footer = *r.pages[0].bandsOf(QStringLiteral("Section5"))[0];
    // An average divides by the values present, not by the rows: Function9 is (5,000 + 7,000) / 2
    // = 6,000 although there are three rows. A column holding nothing but Null gives an empty
    // text, a column of zeros gives 0.
    const std::pair<const char*, const char*> expected[] = {
        {"Function1", "1,250,001"}, {"Function6", "625,001"},  // (1,000,000 + 250,001) / 2, rounded
        {"Function2", "0"},         {"Function7", "0"},
        {"Function3", ""},          {"Function8", ""},  // no value at all
        {"Function4", "12,000"},    {"Function9", "6,000"},
        {"Function5", "257,001"},   {"Function10", "128,501"},  // 128,500.5 rounds up
    };
    for (const auto& [name, text] : expected)
        EXPECT_EQ(footer.text(QString::fromLatin1(name)), QString::fromUtf8(text)) << name;
    EXPECT_EQ(footer.text(QStringLiteral("Label12")), QStringLiteral("【合計】"));

    // An empty source: title, subtitle, headings, the notice when asked for, footers, no rows.
    ReportPreview empty(DataReportSHyou03());
    // The source has no rows but still names its columns, since render raises for a bound column
    // that the source lacks.
    empty.setDataSource(ReportData(columns));
    bind(empty);
    empty.setLabelCaption(QStringLiteral("Section4"), QStringLiteral("Label4"), QStringLiteral("賞与支給額"));
    empty.setControlVisible(QStringLiteral("Section4"), QStringLiteral("Label9"), true);
    const RenderedReport e = empty.render();
    ASSERT_EQ(e.pageCount(), 1);
    const DrawnPage& page = e.pages[0];
    EXPECT_EQ(page.detailCount(), 0);
    EXPECT_EQ(page.texts(QStringLiteral("Section4")),
              (QStringList{QStringLiteral("賞与支給額"), QStringLiteral("Label6"), QStringLiteral("該当者はいません。")}));
    EXPECT_EQ(page.texts(QStringLiteral("Section2")).size(), 7);
    EXPECT_EQ(page.texts(QStringLiteral("Section3")), QStringList{QStringLiteral("- 1 -")});
    const DrawnBand& emptyFooter = *page.bandsOf(QStringLiteral("Section5"))[0];
    EXPECT_EQ(emptyFooter.text(QStringLiteral("Function1")), QString(""));
    EXPECT_EQ(emptyFooter.text(QStringLiteral("Function6")), QString(""));
}

TEST(ReportEngine, MissingSectionControlOrColumnRaises) {
    ReportPreview report(DataReportSHyou03());
    report.setDataSource(names(1));
    EXPECT_THROW(report.setDataField(QStringLiteral("Section9"), QStringLiteral("Text1"), QStringLiteral("氏名")), ReportError);
    // Caught by hand rather than with EXPECT_THROW, because the message has to name the control
    // that was not found.
    try {
        report.setLabelCaption(QStringLiteral("Section2"), QStringLiteral("Label99"), QStringLiteral("x"));
        FAIL() << "no error for a missing control";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("Label99")));
    }
    // A label has no field and a text box no caption.
    EXPECT_THROW(report.setDataField(QStringLiteral("Section2"), QStringLiteral("Label1"), QStringLiteral("氏名")), ReportError);
    EXPECT_THROW(report.setLabelCaption(QStringLiteral("Section1"), QStringLiteral("Text1"), QStringLiteral("x")), ReportError);

    // A column the source lacks is found when the report is laid out, even on a hidden control.
    report.setDataField(QStringLiteral("Section1"), QStringLiteral("Text2"), QStringLiteral("氏名"));
    // Rendering once before the bad binding shows that the error further down comes from that
    // binding. It also shows that controls without a field are no error.
    EXPECT_NO_THROW(report.render());
    report.setDataField(QStringLiteral("Section5"), QStringLiteral("Function1"), QStringLiteral("無い項目"));
    report.setControlVisible(QStringLiteral("Section5"), QStringLiteral("Function1"), false);
    EXPECT_THROW(report.render(), ReportError);

    // A sum over text is refused rather than read as 0.
    ReportPreview text(DataReportSHyou03());
    text.setDataSource(names(2));
    text.setDataField(QStringLiteral("Section5"), QStringLiteral("Function1"), QStringLiteral("氏名"));
    EXPECT_THROW(text.render(), ReportError);

    // Bound fields without any data source.
    ReportPreview unbound(DataReportSHyou03());
    unbound.setDataField(QStringLiteral("Section1"), QStringLiteral("Text1"), QStringLiteral("氏名"));
    EXPECT_THROW(unbound.render(), ReportError);
}

}  // namespace

// The payment list's amount boxes are 1,155 twips wide: the largest amounts do not fit its font.
TEST(ReportEngine, ATextWiderThanItsBoxIsDrawnSmallerWholeAndAShortOneKeepsItsFont) {
    const QFont font = textBox(QStringLiteral("Amount"), 0, 0, 1155, 240).font.font();
    for (int dpi : {96, 600}) {
        // Nothing is drawn on the image here; it carries the resolution at which the text is
        // measured. Qt takes it in dots per metre: 96 dpi is 96 / 0.0254, rounded to 3,780.
        QImage device(10, 10, QImage::Format_RGB32);
        device.setDotsPerMeterX(qRound(dpi / 0.0254));
        device.setDotsPerMeterY(qRound(dpi / 0.0254));
        // An inch has 1,440 twips, so the box is 1155 * 96 / 1440 = 77 pixels wide at 96 dpi and
        // 481.25 at 600.
        const double box = 1155.0 * dpi / 1440.0;
        SCOPED_TRACE(dpi);
        const QFont shortFont = ReportPreview::fittedFont(font, QStringLiteral("1,234,567"), box, &device);
        EXPECT_EQ(shortFont, font);
        const QString longest = QStringLiteral("99,999,999,999");
        // A precondition: if this text fitted at full size, the checks below would say nothing
        // about shrinking.
        ASSERT_GT(QFontMetricsF(font, &device).horizontalAdvance(longest), box);
        const QFont fitted = ReportPreview::fittedFont(font, longest, box, &device);
        EXPECT_LT(fitted.pointSizeF(), font.pointSizeF());
        // A far too small font would fit the box as well, so the size also needs a lower bound.
        EXPECT_GT(fitted.pointSizeF(), font.pointSizeF() * 0.6);
        EXPECT_LE(QFontMetricsF(fitted, &device).horizontalAdvance(longest), box);
        EXPECT_EQ(fitted.family(), font.family());
    }
}
