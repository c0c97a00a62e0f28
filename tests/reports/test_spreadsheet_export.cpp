/*
 * Tests the workbook export from the filled cells to the file on disk and the program that opens
 * it. paymentSheet supplies the cells, write saves them under a name made from title and time, and
 * readSheet unpacks the file to compare what was stored; show adds the opening. The opener, the
 * program folder and PATH belong to the whole process, so a test that changes one puts it back
 * before it ends.
 */
#include "core/ProgramFolder.h"
#include "reports/SpreadsheetExport.h"
#include "support/ExportSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using namespace reports;
using testing_support::readSheet;
using testing_support::SheetCell;

namespace {

// Fixed so that the file name is known. Single digits are padded, which gives 20240628_090507.
const QDateTime kWhen(QDate(2024, 6, 28), QTime(9, 5, 7));

// The first lines of a payment list sheet, with a Null amount and a code with leading zeros.
SpreadsheetExport paymentSheet() {
    SpreadsheetExport sheet(QStringLiteral("賞与支給額"));
    sheet.setCell(1, 1, QStringLiteral("◆賞与／一般"));
    const char* headings[] = {"社員Code", "氏名", "個人別計算", "総額配分", "金一封", "特別加算金", "合計"};
    for (int c = 0; c < 7; ++c)
        sheet.setCell(3, c + 1, QString::fromUtf8(headings[c]));
    // stored keeps the kind it is given: the text 000001 stays a text with its zeros, and the 42
    // in column 7 becomes a plain number. amount gives a number shown with thousands groups, and
    // dateText turns an ISO date into a Japanese date text.
    sheet.setCell(4, 1, CellValue::stored(QStringLiteral("000001")));
    sheet.setCell(4, 2, CellValue::stored(QStringLiteral("山田　太郎")));
    sheet.setCell(4, 3, CellValue::amount(1000000));
    sheet.setCell(4, 4, CellValue::amount(0));
    sheet.setCell(4, 5, CellValue::amount(QVariant()));
    sheet.setCell(4, 6, CellValue::dateText(QStringLiteral("1998-04-01")));
    sheet.setCell(4, 7, CellValue::stored(42));
    return sheet;
}

TEST(SpreadsheetExport, CellsKeepTheirKindsAndShowAsTheListDoes) {
    const SpreadsheetExport sheet = paymentSheet();
    EXPECT_EQ(sheet.cell(4, 1).kind, CellValue::Kind::Text);
    EXPECT_EQ(sheet.cell(4, 1).displayText(), QStringLiteral("000001"));
    EXPECT_EQ(sheet.cell(4, 3).kind, CellValue::Kind::Number);
    EXPECT_EQ(sheet.cell(4, 3).number, 1000000);
    EXPECT_EQ(sheet.cell(4, 3).displayText(), QStringLiteral("1,000,000"));
    EXPECT_EQ(sheet.cell(4, 4).displayText(), QStringLiteral("0"));
    EXPECT_TRUE(sheet.cell(4, 5).isEmpty());
    EXPECT_EQ(sheet.cell(4, 6).displayText(), QStringLiteral("1998年4月1日"));
    EXPECT_EQ(sheet.cell(4, 7).kind, CellValue::Kind::Number);
    EXPECT_TRUE(sheet.cell(2, 1).isEmpty());
    EXPECT_EQ(sheet.lastRow(), 4);
    EXPECT_EQ(sheet.lastColumn(), 7);

    SpreadsheetExport bad(QStringLiteral("x"));
    // Rows and columns count from 1, and 16,384 is the last column an .xlsx sheet can have, so
    // both places are refused as soon as the cell is set.
    EXPECT_THROW(bad.setCell(0, 1, QStringLiteral("a")), ExportError);
    EXPECT_THROW(bad.setCell(1, 16385, QStringLiteral("a")), ExportError);
}

TEST(SpreadsheetExport, WritesAWorkbookThatReadsBack) {
    QTemporaryDir dir;
    const QString path = paymentSheet().write(dir.path(), kWhen);
    EXPECT_EQ(path, QDir(dir.path()).filePath(QStringLiteral("賞与支給額_20240628_090507.xlsx")));

    const std::map<QString, SheetCell> cells = readSheet(path);
    // Gives a marker for a missing cell or one of another type, so a wrong cell fails its
    // comparison with a readable value instead of throwing.
    auto text = [&cells](const char* ref) {
        const auto it = cells.find(QString::fromLatin1(ref));
        return it == cells.end() || it->second.type != u"s" ? QStringLiteral("<not text>") : it->second.value;
    };
    EXPECT_EQ(text("A1"), QStringLiteral("◆賞与／一般"));
    EXPECT_EQ(text("A3"), QStringLiteral("社員Code"));
    EXPECT_EQ(text("G3"), QStringLiteral("合計"));
    EXPECT_EQ(text("A4"), QStringLiteral("000001"));
    EXPECT_EQ(text("B4"), QStringLiteral("山田　太郎"));
    EXPECT_EQ(text("F4"), QStringLiteral("1998年4月1日"));
    ASSERT_TRUE(cells.count(QStringLiteral("C4")));
    EXPECT_EQ(cells.at(QStringLiteral("C4")).type, QString());  // a number
    EXPECT_EQ(cells.at(QStringLiteral("C4")).value, QStringLiteral("1000000"));
    EXPECT_EQ(cells.at(QStringLiteral("D4")).value, QStringLiteral("0"));
    EXPECT_EQ(cells.count(QStringLiteral("E4")), 0u);  // Null leaves the cell empty
    EXPECT_EQ(cells.count(QStringLiteral("A2")), 0u);
    EXPECT_EQ(cells.at(QStringLiteral("G4")).value, QStringLiteral("42"));

    // The amounts carry the thousands format (built in as format 3, or written out).
    EXPECT_FALSE(cells.at(QStringLiteral("C4")).style.isEmpty());
    EXPECT_EQ(cells.at(QStringLiteral("C4")).format, QStringLiteral("#,##0"));
    EXPECT_EQ(cells.at(QStringLiteral("G4")).style, QString());
}

// Two exports with the same title and the same second would get one name, so the later one gets
// _2. In a title the characters /, : and * each become an underscore and the leading dots go:
// ../a/b:c* gives _a_b_c_, and the time follows after an underscore of its own.
TEST(SpreadsheetExport, NeverOverwritesLeavesNoPartialFileAndReportsFailure) {
    QTemporaryDir dir;
    const QString first = paymentSheet().write(dir.path(), kWhen);
    const QString second = paymentSheet().write(dir.path(), kWhen);
    EXPECT_NE(first, second);
    EXPECT_TRUE(second.endsWith(QStringLiteral("_090507_2.xlsx")));
    // Hidden files are listed too, so a temporary file left under a dotted name would count as a
    // third.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // A title is a file name only: no folder can be reached through it.
    EXPECT_EQ(SpreadsheetExport::fileNameFor(QStringLiteral("../a/b:c*"), kWhen),
              QStringLiteral("_a_b_c__20240628_090507.xlsx"));

    // An export folder that cannot be made, and a cell too long for the format.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        // The parent is a plain file, so no folder can be made beneath it, whatever rights the
        // user running the test has.
        paymentSheet().write(dir.filePath(QStringLiteral("file/Export")), kWhen);
        FAIL() << "no error for an unusable folder";
    } catch (const ExportError& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("フォルダ")));
    }
    SpreadsheetExport tooLong(QStringLiteral("長い"));
    // An .xlsx cell holds at most 32,767 characters. setCell still accepts this text; the error
    // comes from write, and no file with this title may remain, hidden or not.
    tooLong.setCell(1, 1, QString(40000, u'あ'));
    EXPECT_THROW(tooLong.write(dir.path(), kWhen), ExportError);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*長い*")}, QDir::Files | QDir::Hidden), QStringList());
}

TEST(SpreadsheetExport, ShowWritesThenOpensTheWorkbook) {
    QTemporaryDir dir;
    QStringList opened;
    // The opener refers to the local list, so it must be replaced before the test ends; a later
    // show would otherwise write to a list that is gone.
    SpreadsheetExport::setOpener([&opened](const QString& path) { opened << path; });
    SpreadsheetExport sheet = paymentSheet();
    const QString path = sheet.show(dir.path());
    EXPECT_EQ(opened, QStringList{path});
    EXPECT_TRUE(QFile::exists(path));

    // Without a folder the export goes into Export beside the program.
    core::setProgramFolder(dir.path());
    const QString beside = sheet.show();
    core::setProgramFolder({});
    SpreadsheetExport::setOpener({});
    EXPECT_EQ(QFileInfo(beside).absolutePath(), QDir(dir.path()).filePath(QStringLiteral("Export")));
}

// The desktop as the default opener finds it: PATH holds only the given scripts.
class FakeDesktop {
public:
    // path_ takes the old value before the body replaces PATH with the folder of scripts, which
    // puts the programs of the real desktop out of reach.
    explicit FakeDesktop(const std::map<QString, QString>& scripts) : path_(qgetenv("PATH")) {
        for (const auto& [name, body] : scripts) {
            QFile script(dir_.filePath(name));
            EXPECT_TRUE(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\n" + body.toUtf8() + "\n");
            // Closed before anything runs it: the text must be written out, and Linux refuses to
            // execute a file still open for writing.
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(dir_.path()));
    }
    ~FakeDesktop() { qputenv("PATH", path_); }
    QString file(const char* name) const {
        QFile f(dir_.filePath(QString::fromLatin1(name)));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QTemporaryDir dir_;
    QByteArray path_;
};

TEST(SpreadsheetExport, WithoutAProgramForWorkbooksTheMessageSaysWhatToInstall) {
    QTemporaryDir dir;
    // The first script writes its arguments to a file beside itself and prints nothing, the answer
    // of a desktop with no program for the type. It gets by with echo, which is built into the
    // shell, as PATH holds no other program.
    const struct {
        const char* desktop;
        std::map<QString, QString> scripts;
    } cases[] = {
        // xdg-open would start and fail unseen: the desktop's table is asked first.
        {"no program named for .xlsx", {{QStringLiteral("xdg-mime"), QStringLiteral("echo \"$@\" > \"$0.asked\"")}}},
        {"nothing that opens a file", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desktop);
        const FakeDesktop desktop(c.scripts);
        const int before = QDir(dir.path()).entryList(QDir::Files).size();
        try {
            paymentSheet().show(dir.path());
            FAIL() << "no error";
        } catch (const ExportError& e) {
            const QStringList lines = e.description().split(u'\n');
            ASSERT_EQ(lines.size(), 4);
            EXPECT_EQ(lines[0], QStringLiteral("ブックは保存しましたが、.xlsx を開く表計算ソフトがありません。"));
            EXPECT_EQ(lines[1], QStringLiteral("LibreOffice Calc をインストールしてください。"));
            EXPECT_EQ(lines[2], QStringLiteral("（Debian のパッケージ: libreoffice-calc, xdg-utils, file）"));
            EXPECT_TRUE(QFile::exists(lines[3]));  // the workbook stays, named
        }
        // Both cases export into the same folder, hence the count relative to before: a failed
        // opening still leaves exactly one new workbook.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), before + 1);
        if (!c.scripts.empty()) {
            EXPECT_EQ(desktop.file("xdg-mime.asked"),
                      QStringLiteral("query default application/vnd.openxmlformats-officedocument.spreadsheetml.sheet\n"));
        }
    }
}

}  // namespace
