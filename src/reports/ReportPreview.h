#pragma once

#include "reports/ReportLayout.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

class QFont;
class QPaintDevice;
class QPainter;
class QPagedPaintDevice;
class QSqlQuery;

namespace reports {

// The rows a report prints: named columns (found without regard to case, as the layouts name
// them) and values that may be Null. Read once from a query, so that a preview can page back and
// forth and print without going to the database again. The values are kept compactly (numbers as
// such, texts in one buffer); copies share them.
class ReportData {
public:
    ReportData();
    explicit ReportData(QStringList columns);
    // Reads every row of an executed query. Throws ReportError when the query is not active.
    static ReportData fromQuery(QSqlQuery& query);

    void addRow(const QVariantList& values);  // one value per column
    const QStringList& columns() const { return columns_; }
    int rowCount() const;
    int columnIndex(const QString& name) const;  // -1 when missing
    // The value as it was read: an integer as qint64, a real as double, a text as QString, Null as
    // a null QString, anything else as it was given.
    QVariant value(int row, int column) const;
    // Throws ReportError when there is no such column.
    QVariant value(int row, const QString& column) const;

private:
    struct Value;
    struct Storage;
    void append(const QVariant& value);
    Storage& storage();  // the values, unshared before a change

    QStringList columns_;
    std::shared_ptr<Storage> d_;
};

// What one page shows, as the painter draws it: tests read reports here instead of from pixels.
struct DrawnItem {
    QString control;
    ControlKind kind = ControlKind::Label;
    QRect rect;  // twips, from the top-left corner of the page inside its margins
    QString text;
    FontStyle font;
    Align align = Align::Left;
    QColor color;
    bool wrap = false;
};

struct DrawnBand {
    QString section;
    SectionKind kind = SectionKind::Detail;
    int top = 0;     // twips from the top of the page body
    int height = 0;
    int row = -1;    // data row of a detail band
    std::vector<DrawnItem> items;

    // Text of a control of the band, or a null string when the band does not show it.
    QString text(const QString& control) const;
    QStringList texts() const;  // texts of the band's visible text controls, in layout order
};

struct DrawnPage {
    int number = 0;  // from 1
    std::vector<DrawnBand> bands;

    int detailCount() const;
    std::vector<const DrawnBand*> bandsOf(const QString& section) const;
    QStringList texts(const QString& section) const;  // every text of that section on the page
};

struct RenderedReport {
    std::vector<DrawnPage> pages;
    int pageCount() const { return int(pages.size()); }
};

// A report laid out onto its pages without drawing them: where every band stands, each page drawn
// when asked for, so that a preview of thousands of pages shows its first at once and a printer
// takes one page at a time. Holds what it needs of the report (copies share the rows).
class ReportPages {
public:
    int pageCount() const;
    // The page `index` (from 0) as the painter draws it.
    DrawnPage page(int index) const;

private:
    friend class ReportPreview;
    struct Flow;
    std::shared_ptr<const Flow> flow_;
};

// The runtime of a stored layout: the caller sets the window caption, the data source, fields,
// captions and visibility by section and control name, then renders it for the preview window
// (ui::ReportWindow), a printer or a PDF file.
// A missing section, control or column is a ReportError that reaches the caller.
class ReportPreview {
public:
    explicit ReportPreview(ReportLayout layout);

    const QString& layoutName() const { return stored_.name; }
    const ReportLayout& layout() const { return layout_; }

    // The preview window's caption.
    void setCaption(const QString& caption) { caption_ = caption; }
    const QString& caption() const { return caption_; }
    // What "%i" prints: the layout's title unless set; without either, the caption.
    void setTitle(const QString& title) { title_ = title; }
    QString title() const;

    void setDataSource(ReportData data);
    void setDataSource(QSqlQuery& query);
    const ReportData& dataSource() const { return data_; }

    // DataField of a text box or function.
    void setDataField(const QString& section, const QString& control, const QString& field);
    // Caption of a label.
    void setLabelCaption(const QString& section, const QString& control, const QString& caption);
    void setControlVisible(const QString& section, const QString& control, bool visible);
    const Control& control(const QString& section, const QString& control) const;

    // Flows the bands onto pages. Throws ReportError for a field the data source lacks or a sum
    // over a value that is no number.
    ReportPages paginate() const;
    // Every page drawn.
    RenderedReport render() const;
    // Writes the report as a PDF file (no display needed), a page at a time. Throws ReportError.
    void renderToPdf(const QString& path) const;
    // Draws the pages onto a printer or PDF writer whose page layout this report set, one after the
    // other; `from` and `to` (from 1, 0: the last page) choose a range.
    void paint(QPagedPaintDevice& device, QPainter& painter, const ReportPages& pages, int from = 1, int to = 0) const;
    // Draws one page; `scale` maps twips to the device's pixels.
    static void paintPage(QPainter& painter, const DrawnPage& page, double scaleX, double scaleY);
    // The font a single line is drawn in: its own, or smaller where the text is wider than its box.
    static QFont fittedFont(const QFont& font, const QString& text, double width, QPaintDevice* device);
    void applyPageLayout(QPagedPaintDevice& device) const;

    // Back to the stored layout, without data source, caption or title.
    void reset();

private:
    Control& controlOf(const QString& section, const QString& control);

    ReportLayout stored_;
    ReportLayout layout_;
    ReportData data_;
    bool hasData_ = false;
    QString caption_;
    QString title_;
};

}  // namespace reports
