#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <vector>

// What the tests of exports share: the workbooks they write, read back.
namespace testing_support {

// While it lives, exports go into Export of a temporary program folder and are recorded instead of
// opened.
class CapturedExports {
public:
    CapturedExports();
    ~CapturedExports();
    CapturedExports(const CapturedExports&) = delete;
    CapturedExports& operator=(const CapturedExports&) = delete;

    // The program folder the exports go under.
    QString programFolder() const { return dir_.path(); }
    // The workbooks opened, in order.
    const QStringList& opened() const { return opened_; }
    // Every file in the export folder, hidden ones included.
    QStringList files() const;

private:
    QTemporaryDir dir_;
    QStringList opened_;
};

// One cell of a written workbook as the file holds it.
struct SheetCell {
    QString type;    // "s" a text (shared or in the cell), empty a number
    QString style;   // the index of its cell format, empty for none
    QString value;   // the text, or the number as written
    QString format;  // the number format of its style ("#,##0"), empty for none
};

// The cells of the first sheet of a workbook by reference ("A1"), texts resolved from the shared
// strings or read in the cell, and number formats from the styles.
std::map<QString, SheetCell> readSheet(const QString& path);
// The reference of a cell: (4, 3) is "C4".
QString cellRef(int row, int column);

// One cell as LibreOffice Calc reads it.
struct CalcCell {
    QString type;    // Calc's value type: "string", "float", "date", "boolean" …
    QString value;   // a number or date as Calc holds it ("1234.5", "1998-04-01"), a text itself
    QString text;    // what Calc shows in the cell
    QString format;  // its number format rebuilt ("#,##0", "#,##0.000"), empty for the standard one
};

// The first sheet of each workbook as LibreOffice Calc reads it, cells by reference ("A1"). One
// headless Calc opens them all (each start costs seconds), with a profile of its own so that tests
// can run side by side. Throws std::runtime_error when Calc is missing or leaves a workbook unread.
std::vector<std::map<QString, CalcCell>> readInCalc(const QStringList& workbooks);

}  // namespace testing_support
