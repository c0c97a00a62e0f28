#include "reports/ReportPreview.h"

#include "core/Message.h"
#include "reports/ValueFormat.h"

#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextLayout>
#include <map>

namespace reports {

namespace {

bool isBound(const Control& c) {
    return (c.kind == ControlKind::TextBox || c.kind == ControlKind::Function) && !c.dataField.isEmpty();
}

const char* kindName(ControlKind kind) {
    switch (kind) {
    case ControlKind::Label: return "ラベル";
    case ControlKind::TextBox: return "テキストボックス";
    case ControlKind::Function: return "関数";
    case ControlKind::Line: return "線";
    }
    return "";
}

// Sum or average of a column over every detail row; Null values take no part, and with no value
// at all the result is Null (an empty box rather than a made-up 0).
QVariant aggregateOf(const ReportData& data, const Control& c) {
    const int column = data.columnIndex(c.dataField);
    double sum = 0;
    int count = 0;
    for (int row = 0; row < data.rowCount(); ++row) {
        const QVariant& v = data.value(row, column);
        if (v.isNull())
            continue;
        const std::optional<double> n = numberOf(v);
        if (!n)
            throw ReportError(QStringLiteral("関数『%1』の項目『%2』に数値でない値「%3」があります。")
                                  .arg(c.name, c.dataField, v.toString()));
        sum += *n;
        ++count;
    }
    if (count == 0)
        return {};
    return c.aggregate == Aggregate::Sum ? sum : sum / count;
}

QString expandCaption(const QString& caption, int page, const QString& title) {
    if (!caption.contains(u'%'))
        return caption;
    QString text = caption;
    text.replace(QStringLiteral("%p"), QString::number(page));
    text.replace(QStringLiteral("%i"), title);
    return text;
}

Qt::Alignment alignmentOf(Align align) {
    switch (align) {
    case Align::Left: return Qt::AlignLeft;
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

}  // namespace

// ---- data source ----------------------------------------------------------------------------

ReportData::ReportData(QStringList columns) : columns_(std::move(columns)) {}

ReportData ReportData::fromQuery(QSqlQuery& query) {
    if (!query.isActive())
        throw ReportError(QStringLiteral("レポートのデータソースのクエリが実行されていません。"));
    const QSqlRecord record = query.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    ReportData data(names);
    bool ok = query.isForwardOnly() ? query.next() : query.first();
    while (ok) {
        QVariantList values;
        values.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            values << query.value(i);
        data.rows_.push_back(std::move(values));
        ok = query.next();
    }
    return data;
}

void ReportData::addRow(QVariantList values) {
    if (values.size() != columns_.size())
        throw ReportError(QStringLiteral("データの行の項目数 %1 が列数 %2 と一致しません。")
                              .arg(values.size())
                              .arg(columns_.size()));
    rows_.push_back(std::move(values));
}

int ReportData::columnIndex(const QString& name) const {
    for (int i = 0; i < columns_.size(); ++i) {
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant ReportData::value(int row, const QString& column) const {
    const int index = columnIndex(column);
    if (index < 0)
        throw ReportError(QStringLiteral("項目『%1』がデータソースにありません。").arg(column));
    return value(row, index);
}

// ---- what was drawn -------------------------------------------------------------------------

QString DrawnBand::text(const QString& control) const {
    for (const DrawnItem& item : items) {
        if (item.control.compare(control, Qt::CaseInsensitive) == 0)
            return item.text.isNull() ? QStringLiteral("") : item.text;
    }
    return {};
}

QStringList DrawnBand::texts() const {
    QStringList list;
    for (const DrawnItem& item : items) {
        if (item.kind != ControlKind::Line)
            list << item.text;
    }
    return list;
}

int DrawnPage::detailCount() const {
    int n = 0;
    for (const DrawnBand& b : bands)
        n += b.kind == SectionKind::Detail ? 1 : 0;
    return n;
}

std::vector<const DrawnBand*> DrawnPage::bandsOf(const QString& section) const {
    std::vector<const DrawnBand*> list;
    for (const DrawnBand& b : bands) {
        if (b.section.compare(section, Qt::CaseInsensitive) == 0)
            list.push_back(&b);
    }
    return list;
}

QStringList DrawnPage::texts(const QString& section) const {
    QStringList list;
    for (const DrawnBand* b : bandsOf(section))
        list << b->texts();
    return list;
}

// ---- runtime --------------------------------------------------------------------------------

ReportPreview::ReportPreview(ReportLayout layout) : stored_(std::move(layout)), layout_(stored_) {}

QString ReportPreview::title() const {
    if (!title_.isEmpty())
        return title_;
    if (!layout_.title.isEmpty())
        return layout_.title;
    return caption_;
}

void ReportPreview::setDataSource(ReportData data) {
    data_ = std::move(data);
    hasData_ = true;
}

void ReportPreview::setDataSource(QSqlQuery& query) {
    setDataSource(ReportData::fromQuery(query));
}

Control& ReportPreview::controlOf(const QString& section, const QString& control) {
    return layout_.section(section).control(control);
}

const Control& ReportPreview::control(const QString& section, const QString& control) const {
    return layout_.section(section).control(control);
}

void ReportPreview::setDataField(const QString& section, const QString& control, const QString& field) {
    Control& c = controlOf(section, control);
    if (c.kind != ControlKind::TextBox && c.kind != ControlKind::Function)
        throw ReportError(QStringLiteral("コントロール『%1』は%2で、項目を設定できません。")
                              .arg(c.name, QString::fromUtf8(kindName(c.kind))));
    c.dataField = field;
}

void ReportPreview::setLabelCaption(const QString& section, const QString& control, const QString& caption) {
    Control& c = controlOf(section, control);
    if (c.kind != ControlKind::Label)
        throw ReportError(QStringLiteral("コントロール『%1』は%2で、キャプションを設定できません。")
                              .arg(c.name, QString::fromUtf8(kindName(c.kind))));
    c.caption = caption;
}

void ReportPreview::setControlVisible(const QString& section, const QString& control, bool visible) {
    controlOf(section, control).visible = visible;
}

void ReportPreview::reset() {
    layout_ = stored_;
    data_ = ReportData();
    hasData_ = false;
    caption_.clear();
    title_.clear();
}

RenderedReport ReportPreview::render() const {
    // Every bound field must be a column of the data source, shown or not.
    std::map<const Control*, int> columnOf;
    std::map<const Control*, QVariant> aggregates;
    for (const Section& s : layout_.sections) {
        for (const Control& c : s.controls) {
            if (!isBound(c))
                continue;
            if (!hasData_)
                throw ReportError(QStringLiteral("レポート『%1』のデータソースが設定されていません。").arg(layout_.name));
            const int column = data_.columnIndex(c.dataField);
            if (column < 0)
                throw ReportError(QStringLiteral("コントロール『%1』の項目『%2』がデータソースにありません。")
                                      .arg(c.name, c.dataField));
            columnOf[&c] = column;
            if (c.kind == ControlKind::Function)
                aggregates[&c] = aggregateOf(data_, c);
        }
    }

    const QString reportTitle = title();
    auto makeBand = [&](const Section& s, int top, int detailRow, int contextRow, int page) {
        DrawnBand band;
        band.section = s.name;
        band.kind = s.kind;
        band.top = top;
        band.height = s.height;
        band.row = detailRow;
        for (const Control& c : s.controls) {
            if (!c.visible)
                continue;
            DrawnItem item;
            item.control = c.name;
            item.kind = c.kind;
            item.rect = QRect(c.left, top + c.top, c.width, c.height);
            item.font = c.font;
            item.align = c.align;
            item.color = c.color;
            item.wrap = c.wrap;
            switch (c.kind) {
            case ControlKind::Label:
                item.text = expandCaption(c.caption, page, reportTitle);
                break;
            case ControlKind::TextBox:
                if (isBound(c) && contextRow >= 0)
                    item.text = formatValue(data_.value(contextRow, columnOf.at(&c)), c.format);
                break;
            case ControlKind::Function:
                item.text = isBound(c) ? formatValue(aggregates.at(&c), c.format) : QString();
                break;
            case ControlKind::Line:
                break;
            }
            band.items.push_back(std::move(item));
        }
        return band;
    };

    const Section* reportHeader = layout_.sectionOf(SectionKind::ReportHeader);
    const Section* pageHeader = layout_.sectionOf(SectionKind::PageHeader);
    const Section* detail = layout_.sectionOf(SectionKind::Detail);
    const Section* pageFooter = layout_.sectionOf(SectionKind::PageFooter);
    const Section* reportFooter = layout_.sectionOf(SectionKind::ReportFooter);
    const int rows = detail ? data_.rowCount() : 0;
    const int footerTop = layout_.bodyHeight() - (pageFooter ? pageFooter->height : 0);

    RenderedReport out;
    DrawnPage page;
    int y = 0;
    bool fresh = true;  // nothing but the page header on the page yet
    int lastRow = -1;   // the row last printed: what text boxes outside the detail show

    auto place = [&](const Section* s, int detailRow, int contextRow) {
        if (!s || s->height <= 0)
            return;
        page.bands.push_back(makeBand(*s, y, detailRow, contextRow, page.number));
        y += s->height;
        if (s->kind != SectionKind::PageHeader)
            fresh = false;
    };
    auto startPage = [&](int nextRow) {
        page = DrawnPage();
        page.number = out.pageCount() + 1;
        y = 0;
        fresh = true;
        if (page.number == 1)
            place(reportHeader, -1, nextRow);
        place(pageHeader, -1, nextRow);
    };
    auto finishPage = [&] {
        y = footerTop;
        place(pageFooter, -1, lastRow);
        out.pages.push_back(std::move(page));
    };
    // A band that does not fit goes onto a new page; on a page that holds nothing else it stays,
    // so that an oversized band cannot page forever.
    auto makeRoom = [&](const Section* s, int nextRow) {
        if (s && s->height > 0 && y + s->height > footerTop && !fresh) {
            finishPage();
            startPage(nextRow);
        }
    };

    startPage(rows > 0 ? 0 : -1);
    for (int row = 0; row < rows; ++row) {
        makeRoom(detail, row);
        place(detail, row, row);
        lastRow = row;
    }
    makeRoom(reportFooter, -1);
    place(reportFooter, -1, lastRow);
    finishPage();
    return out;
}

void ReportPreview::applyPageLayout(QPagedPaintDevice& device) const {
    const QMarginsF margins(layout_.leftMargin / 20.0, layout_.topMargin / 20.0, layout_.rightMargin / 20.0,
                            layout_.bottomMargin / 20.0);
    device.setPageLayout(QPageLayout(layout_.pageSize, QPageLayout::Portrait, margins, QPageLayout::Point));
}

namespace {

// Text broken anywhere to the control's width, the lines one em apart as the layouts' face sets
// them: the faces installed here add leading, which would push a full column of the narrow, tall
// headings out of its control.
void drawWrapped(QPainter& painter, const QRectF& rect, const DrawnItem& item, double em) {
    QTextLayout layout(item.text, painter.font(), painter.device());
    QTextOption option(alignmentOf(item.align));
    option.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double top = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(rect.width());
        line.setPosition(QPointF(0, top));
        top += em;
    }
    layout.endLayout();
    // Lines beyond the control's box are not drawn over what lies below it.
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    layout.draw(&painter, rect.topLeft());
    painter.restore();
}

}  // namespace

void ReportPreview::paint(QPagedPaintDevice& device, QPainter& painter, const RenderedReport& rendered) const {
    const double sx = device.logicalDpiX() / 1440.0;
    const double sy = device.logicalDpiY() / 1440.0;
    QPen linePen(Qt::black);
    linePen.setWidthF(std::max(1.0, 15 * sx));  // one screen pixel of the layout
    for (size_t i = 0; i < rendered.pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        for (const DrawnBand& band : rendered.pages[i].bands) {
            for (const DrawnItem& item : band.items) {
                const QRectF r(item.rect.x() * sx, item.rect.y() * sy, item.rect.width() * sx,
                               item.rect.height() * sy);
                if (item.kind == ControlKind::Line) {
                    painter.setPen(linePen);
                    painter.drawLine(r.topLeft(), r.bottomRight());
                    continue;
                }
                if (item.text.isEmpty())
                    continue;
                painter.setFont(item.font.font());
                painter.setPen(item.color);
                if (item.wrap) {
                    drawWrapped(painter, r, item, 20 * item.font.pointSize * sy);
                    continue;
                }
                painter.drawText(r, alignmentOf(item.align) | Qt::AlignTop | Qt::TextSingleLine, item.text);
            }
        }
    }
}

void ReportPreview::renderToPdf(const QString& path) const {
    const RenderedReport rendered = render();
    // Written under a temporary name and renamed at the end: a failure leaves no half a file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("PDFファイル『%1』を作成できません。\n%2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setTitle(title());
        writer.setCreator(core::applicationTitle());
        applyPageLayout(writer);
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError(QStringLiteral("PDFファイル『%1』に書き込めません。").arg(QDir::toNativeSeparators(path)));
        paint(writer, painter, rendered);
        painter.end();
    }
    if (!file.commit())
        throw ReportError(QStringLiteral("PDFファイル『%1』を書き込めませんでした。\n%2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
}

}  // namespace reports
