#include "support/ui/ScreenSupport.h"
#include "ui/reports/ReportWindow.h"
#include "reports/DataReportSHyou03.h"
#include "reports/ReportPreview.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

// Body of 6000 twips: a report header of 1000, page header 500, detail 1000, page footer 500 and
// report footer 1500. Page 1 has room for 4 rows, every later page for 5.
ReportLayout smallLayout() {
    ReportLayout layout;
    layout.name = QStringLiteral("Small");
    layout.title = QStringLiteral("一覧");
    layout.pageSize = QPageSize(QSizeF(450, 300), QPageSize::Point, {}, QPageSize::ExactMatch);
    layout.leftMargin = layout.topMargin = layout.rightMargin = layout.bottomMargin = 0;
    Section rh{QStringLiteral("Section4"), SectionKind::ReportHeader, 1000, {titleLabel(QStringLiteral("Title"), 0, 0, 4000, 567)}};
    Section ph{QStringLiteral("Section2"), SectionKind::PageHeader, 500, {label(QStringLiteral("Head"), 0, 0, 2000, 240, QStringLiteral("氏名"))}};
    Section d{QStringLiteral("Section1"), SectionKind::Detail, 1000,
              {textBox(QStringLiteral("Name"), 0, 0, 2000, 240), line(QStringLiteral("Rule"), 0, 900, 9000, 0)}};
    Section pf{QStringLiteral("Section3"), SectionKind::PageFooter, 500, {label(QStringLiteral("Page"), 4000, 0, 1440, 240, QStringLiteral("- %p -"))}};
    Section rf{QStringLiteral("Section5"), SectionKind::ReportFooter, 1500,
               {function(QStringLiteral("Total"), 2000, 0, 1000, 240, Aggregate::Sum, QStringLiteral("#,##0"))}};
    layout.sections = {rh, ph, d, pf, rf};
    return layout;
}

ReportData names(int n) {
    ReportData data({QStringLiteral("氏名"), QStringLiteral("金額")});
    for (int i = 1; i <= n; ++i)
        data.addRow({QStringLiteral("社員%1").arg(i), i * 1000});
    return data;
}

TEST(ReportEngine, EveryShowingStartsFromTheStoredLayout) {
    std::vector<QStringList> shown;
    ui::ReportWindow::setShowHandler([&shown](const ReportPreview& report) {
        shown.push_back(report.render().pages[0].texts(QStringLiteral("Section4")));
    });
    ReportPreview report(DataReportSHyou03());
    report.setCaption(QStringLiteral("賞与支給額"));
    report.setDataSource(names(0));
    report.setLabelCaption(QStringLiteral("Section4"), QStringLiteral("Label9"), QStringLiteral("支給係数 = 1.100"));
    report.setControlVisible(QStringLiteral("Section4"), QStringLiteral("Label9"), true);
    ui::ReportWindow::show(report);
    // The same instance shown again without settings: nothing of the first showing is left.
    ui::ReportWindow::show(report);
    // A report that cannot be laid out is not shown, and the error reaches the caller.
    report.setDataField(QStringLiteral("Section1"), QStringLiteral("Text1"), QStringLiteral("社員Code"));
    EXPECT_THROW(ui::ReportWindow::show(report), ReportError);
    ui::ReportWindow::setShowHandler({});

    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], (QStringList{QStringLiteral("賞与支給額"), QStringLiteral("Label6"), QStringLiteral("支給係数 = 1.100")}));
    EXPECT_EQ(shown[1], (QStringList{QString(), QStringLiteral("Label6")}));
    EXPECT_TRUE(report.caption().isEmpty());
}

}  // namespace
