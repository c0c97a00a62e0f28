#include "reports/ReportPreview.h"

#include "core/Message.h"
#include "reports/ValueFormat.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextLayout>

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
    const int rows = data.rowCount();
    for (int row = 0; row < rows; ++row) {
        const QVariant v = data.value(row, column);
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

// One value: its kind and either the number, the place of its text in the buffer, or the place of
// a value of another type.
struct ReportData::Value {
    enum Kind : quint8 { Null, Integer, Real, Text, Other };
    Kind kind = Null;
    quint32 length = 0;  // of a text
    union {
        qint64 integer;
        double real;
        qint64 offset;  // of a text (Storage::keep), or of another value in `others`
    };
};

// Kept in blocks of a fixed size, so that growing never holds a copy of everything read so far.
struct ReportData::Storage {
    static constexpr std::size_t kValuesPerBlock = 1 << 16;
    static constexpr qsizetype kTextPerBlock = 1 << 20;  // characters; a longer text has a block of its own

    std::vector<std::vector<Value>> values;  // row by row
    std::size_t count = 0;
    std::vector<QString> texts;
    std::vector<QVariant> others;

    const Value& at(std::size_t i) const { return values[i / kValuesPerBlock][i % kValuesPerBlock]; }
    void push(const Value& v) {
        if (count % kValuesPerBlock == 0) {
            values.emplace_back();
            values.back().reserve(kValuesPerBlock);
        }
        values.back().push_back(v);
        ++count;
    }
    // Where a text is kept: its block (high bits) and place in it.
    qint64 keep(const QString& text) {
        if (texts.empty() || texts.back().size() + text.size() > kTextPerBlock) {
            texts.emplace_back();
            texts.back().reserve(std::max(kTextPerBlock, text.size()));
        }
        const qint64 place = (qint64(texts.size() - 1) << 32) | qint64(texts.back().size());
        texts.back() += text;
        return place;
    }
    QString text(qint64 place, quint32 length) const {
        return QString(texts[std::size_t(place >> 32)].constData() + (place & 0xffffffff), qsizetype(length));
    }
};

ReportData::ReportData() : d_(std::make_shared<Storage>()) {}

ReportData::ReportData(QStringList columns) : columns_(std::move(columns)), d_(std::make_shared<Storage>()) {}

ReportData::Storage& ReportData::storage() {
    if (d_.use_count() > 1)
        d_ = std::make_shared<Storage>(*d_);
    return *d_;
}

void ReportData::append(const QVariant& v) {
    Storage& s = *d_;
    Value value;
    value.offset = 0;
    switch (v.typeId()) {
    case QMetaType::LongLong:
        value.kind = Value::Integer;
        value.integer = v.toLongLong();
        break;
    case QMetaType::Double:
        value.kind = Value::Real;
        value.real = v.toDouble();
        break;
    case QMetaType::QString: {
        const QString* text = static_cast<const QString*>(v.constData());
        if (text->isNull()) {
            value.kind = Value::Null;
            break;
        }
        value.kind = Value::Text;
        value.length = quint32(text->size());
        value.offset = s.keep(*text);
        break;
    }
    default:
        value.kind = Value::Other;
        value.offset = qint64(s.others.size());
        s.others.push_back(v);
    }
    s.push(value);
}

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
        for (int i = 0; i < record.count(); ++i)
            data.append(query.value(i));
        ok = query.next();
    }
    return data;
}

void ReportData::addRow(const QVariantList& values) {
    if (values.size() != columns_.size())
        throw ReportError(QStringLiteral("データの行の項目数 %1 が列数 %2 と一致しません。")
                              .arg(values.size())
                              .arg(columns_.size()));
    storage();
    for (const QVariant& v : values)
        append(v);
}

int ReportData::rowCount() const {
    return columns_.isEmpty() ? 0 : int(d_->count / std::size_t(columns_.size()));
}

int ReportData::columnIndex(const QString& name) const {
    for (int i = 0; i < columns_.size(); ++i) {
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant ReportData::value(int row, int column) const {
    const std::size_t index = std::size_t(row) * std::size_t(columns_.size()) + std::size_t(column);
    if (row < 0 || column < 0 || column >= columns_.size() || index >= d_->count)
        throw ReportError(QStringLiteral("データの行 %1 の項目 %2 はありません。").arg(row).arg(column));
    const Value& v = d_->at(index);
    switch (v.kind) {
    case Value::Null: return QVariant(QMetaType::fromType<QString>());
    case Value::Integer: return QVariant::fromValue<qint64>(v.integer);
    case Value::Real: return v.real;
    case Value::Text: return d_->text(v.offset, v.length);
    case Value::Other: break;
    }
    return d_->others[std::size_t(v.offset)];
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

// What a page needs to be drawn: the report's layout and rows, where each control's field stands
// among the columns, the sums and averages, and where every band of every page stands.
struct ReportPages::Flow {
    struct Placement {
        int section;     // index in layout.sections
        int top;         // twips from the top of the page body
        int detailRow;   // data row of a detail band, -1 for another band
        int contextRow;  // the row text boxes outside the detail show, -1 for none
    };
    // What a bound control of a section shows, read once for every page.
    struct Field {
        int column = -1;  // in the data; -1 for a control that is not bound
        ValueFormat format;
        QVariant aggregate;  // of a function
    };
    ReportLayout layout;
    ReportData data;
    QString title;
    std::vector<std::vector<Field>> fields;  // by section and control
    std::vector<std::vector<Placement>> pages;
};

int ReportPages::pageCount() const { return flow_ ? int(flow_->pages.size()) : 0; }

DrawnPage ReportPages::page(int index) const {
    const Flow& f = *flow_;
    DrawnPage page;
    page.number = index + 1;
    const std::vector<Flow::Placement>& placements = f.pages.at(std::size_t(index));
    page.bands.reserve(placements.size());
    for (const Flow::Placement& p : placements) {
        const Section& s = f.layout.sections[std::size_t(p.section)];
        DrawnBand band;
        band.section = s.name;
        band.kind = s.kind;
        band.top = p.top;
        band.height = s.height;
        band.row = p.detailRow;
        const std::vector<Flow::Field>& fields = f.fields[std::size_t(p.section)];
        band.items.reserve(s.controls.size());
        for (std::size_t i = 0; i < s.controls.size(); ++i) {
            const Control& c = s.controls[i];
            if (!c.visible)
                continue;
            const Flow::Field& field = fields[i];
            // Built whole: a default font would be made only to be overwritten.
            const QRect rect(c.left, p.top + c.top, c.width, c.height);
            DrawnItem& item = band.items.emplace_back(DrawnItem{c.name, c.kind, rect, {}, c.font, c.align, c.color, c.wrap});
            switch (c.kind) {
            case ControlKind::Label:
                item.text = expandCaption(c.caption, page.number, f.title);
                break;
            case ControlKind::TextBox:
                if (field.column >= 0 && p.contextRow >= 0)
                    item.text = field.format.apply(f.data.value(p.contextRow, field.column));
                break;
            case ControlKind::Function:
                item.text = field.column >= 0 ? field.format.apply(field.aggregate) : QString();
                break;
            case ControlKind::Line:
                break;
            }
        }
        page.bands.push_back(std::move(band));
    }
    return page;
}

ReportPages ReportPreview::paginate() const {
    auto flow = std::make_shared<ReportPages::Flow>();
    flow->layout = layout_;
    flow->data = data_;
    flow->title = title();
    const ReportLayout& layout = flow->layout;
    // Every bound field must be a column of the data source, shown or not.
    for (const Section& s : layout.sections) {
        std::vector<ReportPages::Flow::Field>& fields = flow->fields.emplace_back(s.controls.size());
        for (std::size_t ci = 0; ci < s.controls.size(); ++ci) {
            const Control& c = s.controls[ci];
            if (!isBound(c))
                continue;
            if (!hasData_)
                throw ReportError(QStringLiteral("レポート『%1』のデータソースが設定されていません。").arg(layout.name));
            const int column = data_.columnIndex(c.dataField);
            if (column < 0)
                throw ReportError(QStringLiteral("コントロール『%1』の項目『%2』がデータソースにありません。")
                                      .arg(c.name, c.dataField));
            ReportPages::Flow::Field& field = fields[ci];
            field.column = column;
            field.format = ValueFormat(c.format);
            if (c.kind == ControlKind::Function)
                field.aggregate = aggregateOf(data_, c);
        }
    }

    const auto indexOf = [&](SectionKind kind) {
        for (std::size_t i = 0; i < layout.sections.size(); ++i)
            if (layout.sections[i].kind == kind)
                return int(i);
        return -1;
    };
    const int reportHeader = indexOf(SectionKind::ReportHeader);
    const int pageHeader = indexOf(SectionKind::PageHeader);
    const int detail = indexOf(SectionKind::Detail);
    const int pageFooter = indexOf(SectionKind::PageFooter);
    const int reportFooter = indexOf(SectionKind::ReportFooter);
    const auto height = [&](int section) { return section < 0 ? 0 : layout.sections[std::size_t(section)].height; };
    const int rows = detail >= 0 ? data_.rowCount() : 0;
    const int footerTop = layout.bodyHeight() - height(pageFooter);

    std::vector<ReportPages::Flow::Placement> page;
    int y = 0;
    bool fresh = true;  // nothing but the page header on the page yet
    int lastRow = -1;   // the row last printed: what text boxes outside the detail show

    auto place = [&](int section, int detailRow, int contextRow) {
        if (section < 0 || height(section) <= 0)
            return;
        page.push_back({section, y, detailRow, contextRow});
        y += height(section);
        if (layout.sections[std::size_t(section)].kind != SectionKind::PageHeader)
            fresh = false;
    };
    auto startPage = [&](int nextRow) {
        page.clear();
        y = 0;
        fresh = true;
        if (flow->pages.empty())
            place(reportHeader, -1, nextRow);
        place(pageHeader, -1, nextRow);
    };
    auto finishPage = [&] {
        y = footerTop;
        place(pageFooter, -1, lastRow);
        flow->pages.push_back(page);
    };
    // A band that does not fit goes onto a new page; on a page that holds nothing else it stays,
    // so that an oversized band cannot page forever.
    auto makeRoom = [&](int section, int nextRow) {
        if (section >= 0 && height(section) > 0 && y + height(section) > footerTop && !fresh) {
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

    ReportPages pages;
    pages.flow_ = std::move(flow);
    return pages;
}

RenderedReport ReportPreview::render() const {
    const ReportPages pages = paginate();
    RenderedReport out;
    for (int i = 0; i < pages.pageCount(); ++i)
        out.pages.push_back(pages.page(i));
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

void ReportPreview::paintPage(QPainter& painter, const DrawnPage& page, double sx, double sy) {
    QPen linePen(Qt::black);
    linePen.setWidthF(std::max(1.0, 15 * sx));  // one screen pixel of the layout
    for (const DrawnBand& band : page.bands) {
        for (const DrawnItem& item : band.items) {
            const QRectF r(item.rect.x() * sx, item.rect.y() * sy, item.rect.width() * sx, item.rect.height() * sy);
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
            QRectF box = r;
            const QFont fitted = fittedFont(painter.font(), item.text, r.width(), painter.device());
            if (fitted != painter.font()) {
                // On the line of its neighbours: the smaller text keeps the baseline of its own size.
                box.translate(0, QFontMetricsF(painter.font(), painter.device()).ascent() -
                                     QFontMetricsF(fitted, painter.device()).ascent());
                painter.setFont(fitted);
            }
            painter.drawText(box, alignmentOf(item.align) | Qt::AlignTop | Qt::TextSingleLine, item.text);
        }
    }
}

QFont ReportPreview::fittedFont(const QFont& font, const QString& text, double width, QPaintDevice* device) {
    // A box cuts what overflows it, and an amount without its leading digits reads as another amount.
    const double natural = QFontMetricsF(font, device).horizontalAdvance(text);
    if (natural <= width || natural <= 0 || width <= 0 || font.pointSizeF() <= 0)
        return font;
    QFont smaller(font);
    double size = font.pointSizeF() * width / natural;
    // Hinting makes the width not quite proportional to the size.
    for (int step = 0; step < 8; ++step) {
        smaller.setPointSizeF(size);
        if (QFontMetricsF(smaller, device).horizontalAdvance(text) <= width)
            break;
        size *= 0.97;
    }
    return smaller;
}

void ReportPreview::paint(QPagedPaintDevice& device, QPainter& painter, const ReportPages& pages, int from, int to) const {
    const double sx = device.logicalDpiX() / 1440.0;
    const double sy = device.logicalDpiY() / 1440.0;
    const int first = std::max(from, 1);
    const int last = to <= 0 ? pages.pageCount() : std::min(to, pages.pageCount());
    for (int number = first; number <= last; ++number) {
        if (number > first)
            device.newPage();
        paintPage(painter, pages.page(number - 1), sx, sy);
    }
}

void ReportPreview::renderToPdf(const QString& path) const {
    const ReportPages pages = paginate();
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
        paint(writer, painter, pages);
        painter.end();
    }
    if (!file.commit())
        throw ReportError(QStringLiteral("PDFファイル『%1』を書き込めませんでした。\n%2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
}

}  // namespace reports
