#include "support/ExportSupport.h"

#include "core/ProgramFolder.h"
#include "reports/SpreadsheetExport.h"

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>
#include <stdexcept>

namespace testing_support {

namespace {

QByteArray unzip(const QString& path, const QString& member) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, member});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// The number format of each cell format, by its index in cellXfs; format 3 is the built-in "#,##0".
std::map<QString, QString> numberFormats(const QString& path) {
    std::map<QString, QString> codes = {{QStringLiteral("3"), QStringLiteral("#,##0")},
                                        {QStringLiteral("4"), QStringLiteral("#,##0.00")}};
    std::map<QString, QString> byStyle;
    QXmlStreamReader styles(unzip(path, QStringLiteral("xl/styles.xml")));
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

}  // namespace

CapturedExports::CapturedExports() {
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    core::setProgramFolder(dir_.path());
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
            cells[ref] = cell;
        } else if (x.isStartElement() && x.name() == u"v") {
            SheetCell& cell = cells[ref];
            cell.value = x.readElementText();
            if (cell.type == u"s")
                cell.value = strings.value(cell.value.toInt());
        }
    }
    return cells;
}

QString cellRef(int row, int column) {
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

}  // namespace testing_support
