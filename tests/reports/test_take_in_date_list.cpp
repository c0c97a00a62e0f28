/*
 * Tests the list of take-in dates from the database to the finished page. The fixture supplies the
 * connection and a temporary folder, and takeInDateListReport builds the report from that
 * connection. One test reads the rendered bands, the other saves a PDF and searches the text that
 * pdftotext extracts from it.
 */
#include "support/TestSupport.h"
#include "db/CompanyConnection.h"
#include "reports/TakeInDateList.h"
#include "reports/TakeInDateListFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reports;

namespace {

// Sorted as the texts shown, 2024/12/10 would come before 2024/6/28, so the last two rows tell an
// order by date from an order by text.
TEST_F(TakeInDateListTest, ListsTheDatesInDateOrderUnderTheirHeadings) {
    const RenderedReport r = takeInDateListReport(connection).render();
    ASSERT_EQ(r.pageCount(), 1);
    const DrawnPage& page = r.pages[0];
    EXPECT_EQ(page.texts(QStringLiteral("Section4")), QStringList{QStringLiteral("賞与データ取込年月日一覧")});
    EXPECT_EQ(page.texts(QStringLiteral("Section2")),
              (QStringList{QStringLiteral("基準日"), QStringLiteral("年齢算出年月日"), QStringLiteral("勤続年数算出年月日"),
                           QStringLiteral("賞与の内容")}));
    const auto rows = page.bandsOf(QStringLiteral("Section1"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->texts(), (QStringList{QStringLiteral("2023/12/8"), QStringLiteral("2023/12/1"),
                                             QStringLiteral("2023/11/30"), QStringLiteral("決算賞与")}));
    EXPECT_EQ(rows[1]->texts(), (QStringList{QStringLiteral("2024/6/28"), QStringLiteral("2024/6/1"),
                                             QStringLiteral("2024/5/31"), QString()}));
    EXPECT_EQ(rows[2]->text(QStringLiteral("Text1")), QStringLiteral("2024/12/10"));
    EXPECT_EQ(page.texts(QStringLiteral("Section3")), QStringList{QStringLiteral("- 1 -")});
}

// The text layer of a PDF without blanks (pdftotext does not keep them between separately placed
// glyphs), as a search of the saved file would read it.
QString pdfText(const QString& path) {
    // The dash makes pdftotext write to standard output. If the program is absent, too slow or
    // reports failure, the result is empty, and the searches for expected texts then fail.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

TEST_F(TakeInDateListTest, RendersAPdfWithoutADisplay) {
    const QString path = dir.filePath(QStringLiteral("一覧.pdf"));
    takeInDateListReport(connection).renderToPdf(path);
    ASSERT_TRUE(QFileInfo(path).size() > 0);
    const QString text = pdfText(path);
    // pdfText removes all blanks, so the expected texts have none either: the page number "- 1 -"
    // is looked for as "-1-".
    for (const char* expected : {"賞与データ取込年月日一覧", "年月日", "基準日", "年齢算出年月日", "勤続年数算出年月日", "賞与の内容",
                                 "2023/12/8", "2024/5/31", "冬季賞与", "決算賞与", "-1-"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // Only the finished file is left.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.pdf*")}, QDir::Files), QStringList{QStringLiteral("一覧.pdf")});

    // A folder that does not exist is an error, not a silent nothing.
    EXPECT_THROW(takeInDateListReport(connection).renderToPdf(dir.filePath(QStringLiteral("無い/一覧.pdf"))), ReportError);
}

}  // namespace
