/*
 * Checks, through a handler put in place of the real display, that settings made on a report apply
 * to one showing only and that a report which fails to lay out never reaches the handler. The
 * handler renders each report it receives and keeps the texts of one section, which the
 * expectations compare afterwards.
 */
#include "support/ui/ScreenSupport.h"
#include "ui/reports/ReportWindow.h"
#include "reports/DataReportSHyou03.h"
#include "reports/ReportPreview.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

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
    // The handler holds a reference to the local `shown`, so it is cleared before that vector goes
    // away.
    ui::ReportWindow::setShowHandler({});

    // Two entries after three calls prove that the throwing call did not reach the handler; the
    // fatal form guards the indexing below.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], (QStringList{QStringLiteral("賞与支給額"), QStringLiteral("Label6"), QStringLiteral("支給係数 = 1.100")}));
    EXPECT_EQ(shown[1], (QStringList{QString(), QStringLiteral("Label6")}));
    EXPECT_TRUE(report.caption().isEmpty());
}

}  // namespace
