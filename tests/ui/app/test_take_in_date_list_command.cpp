#include "support/ui/ScreenSupport.h"
#include "support/TestSupport.h"
#include "db/CompanyConnection.h"
#include "reports/TakeInDateList.h"
#include "ui/app/frmMenu000.h"
#include "ui/reports/ReportWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reports;

namespace {

// A bonus file holding the list of take-in dates, out of date order, one without a description.
class TakeInDateListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        connection.openFile(dir.filePath(QStringLiteral("賞与.sqlite")));
        connection.exec(QStringLiteral("CREATE TABLE Sデータ取込年月日運用 (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                       "基準日 TEXT, 年齢算出年月日 TEXT, 勤続年数算出年月日 TEXT, 賞与の内容 TEXT)"));
        const QVariantList rows[] = {
            {QStringLiteral("2024-12-10"), QStringLiteral("2024-12-01"), QStringLiteral("2024-11-30"), QStringLiteral("冬季賞与")},
            {QStringLiteral("2024-06-28"), QStringLiteral("2024-06-01"), QStringLiteral("2024-05-31"), QVariant()},
            {QStringLiteral("2023-12-08"), QStringLiteral("2023-12-01"), QStringLiteral("2023-11-30"), QStringLiteral("決算賞与")},
        };
        for (const QVariantList& row : rows)
            connection.exec(QStringLiteral("INSERT INTO Sデータ取込年月日運用 (基準日, 年齢算出年月日, 勤続年数算出年月日, 賞与の内容) "
                                           "VALUES (?, ?, ?, ?)"),
                            row);
    }

    QTemporaryDir dir;
    db::CompanyConnection connection;
};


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
    rows = -1;
    QTest::mouseClick(menu.findChild<QPushButton*>(QStringLiteral("Command6")), Qt::LeftButton);
    ui::ReportWindow::setShowHandler({});
    EXPECT_EQ(rows, -1);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Sデータ取込年月日運用")));
}

}  // namespace
