/*
 * Collects the cells of one worksheet and writes them as an .xlsx workbook. The content comes in
 * two layers: cells set one by one, held in a map ordered by row and then column, and a block of
 * bound rows whose values pass through one rule per column only when a cell is asked for. Where
 * both layers have a cell, the one set singly wins, in lookups and in the written file alike.
 * Writing merges the layers in row order into a temporary file, renames it once it is complete,
 * and show() then hands the path to a replaceable opener.
 */
#include "reports/SpreadsheetExport.h"

#include "core/ProgramFolder.h"
#include "reports/ValueFormat.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <xlsxwriter.h>

namespace reports {

namespace {

// The limits of a worksheet of the .xlsx format.
constexpr int kMaxRows = 1048576;
// Rows and columns count from 1 in this class, so these limits are themselves valid positions.
constexpr int kMaxColumns = 16384;

// False only when the desktop's table of programs names none for a workbook: xdg-open would then
// start and fail out of sight, and the user would see nothing at all.
bool desktopHasSpreadsheetProgram() {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return true;  // the desktop's own opener decides
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"),
                          QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")});
    // A failed start and a run of over ten seconds both end here. Doubt counts as "has a program",
    // so that the opener still gets its try.
    if (!query.waitForFinished(10000) || query.exitStatus() != QProcess::NormalExit) {
        query.kill();
        query.waitForFinished(1000);
        return true;
    }
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

void openWithDesktop(const QString& path) {
    // The workbook is already on disk at this point and stays there when this throws, which is why
    // the message carries its path.
    if (!desktopHasSpreadsheetProgram() || !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        throw ExportError(QStringLiteral("ブックは保存しましたが、.xlsx を開く表計算ソフトがありません。\n"
                                         "LibreOffice Calc をインストールしてください。\n"
                                         "（Debian のパッケージ: libreoffice-calc, xdg-utils, file）\n%1")
                              .arg(QDir::toNativeSeparators(path)));
}

// Returns a reference, so that setOpener() can replace the one function shared by all exports.
SpreadsheetExport::Opener& opener() {
    static SpreadsheetExport::Opener o = openWithDesktop;
    return o;
}

}  // namespace

CellValue CellValue::ofNumber(double value, const QString& format) {
    CellValue v;
    v.kind = Kind::Number;
    v.number = value;
    v.format = format;
    return v;
}

// An empty text gives an Empty cell, not a Text cell without characters, so setCell() treats it as
// a removal.
CellValue CellValue::ofText(const QString& text) {
    CellValue v;
    if (!text.isEmpty()) {
        v.kind = Kind::Text;
        v.text = text;
    }
    return v;
}

CellValue CellValue::stored(const QVariant& value) {
    if (value.isNull())
        return {};
    // Texts and booleans skip the number conversion, so a code such as "0012" does not turn into
    // the number 12.
    if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::Bool) {
        if (const std::optional<double> n = numberOf(value))
            return ofNumber(*n);
    }
    return ofText(ValueFormat().apply(value));
}

// Unlike stored(), this offers texts to numberOf() as well: one that it can read becomes a number
// cell with the amount format, any other stays text.
CellValue CellValue::amount(const QVariant& value) {
    if (value.isNull())
        return {};
    static const QString format = QString::fromLatin1(kAmountFormat);
    if (const std::optional<double> n = numberOf(value))
        return ofNumber(*n, format);
    return ofText(value.toString());
}

CellValue CellValue::textOf(const QVariant& value) { return ofText(value.isNull() ? QString() : value.toString()); }

CellValue CellValue::dateText(const QVariant& value, const QString& format) {
    return ofText(formatValue(value, format));
}

CellValue CellValue::dateText(const QVariant& value) {
    static const ValueFormat format(QStringLiteral("yyyy年m月d日"));
    return ofText(format.apply(value));
}

QString CellValue::displayText() const {
    switch (kind) {
    case Kind::Empty: return {};
    case Kind::Number: return formatValue(number, format);
    case Kind::Text: return text;
    }
    return {};
}

// The format counts too: the same number under two formats makes two different cells.
bool CellValue::operator==(const CellValue& other) const {
    return kind == other.kind && number == other.number && text == other.text && format == other.format;
}

SpreadsheetExport::SpreadsheetExport(QString title) : title_(std::move(title)) {}

void SpreadsheetExport::setCell(int row, int column, const CellValue& value) {
    if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
        throw ExportError(QStringLiteral("セル(%1, %2)はシートの範囲外です。").arg(row).arg(column));
    // The map never holds an empty cell, which lastRow() and lastColumn() rely on. Setting an
    // empty value over a bound cell therefore does not blank it; the bound value shows again.
    if (value.isEmpty())
        cells_.erase({row, column});
    else
        cells_[{row, column}] = value;
}

void SpreadsheetExport::setRows(int firstRow, const ReportData& rows, std::vector<CellRule> rules) {
    // Added up in 64 bits, as a large first row plus the row count could overflow an int. Three
    // rows from row 5 end at 5 + 3 - 1 = 7.
    if (firstRow < 1 || qint64(firstRow) + rows.rowCount() - 1 > kMaxRows)
        throw ExportError(QStringLiteral("セル(%1, %2)はシートの範囲外です。").arg(std::max(firstRow, kMaxRows + 1)).arg(1));
    if (int(rules.size()) > kMaxColumns)
        throw ExportError(QStringLiteral("セル(%1, %2)はシートの範囲外です。").arg(firstRow).arg(kMaxColumns + 1));
    // Reached only after both checks, so a refused call leaves the earlier block in place. A
    // further call replaces the block.
    firstRow_ = firstRow;
    rows_ = rows;
    rules_ = std::move(rules);
}

CellValue SpreadsheetExport::boundCell(int row, int column) const {
    // With the block starting at row 5, sheet cell (7, 3) is data row 2, data column 2 and rule 2.
    const int r = row - firstRow_;
    if (firstRow_ == 0 || r < 0 || r >= boundRows() || column < 1 || column > int(rules_.size()))
        return {};
    const CellRule rule = rules_[std::size_t(column - 1)];
    return rule ? rule(rows_.value(r, column - 1)) : CellValue();
}

CellValue SpreadsheetExport::cell(int row, int column) const {
    const auto it = cells_.find({row, column});
    return it == cells_.end() ? boundCell(row, column) : it->second;
}

int SpreadsheetExport::lastRow() const {
    // The map sorts by row first, so its last key has the lowest set row. Bound rows are then
    // tried from the bottom up, only as far as they lie below it; trailing rows whose rules give
    // nothing do not count.
    int last = cells_.empty() ? 0 : cells_.rbegin()->first.first;
    for (int r = boundRows() - 1; r >= 0 && firstRow_ + r > last; --r)
        for (int c = 1; c <= int(rules_.size()); ++c)
            if (!boundCell(firstRow_ + r, c).isEmpty())
                return firstRow_ + r;
    return last;
}

int SpreadsheetExport::lastColumn() const {
    int last = 0;
    for (const auto& entry : cells_)
        last = std::max(last, entry.first.second);
    // Goes from the right and stops at the first column with a non-empty cell: setting `last` to c
    // also ends the outer loop.
    for (int c = int(rules_.size()); c > last; --c)
        for (int r = 0; r < boundRows(); ++r)
            if (!boundCell(firstRow_ + r, c).isEmpty()) {
                last = c;
                break;
            }
    return last;
}

QString SpreadsheetExport::exportFolder() {
    return QDir(core::programFolder()).filePath(QStringLiteral("Export"));
}

QString SpreadsheetExport::fileNameFor(const QString& title, const QDateTime& when) {
    // The title becomes part of a path: only a plain file name may come of it.
    QString name;
    for (const QChar c : title) {
        const bool unsafe = c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c);
        name += unsafe ? QChar(u'_') : c;
    }
    name = name.trimmed();
    // Leading dots would make the file hidden on Unix. A title of nothing but dots or blanks ends
    // up empty and gets the fallback name.
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    if (name.isEmpty())
        name = QStringLiteral("Export");
    // write() cuts the five characters of the ending off again to insert a number, so its length
    // must match there.
    return name + u'_' + when.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".xlsx");
}

QString SpreadsheetExport::write(const QString& folder, const QDateTime& when) const {
    const QString dirPath = folder.isEmpty() ? exportFolder() : folder;
    if (!QDir().mkpath(dirPath))
        throw ExportError(QStringLiteral("出力先のフォルダを作成できません。\n%1").arg(QDir::toNativeSeparators(dirPath)));
    const QDir dir(dirPath);

    // Never over an earlier export: a second one in the same second gets a number.
    const QString baseName = fileNameFor(title_, when).chopped(5);
    QString path;
    for (int n = 1;; ++n) {
        path = dir.filePath(n == 1 ? baseName + QStringLiteral(".xlsx")
                                   : QStringLiteral("%1_%2.xlsx").arg(baseName).arg(n));
        if (!QFileInfo::exists(path))
            break;
    }
    // Written under another name in the same folder, so that a half-written workbook never stands
    // under the final one.
    const QString temp = dir.filePath(QStringLiteral(".%1.part").arg(QFileInfo(path).fileName()));

    const QByteArray tempName = QFile::encodeName(temp);
    // Row by row: the library keeps one row in memory, its scratch files beside the workbook.
    QByteArray scratch = QFile::encodeName(dir.absolutePath());
    lxw_workbook_options options{};
    // In this mode a row can't be written to once a later one has begun, hence the strict order of
    // the merge below.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = scratch.data();
    lxw_workbook* workbook = workbook_new_opt(tempName.constData(), &options);
    if (!workbook)
        throw ExportError(QStringLiteral("ブックを作成できません。\n%1").arg(QDir::toNativeSeparators(path)));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    std::map<QString, lxw_format*> formats;
    // Without a sheet the error is set from the start: writeCell() then does nothing, and control
    // still reaches workbook_close(), which frees the workbook.
    lxw_error failure = sheet ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    QString failedCell;
    const auto writeCell = [&](int row, int column, const CellValue& value) {
        // The first error sticks, so the message names the cell where writing first failed.
        if (failure != LXW_NO_ERROR || value.isEmpty())
            return;
        const lxw_row_t r = lxw_row_t(row - 1);
        const lxw_col_t c = lxw_col_t(column - 1);
        if (value.kind == CellValue::Kind::Number) {
            lxw_format* format = nullptr;
            if (!value.format.isEmpty()) {
                // A reference into the map, so that the assignment below fills the entry. Cells
                // with the same pattern share one format object.
                lxw_format*& cached = formats[value.format];
                if (!cached) {
                    cached = workbook_add_format(workbook);
                    format_set_num_format(cached, value.format.toUtf8().constData());
                }
                format = cached;
            }
            failure = worksheet_write_number(sheet, r, c, value.number, format);
        } else {
            failure = worksheet_write_string(sheet, r, c, value.text.toUtf8().constData(), nullptr);
        }
        if (failure != LXW_NO_ERROR)
            failedCell = QStringLiteral("セル(%1, %2): ").arg(row).arg(column);
    };
    // The cells set one by one and the bound rows, merged in the order of rows and columns.
    auto set = cells_.cbegin();
    // Stops short of the given position, leaving a set cell there for the loop to notice. With
    // bound rows 5 and 6, two rules, and set cells (1,1), (5,2), (5,4) and (9,1), the order is
    // (1,1), bound (5,1), then (5,2) and (5,4) on reaching row 6, bound (6,1) and (6,2), and last
    // (9,1).
    const auto writeSetCellsBefore = [&](int row, int column) {
        for (; set != cells_.cend() && set->first < std::pair<int, int>(row, column); ++set)
            writeCell(set->first.first, set->first.second, set->second);
    };
    const int rows = boundRows();
    for (int r = 0; r < rows && failure == LXW_NO_ERROR; ++r) {
        const int row = firstRow_ + r;
        for (int c = 1; c <= int(rules_.size()); ++c) {
            writeSetCellsBefore(row, c);
            if (set != cells_.cend() && set->first == std::pair<int, int>(row, c))
                continue;  // a cell set one by one stands over it
            if (const CellRule rule = rules_[std::size_t(c - 1)])
                writeCell(row, c, rule(rows_.value(r, c - 1)));
        }
    }
    // This position lies past any cell setCell() accepts, so it writes all that remain.
    writeSetCellsBefore(kMaxRows + 1, 0);
    // Closed even after an error, since this releases the workbook; its own result counts only
    // when no cell failed before.
    const lxw_error closed = workbook_close(workbook);
    if (failure == LXW_NO_ERROR)
        failure = closed;
    if (failure != LXW_NO_ERROR) {
        QFile::remove(temp);
        throw ExportError(QStringLiteral("ブックを書き込めませんでした。\n%1\n%2%3")
                              .arg(QDir::toNativeSeparators(path), failedCell,
                                   QString::fromUtf8(lxw_strerror(failure))));
    }
    // QFile::rename() refuses an existing target, so a file that took the name since the check
    // above is not overwritten.
    if (!QFile::rename(temp, path)) {
        QFile::remove(temp);
        throw ExportError(QStringLiteral("ブックを保存できませんでした。\n%1").arg(QDir::toNativeSeparators(path)));
    }
    return path;
}

QString SpreadsheetExport::show(const QString& folder) const {
    const QString path = write(folder);
    opener()(path);
    return path;
}

// An empty function brings back the desktop's opener, as calling an empty std::function would
// throw.
void SpreadsheetExport::setOpener(Opener o) { opener() = o ? std::move(o) : Opener(openWithDesktop); }

}  // namespace reports
