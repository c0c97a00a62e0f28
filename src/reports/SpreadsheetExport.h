#pragma once

#include "reports/ReportLayout.h"
#include "reports/ReportPreview.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace reports {

// A failure to write or open an export; its description is for the user.
class ExportError : public ReportError {
public:
    using ReportError::ReportError;
};

// One cell of a sheet: empty, a number (with the number format the sheet shows it in) or a text.
struct CellValue {
    enum class Kind { Empty, Number, Text };

    Kind kind = Kind::Empty;
    double number = 0;
    QString text;
    QString format;  // number format, e.g. "#,##0"

    static CellValue ofNumber(double value, const QString& format = {});
    static CellValue ofText(const QString& text);  // an empty text is an empty cell
    // A value as stored: Null empty, a number a number, anything else its text (codes keep their zeros).
    static CellValue stored(const QVariant& value);
    // A value as text, Null and the empty text as no cell.
    static CellValue textOf(const QVariant& value);
    // A yen amount: Null empty, otherwise a number shown with thousands separators.
    static CellValue amount(const QVariant& value);
    // A date as text (e.g. "1998年4月1日"); Null empty.
    static CellValue dateText(const QVariant& value, const QString& format);
    static CellValue dateText(const QVariant& value);  // "yyyy年m月d日"

    bool isEmpty() const { return kind == Kind::Empty; }
    // What the spreadsheet shows in the cell.
    QString displayText() const;
    bool operator==(const CellValue& other) const;
};

inline const char* const kAmountFormat = "#,##0";

// A new sheet filled cell by cell (rows and columns from 1, as the spreadsheet counts them), its
// body bound to the rows of a report's data, and handed to the user as a new workbook: written row
// by row in the constant-memory mode of the library into the export folder under the title and the
// time, never over an existing file, and opened with the desktop's spreadsheet program.
class SpreadsheetExport {
public:
    explicit SpreadsheetExport(QString title);

    // Throws ExportError for a row or column outside the sheet. A cell of the bound rows stays as
    // the rows give it.
    void setCell(int row, int column, const CellValue& value);
    void setCell(int row, int column, const QString& text) { setCell(row, column, CellValue::ofText(text)); }
    // How a column of bound rows becomes cells.
    using CellRule = CellValue (*)(const QVariant& value);
    // The rows of `rows` from sheet row `firstRow` on, data column i in sheet column i + 1 by
    // rules[i] (nullptr: no cell); the rows are read when a cell is asked for or written, not
    // copied. Throws ExportError when they go beyond the rows of a sheet.
    void setRows(int firstRow, const ReportData& rows, std::vector<CellRule> rules);
    CellValue cell(int row, int column) const;
    int lastRow() const;     // 0 when nothing was written
    int lastColumn() const;
    const QString& title() const { return title_; }

    // Writes the workbook into `folder` (the export folder when empty) and returns its path.
    // Throws ExportError; nothing half-written is left behind.
    QString write(const QString& folder = {}, const QDateTime& when = QDateTime::currentDateTime()) const;
    // Writes the workbook and opens it. Throws ExportError.
    QString show(const QString& folder = {}) const;

    // `Export` beside the program.
    static QString exportFolder();
    // The file name of an export: the title made safe for a file name, and the time.
    static QString fileNameFor(const QString& title, const QDateTime& when);

    // Opens a written workbook; replaced by tests. The default opens it with the desktop's program
    // and throws ExportError, saying what to install, when the desktop has no program for .xlsx or
    // no way of opening a file.
    using Opener = std::function<void(const QString& path)>;
    static void setOpener(Opener opener);

private:
    CellValue boundCell(int row, int column) const;
    int boundRows() const { return rows_.rowCount(); }

    QString title_;
    std::map<std::pair<int, int>, CellValue> cells_;
    int firstRow_ = 0;  // of the bound rows; 0 without
    ReportData rows_;
    std::vector<CellRule> rules_;
};

}  // namespace reports
