#pragma once

#include "core/Error.h"

#include <QColor>
#include <QFont>
#include <QPageSize>
#include <QString>
#include <stdexcept>
#include <vector>

namespace reports {

// An error of a report or of an export, with a message for the user. Callers catch it where they
// catch database errors and show its description in a message box.
class ReportError : public core::Error {
public:
    using Error::Error;
};

// The stored layouts name the fonts of the machine they were drawn on; this is the one place that
// maps such a name to a Japanese Gothic that is installed here.
QString resolveFontFamily(const QString& family);

// The face every layout is set in.
inline const char* const kLayoutFont = "ＭＳ Ｐゴシック";

struct FontStyle {
    QString family = QString::fromUtf8(kLayoutFont);
    double pointSize = 9.0;
    bool bold = false;

    // The installed font for this style (point size as given).
    QFont font() const;
};

enum class SectionKind { ReportHeader, PageHeader, Detail, PageFooter, ReportFooter };
enum class ControlKind { Label, TextBox, Function, Line };
enum class Align { Left, Center, Right };
enum class Aggregate { Sum, Average };

// One control of a section. Geometry is in twips from the section's top-left corner; a line runs
// from (left, top) to (left + width, top + height).
struct Control {
    QString name;
    ControlKind kind = ControlKind::Label;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    FontStyle font;
    Align align = Align::Left;
    QColor color = Qt::black;
    bool visible = true;
    bool wrap = false;    // text breaks onto further lines inside the control (narrow, tall headings)
    QString caption;      // labels; "%p" is the page number and "%i" the report title
    QString dataField;    // text boxes and functions: the data source column
    QString format;       // text boxes and functions (see formatValue)
    Aggregate aggregate = Aggregate::Sum;  // functions
};

struct Section {
    QString name;
    SectionKind kind = SectionKind::Detail;
    int height = 0;  // twips
    std::vector<Control> controls;

    // Throws ReportError when the section has no control of that name.
    Control& control(const QString& name);
    const Control& control(const QString& name) const;
};

// A stored report layout: page, five sections and their controls. Layout definitions are plain
// functions returning a fresh value, so that every showing starts from what is stored.
struct ReportLayout {
    QString name;     // e.g. "DataReportSHyou03"
    QString title;    // what "%i" prints unless the caller sets another title
    int width = 9000;  // twips
    QPageSize pageSize = QPageSize(QPageSize::A4);
    int leftMargin = 1440;  // twips
    int topMargin = 1440;
    int rightMargin = 1440;
    int bottomMargin = 1440;
    std::vector<Section> sections;  // report header, page header, detail, page footer, report footer

    // Throws ReportError when the layout has no section of that name.
    Section& section(const QString& name);
    const Section& section(const QString& name) const;
    // The section of a kind, or nullptr when the layout has none.
    const Section* sectionOf(SectionKind kind) const;

    // Height of the paper inside the margins, in twips: the room the bands flow into.
    int bodyHeight() const;
};

// Building blocks for layout definitions.
Control label(const QString& name, int left, int top, int width, int height, const QString& caption,
              Align align = Align::Left);
Control textBox(const QString& name, int left, int top, int width, int height, Align align = Align::Left,
                const QString& format = {});
Control function(const QString& name, int left, int top, int width, int height, Aggregate aggregate,
                 const QString& format = {}, Align align = Align::Right);
Control line(const QString& name, int left, int top, int width, int height);
// The title label: "%i" in 20.25 pt bold.
Control titleLabel(const QString& name, int left, int top, int width, int height);

}  // namespace reports
