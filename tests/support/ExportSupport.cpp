/*
 * Gives the export tests two ways to read a workbook back and a way to catch what is exported.
 * readSheet unpacks the .xlsx and reads its XML directly, so it sees what was written; readInCalc
 * lets LibreOffice convert workbooks to flat OpenDocument files and parses those, so it sees what
 * a spreadsheet program makes of them. Both return cells keyed by references such as C4.
 * CapturedExports redirects the program folder and the opener of the whole process while it lives.
 */
#include "support/ExportSupport.h"

#include "core/ProgramFolder.h"
#include "reports/SpreadsheetExport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <stdexcept>

namespace testing_support {

namespace {

// Failure is not reported: a missing member gives empty bytes, from which the XML readers get no
// elements. A workbook without shared strings is read that way.
QByteArray unzip(const QString& path, const QString& member) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, member});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// The number format of each cell format, by its index in cellXfs; format 3 is the built-in "#,##0".
std::map<QString, QString> numberFormats(const QString& path) {
    // Built-in formats need not be listed in the workbook's styles, so these two are entered
    // beforehand; numFmt elements add the others.
    std::map<QString, QString> codes = {{QStringLiteral("3"), QStringLiteral("#,##0")},
                                        {QStringLiteral("4"), QStringLiteral("#,##0.00")}};
    std::map<QString, QString> byStyle;
    QXmlStreamReader styles(unzip(path, QStringLiteral("xl/styles.xml")));
    // xf elements also stand under cellStyleXfs, with a numbering of their own. Just those within
    // cellXfs count, because the style attribute of a cell is an index into that list.
    bool inCellXfs = false;
    int index = 0;
    while (!styles.atEnd()) {
        styles.readNext();
        if (styles.isEndElement() && styles.name() == u"cellXfs")
            inCellXfs = false;
        if (!styles.isStartElement())
            continue;
        const QXmlStreamAttributes a = styles.attributes();
        if (styles.name() == u"numFmt")
            codes[a.value(QLatin1String("numFmtId")).toString()] = a.value(QLatin1String("formatCode")).toString();
        else if (styles.name() == u"cellXfs")
            inCellXfs = true;
        else if (inCellXfs && styles.name() == u"xf")
            byStyle[QString::number(index++)] = a.value(QLatin1String("numFmtId")).toString();
    }
    std::map<QString, QString> formats;
    for (const auto& [style, id] : byStyle) {
        const auto code = codes.find(id);
        formats[style] = code == codes.end() ? QString() : code->second;
    }
    return formats;
}

// The number format of a number style of a flat OpenDocument file, in the spreadsheet's notation
// for the plain ones; any other style by its kind, so that a comparison shows it.
QString numberFormatOf(const QXmlStreamAttributes& number) {
    if (!number.hasAttribute(QLatin1String("number:decimal-places")))
        return {};  // the standard format
    const int decimals = number.value(QLatin1String("number:decimal-places")).toInt();
    const int minDecimals = number.hasAttribute(QLatin1String("number:min-decimal-places"))
                                ? number.value(QLatin1String("number:min-decimal-places")).toInt()
                                : decimals;
    const int minInteger = number.value(QLatin1String("number:min-integer-digits")).toInt();
    QString format(std::max(minInteger, 1), u'0');
    // One comma is set three digits from the end, and short formats are filled up with # to four
    // places: 0 becomes #,##0, 000 becomes #,000 and 0000 becomes 0,000.
    if (number.value(QLatin1String("number:grouping")) == u"true")
        format = format.size() >= 4 ? format.insert(format.size() - 3, u',')
                                    : QStringLiteral("#,###").left(5 - format.size()) + format;
    if (decimals > 0)
        format += u'.' + QString(minDecimals, u'0') + QString(decimals - minDecimals, u'#');
    return format;
}

// The text of a cell, its paragraphs on lines of their own; the reader stands on the cell's start.
QString cellText(QXmlStreamReader& x) {
    QString text;
    int paragraphs = 0;
    int inParagraph = 0;
    // depth counts the open elements, beginning with the cell itself, so the loop ends on the
    // cell's end tag and the caller reads on from there.
    for (int depth = 1; depth > 0 && !x.atEnd();) {
        x.readNext();
        if (x.isStartElement()) {
            ++depth;
            const QStringView name = x.qualifiedName();
            if (name == u"text:p") {
                if (paragraphs++ > 0)
                    text += u'\n';
                ++inParagraph;
            } else if (name == u"office:annotation") {
                // A note on the cell has paragraphs of its own that are not cell text. Skipping
                // also consumes the note's end tag, which the loop then does not see, so depth is
                // taken back here.
                x.skipCurrentElement();
                --depth;
            } else if (name == u"text:s") {
                const QStringView count = x.attributes().value(QLatin1String("text:c"));
                text += QString(count.isEmpty() ? 1 : count.toInt(), u' ');
            } else if (name == u"text:tab") {
                text += u'\t';
            } else if (name == u"text:line-break") {
                text += u'\n';
            }
        } else if (x.isEndElement()) {
            --depth;
            if (x.qualifiedName() == u"text:p")
                --inParagraph;
        } else if (x.isCharacters() && inParagraph > 0) {
            text += x.text();
        }
    }
    return text;
}

// The first table of a flat OpenDocument spreadsheet (.fods).
std::map<QString, CalcCell> readFlatSpreadsheet(const QByteArray& xml) {
    // Styles are collected by name while reading and resolved for the cells after the loop. In
    // this function the name hides the function numberFormats.
    std::map<QString, QString> numberFormats;  // data style → format
    std::map<QString, std::pair<QString, QString>> cellStyles;  // cell style → data style, parent
    std::vector<QString> columnStyles;  // the default cell style of each column
    std::map<QString, std::pair<CalcCell, QString>> cells;  // with their cell style

    QXmlStreamReader x(xml);
    QString numberStyle;
    int row = 0;
    int rowsRepeated = 1;
    int column = 0;
    std::vector<std::pair<int, std::pair<CalcCell, QString>>> rowCells;
    bool inTable = false;
    while (!x.atEnd()) {
        x.readNext();
        const QStringView name = x.qualifiedName();
        if (x.isEndElement()) {
            if (name.startsWith(u"number:") && name.endsWith(u"-style"))
                numberStyle.clear();
            if (name == u"table:table" && inTable)
                break;
            if (name == u"table:table-row" && inTable) {
                // With row at 4 and a repeat of 2 the cells go to rows 5 and 6. A row without
                // values is not copied, since the empty rest of a sheet can repeat about a million
                // times, but row still moves on by the full count.
                for (int k = 0; k < (rowCells.empty() ? 0 : rowsRepeated); ++k)
                    for (const auto& [c, cell] : rowCells)
                        cells[cellRef(row + k + 1, c)] = cell;
                row += rowsRepeated;
            }
            continue;
        }
        if (!x.isStartElement())
            continue;
        const QXmlStreamAttributes a = x.attributes();
        const auto attr = [&a](const char* n) { return a.value(QLatin1String(n)).toString(); };
        if (name.startsWith(u"number:") && name.endsWith(u"-style")) {
            numberStyle = attr("style:name");
            // A plain number style starts empty, to be filled from its number element. Another
            // kind starts as its element name in angle brackets, and because that is not empty, a
            // number element inside it cannot replace it.
            numberFormats[numberStyle] = name == u"number:number-style" ? QString() : u'<' + name.toString() + u'>';
        } else if ((name.startsWith(u"number:") || name == u"style:map") && !numberStyle.isEmpty()) {
            QString& format = numberFormats[numberStyle];
            if (name == u"number:number" && format.isEmpty())
                format = numberFormatOf(a);
            else if (name != u"number:number")
                format = u'<' + numberStyle + u'>';  // more than a plain number
        } else if (name == u"style:style" && attr("style:family") == u"table-cell") {
            cellStyles[attr("style:name")] = {attr("style:data-style-name"), attr("style:parent-style-name")};
        } else if (name == u"table:table") {
            inTable = true;
        } else if (inTable && name == u"table:table-column") {
            const int repeated = std::max(1, attr("table:number-columns-repeated").toInt());
            columnStyles.insert(columnStyles.end(), std::min(repeated, 16384), attr("table:default-cell-style-name"));
        } else if (inTable && name == u"table:table-row") {
            rowsRepeated = std::max(1, attr("table:number-rows-repeated").toInt());
            rowCells.clear();
            column = 0;
        } else if (inTable && (name == u"table:table-cell" || name == u"table:covered-table-cell")) {
            const int repeated = std::max(1, attr("table:number-columns-repeated").toInt());
            const QString type = attr("office:value-type");
            if (type.isEmpty()) {
                // A cell without a value type is left out, but column still advances below;
                // otherwise the cells after it would get wrong references.
                x.skipCurrentElement();
            } else {
                CalcCell cell{type, {}, {}, {}};
                QString style = attr("table:style-name");
                if (style.isEmpty() && column < static_cast<int>(columnStyles.size()))
                    style = columnStyles[static_cast<std::size_t>(column)];
                if (type == u"date")
                    cell.value = attr("office:date-value");
                else if (type == u"time")
                    cell.value = attr("office:time-value");
                else if (type == u"boolean")
                    cell.value = attr("office:boolean-value");
                else if (type != u"string")
                    cell.value = attr("office:value");
                const QString stringValue = attr("office:string-value");
                // This moves the reader to the end of the cell. The attributes were copied before,
                // but name is a view into the reader and must not be used from here on.
                cell.text = cellText(x);
                if (type == u"string")
                    cell.value = stringValue.isEmpty() ? cell.text : stringValue;
                // With column at 2 and a repeat of 3 the cell is entered for columns 3, 4 and 5,
                // that is C, D and E.
                for (int k = 0; k < repeated; ++k)
                    rowCells.push_back({column + k + 1, {cell, style}});
            }
            column += repeated;
        }
    }
    if (x.hasError())
        throw std::runtime_error("Calc wrote an unreadable sheet: " + x.errorString().toStdString());

    std::map<QString, CalcCell> result;
    for (auto& [ref, entry] : cells) {
        QString style = entry.second;
        // The nearest style with a data style decides: first the cell's own, then its parents in
        // turn. The limit of 8 steps ends the search even if styles name each other in a circle.
        for (int depth = 0; depth < 8 && !style.isEmpty(); ++depth) {
            const auto found = cellStyles.find(style);
            if (found == cellStyles.end())
                break;
            if (!found->second.first.isEmpty()) {
                entry.first.format = numberFormats[found->second.first];
                break;
            }
            style = found->second.second;
        }
        result[ref] = entry.first;
    }
    return result;
}

}  // namespace

CapturedExports::CapturedExports() {
    // Checked before the shared settings change, because the destructor that puts them back does
    // not run when the constructor throws.
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    core::setProgramFolder(dir_.path());
    // The opener keeps a pointer to this object, so the destructor has to replace it. Two such
    // objects alive at once would take the settings from each other.
    reports::SpreadsheetExport::setOpener([this](const QString& path) { opened_ << path; });
}

CapturedExports::~CapturedExports() {
    reports::SpreadsheetExport::setOpener({});
    core::setProgramFolder({});
}

QStringList CapturedExports::files() const {
    return QDir(reports::SpreadsheetExport::exportFolder()).entryList(QDir::Files | QDir::Hidden);
}

std::map<QString, SheetCell> readSheet(const QString& path) {
    // Shared texts are read first, since a cell of type s holds just a position in this list,
    // counted from 0.
    QStringList strings;
    QXmlStreamReader s(unzip(path, QStringLiteral("xl/sharedStrings.xml")));
    while (!s.atEnd()) {
        s.readNext();
        if (s.isStartElement() && s.name() == u"t")
            strings << s.readElementText();
    }
    const std::map<QString, QString> formats = numberFormats(path);
    std::map<QString, SheetCell> cells;
    QXmlStreamReader x(unzip(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"c") {
            ref = x.attributes().value(QLatin1String("r")).toString();
            SheetCell cell{x.attributes().value(QLatin1String("t")).toString(),
                           x.attributes().value(QLatin1String("s")).toString(), {}, {}};
            if (const auto f = formats.find(cell.style); f != formats.end())
                cell.format = f->second;
            // A text written in the cell itself is a text as one of the shared strings is.
            if (cell.type == u"inlineStr")
                cell.type = QStringLiteral("s");
            // Stored at the start tag, so a cell with a style but no value is in the map too. A
            // reference that is not in the map has no element in the sheet.
            cells[ref] = cell;
        } else if (x.isStartElement() && x.name() == u"t") {
            cells[ref].value = x.readElementText();
        } else if (x.isStartElement() && x.name() == u"v") {
            SheetCell& cell = cells[ref];
            cell.value = x.readElementText();
            // An inline text has type s by now as well, but it arrives in a t element and so does
            // not pass through this lookup. A position outside the list gives an empty text.
            if (cell.type == u"s")
                cell.value = strings.value(cell.value.toInt());
        }
    }
    return cells;
}

// Columns count from 1 and the letters have no zero, hence c - 1 in both steps. Column 28 gives B
// from 27 % 26 = 1, then c = 1 gives A, so AB. Column 26 gives Z and stops, as 25 / 26 is 0.
QString cellRef(int row, int column) {
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

std::vector<std::map<QString, CalcCell>> readInCalc(const QStringList& workbooks) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        throw std::runtime_error("LibreOffice Calc is not installed (scripts/install-deps.sh installs libreoffice-calc)");
    // Holds the copies, the converted files and a LibreOffice profile of its own, which keeps this
    // run apart from a LibreOffice the user already has open. The folder is deleted when the
    // function returns or throws.
    QTemporaryDir work;
    if (!work.isValid())
        throw std::runtime_error("no temporary folder");
    const QDir dir(work.path());
    dir.mkdir(QStringLiteral("in"));
    // Plain names: Calc need not read the workbooks' Japanese names in whatever locale the tests run.
    QStringList arguments = {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
                             QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                             QStringLiteral("fods"), QStringLiteral("--outdir"), dir.filePath(QStringLiteral("out"))};
    // The copies are numbered in list order, so workbooks of the same name from different folders
    // do not collide, and each result can be matched to its source.
    for (int i = 0; i < workbooks.size(); ++i) {
        const QString copy = dir.filePath(QStringLiteral("in/book%1.xlsx").arg(i + 1));
        if (!QFile::copy(workbooks.at(i), copy))
            throw std::runtime_error("cannot copy " + workbooks.at(i).toStdString());
        arguments << copy;
    }
    QProcess calc;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));  // the shown texts in one notation
    calc.setProcessEnvironment(environment);
    calc.setProcessChannelMode(QProcess::MergedChannels);
    calc.start(soffice, arguments);
    // One limit of 100 seconds covers all workbooks together, and a program that could not start
    // ends up here too. After kill the process gets five seconds to end before its folder is
    // deleted.
    if (!calc.waitForFinished(100000)) {
        calc.kill();
        calc.waitForFinished(5000);
        throw std::runtime_error("Calc did not finish: " + calc.readAll().toStdString());
    }
    const QByteArray output = calc.readAll();
    std::vector<std::map<QString, CalcCell>> sheets;
    for (int i = 0; i < workbooks.size(); ++i) {
        QFile converted(dir.filePath(QStringLiteral("out/book%1.fods").arg(i + 1)));
        // A workbook that Calc could not convert is noticed by its missing output file, and the
        // message then carries what Calc printed.
        if (!converted.open(QIODevice::ReadOnly))
            throw std::runtime_error("Calc did not read " + workbooks.at(i).toStdString() + ": " + output.toStdString());
        sheets.push_back(readFlatSpreadsheet(converted.readAll()));
    }
    return sheets;
}


}  // namespace testing_support
