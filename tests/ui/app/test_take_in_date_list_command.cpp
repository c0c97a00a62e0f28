/*
 * Clicks the menu's report command twice, with its data present and with a table dropped, and
 * checks that the first click yields a preview and the second a single message.
 */
#include "support/ui/ScreenSupport.h"
#include "support/TestSupport.h"
#include "db/CompanyConnection.h"
#include "reports/TakeInDateList.h"
#include "reports/TakeInDateListFixture.h"
#include "ui/app/frmMenu000.h"
#include "ui/reports/ReportWindow.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace reports;

namespace {

TEST_F(TakeInDateListTest, TheMenuCommandPreviewsOrReportsTheError) {
    testing_support::ScriptedMessages messages;
    QString caption;
    int rows = -1;
    ui::ReportWindow::setShowHandler([&](const ReportPreview& report) {
        caption = report.caption();
        rows = report.render().pages[0].detailCount();
    });
    app::frmMenu000 menu(nullptr, connection);
    QTest::mouseClick(menu.findChild<QPushButton*>(QStringLiteral("Command6")), Qt::LeftButton);
    EXPECT_EQ(caption, QStringLiteral("賞与データ取込年月日一覧"));
    EXPECT_EQ(rows, 3);
    EXPECT_TRUE(messages.messages().empty());

    connection.exec(QStringLiteral("DROP TABLE Sデータ取込年月日運用"));
    // Back to the impossible count, so that a preview after the failure would be noticed.
    rows = -1;
    QTest::mouseClick(menu.findChild<QPushButton*>(QStringLiteral("Command6")), Qt::LeftButton);
    // The handler refers to this test's locals, so it must not outlive them.
    ui::ReportWindow::setShowHandler({});
    EXPECT_EQ(rows, -1);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Sデータ取込年月日運用")));
}

}  // namespace
