/*
 * Carries the working parts of the layout types: lookup of sections and controls by name, the
 * choice of an installed font, and the builders that layout functions make their controls with. A
 * preview uses the lookups to change its copy of a layout and asks for fonts while it paints. Font
 * answers are kept in one table shared by all callers.
 */
#include "reports/ReportLayout.h"

#include "core/ProgramFace.h"

#include <QFontDatabase>
#include <QHash>
#include <QSizeF>

namespace reports {

namespace {

// Sections and controls are found by name without regard to case, as the layouts were.
template <typename T>
T* findNamed(std::vector<T>& items, const QString& name) {
    // With duplicate names the first wins. The pointer leads into the vector, so adding items can
    // leave it dangling.
    for (T& item : items) {
        if (item.name.compare(name, Qt::CaseInsensitive) == 0)
            return &item;
    }
    return nullptr;
}

}  // namespace

QString resolveFontFamily(const QString& family) {
    // The layouts were drawn with fonts of another platform (ＭＳ Ｐゴシック and its kin); a face
    // that is installed here is kept, any other becomes the Japanese Gothic. Asked for every text
    // drawn, so the answer is kept.
    static QHash<QString, QString> resolved;
    const auto it = resolved.constFind(family);
    if (it != resolved.constEnd())
        return *it;
    // An empty name goes straight to the program's face. The answer is kept until the program
    // ends, so a font installed meanwhile isn't picked up for a name already asked for.
    const bool installed = !family.isEmpty() && QFontDatabase::families().contains(family, Qt::CaseInsensitive);
    return *resolved.insert(family, installed ? family : core::programFace());
}

QFont FontStyle::font() const {
    QFont f(resolveFontFamily(family));
    // The size is set as a fraction because the title uses 20.25 points.
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

Control& Section::control(const QString& controlName) {
    if (Control* c = findNamed(controls, controlName))
        return *c;
    throw ReportError(QStringLiteral("セクション『%1』にコントロール『%2』がありません。").arg(name, controlName));
}

const Control& Section::control(const QString& controlName) const {
    // The cast lets one lookup serve both overloads; it changes nothing, and the result goes out
    // as const again.
    return const_cast<Section*>(this)->control(controlName);
}

Section& ReportLayout::section(const QString& sectionName) {
    if (Section* s = findNamed(sections, sectionName))
        return *s;
    throw ReportError(QStringLiteral("レポート『%1』にセクション『%2』がありません。").arg(name, sectionName));
}

const Section& ReportLayout::section(const QString& sectionName) const {
    return const_cast<ReportLayout*>(this)->section(sectionName);
}

const Section* ReportLayout::sectionOf(SectionKind kind) const {
    for (const Section& s : sections) {
        if (s.kind == kind)
            return &s;
    }
    return nullptr;
}

int ReportLayout::bodyHeight() const {
    // A point is 20 twips: A4 is 842 points high, so 16840 twips, and margins of 1440 each leave
    // 13960.
    const double paperTwips = pageSize.sizePoints().height() * 20.0;
    return int(paperTwips) - topMargin - bottomMargin;
}

// The base of the other builders; whatever it doesn't set keeps the defaults of Control, such as
// visible and black.
Control label(const QString& name, int left, int top, int width, int height, const QString& caption, Align align) {
    Control c;
    c.name = name;
    c.kind = ControlKind::Label;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.caption = caption;
    c.align = align;
    return c;
}

Control textBox(const QString& name, int left, int top, int width, int height, Align align, const QString& format) {
    // The data field stays empty, and the box counts as unbound until a caller sets it.
    Control c = label(name, left, top, width, height, {}, align);
    c.kind = ControlKind::TextBox;
    c.format = format;
    return c;
}

Control function(const QString& name, int left, int top, int width, int height, Aggregate aggregate,
                 const QString& format, Align align) {
    Control c = textBox(name, left, top, width, height, align, format);
    c.kind = ControlKind::Function;
    c.aggregate = aggregate;
    return c;
}

// Width and height are distances to the end point, so a height of 0 gives a horizontal rule.
Control line(const QString& name, int left, int top, int width, int height) {
    Control c = label(name, left, top, width, height, {});
    c.kind = ControlKind::Line;
    return c;
}

Control titleLabel(const QString& name, int left, int top, int width, int height) {
    // "%i" is replaced when a page is drawn, so a title set after the layout was built still
    // appears.
    Control c = label(name, left, top, width, height, QStringLiteral("%i"));
    c.font.pointSize = 20.25;
    c.font.bold = true;
    return c;
}

}  // namespace reports
