/*
 * Builds the buttons, labels and text boxes of a screen from positions and sizes in twips, and
 * holds the look they share: the grey of unused fields, the frame style and the font. Both kinds
 * of button pass through placeButton, which sets the caption by setCaption, and that in turn takes
 * its access key from mnemonicOf. Nothing is remembered between calls; each control made here is a
 * child of the parent passed in, which deletes it.
 */
#include "ui/common/Controls.h"

#include "core/ProgramFace.h"
#include "ui/common/Placement.h"

#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace ui {

namespace {

// The caption is drawn over the bevel, wrapped within the button.
class WrappingButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    // Only the style option's copy of the caption is emptied, so the style draws the bevel and its
    // states without text while text() and the shortcut stay as they were. The caption is then
    // drawn separately, because the style's own button label does not wrap.
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString caption = option.text;
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
        // Where the style hides underlines, the "&" must still be left out of the drawn text; this
        // flag drops it without underlining the letter.
        if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
            flags |= Qt::TextHideMnemonic;
        painter.drawItemText(area, flags, option.palette, isEnabled(), caption, QPalette::ButtonText);
    }
};

// The style measures a frame's title by the width of its ink but draws it from its pen position,
// so a title whose first glyph stands off that position (a full-width bracket or parenthesis) lost
// as many pixels at its end. The title is given the room up to the end of its ink.
class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override {
        QRect rect = QProxyStyle::subControlRect(control, option, sub, widget);
        if (control != CC_GroupBox || sub != SC_GroupBoxLabel)
            return rect;
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        // The width worked out below counts from the left edge of the title's rectangle, so it
        // holds only for a left-aligned title; others keep the style's rectangle.
        if (!box || box->text.isEmpty() || !(box->textAlignment & Qt::AlignLeft))
            return rect;
        const QRect ink = option->fontMetrics.boundingRect(box->text);
        // With left 10, ink starting at 6 and 90 wide, the right edge becomes 107; a rectangle as
        // wide as the ink ended at 99. The edge stops at the frame's own right side, and the test
        // below only ever widens the rectangle.
        const int right = std::min(rect.left() + ink.x() + ink.width() + 1, option->rect.right());
        if (right > rect.right())
            rect.setRight(right);
        return rect;
    }
};

QColor greyBackground() { return QColor(kGreyBackgroundRgb[0], kGreyBackgroundRgb[1], kGreyBackgroundRgb[2]); }

QPushButton* placeButton(QPushButton* button, const QString& name, const QString& caption, int left, int top,
                         int width, int height) {
    setCaption(button, caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setGeometry(twipsRect(left, top, width, height));
    return button;
}

}  // namespace

QKeySequence mnemonicOf(const QString& caption) {
    // Searching resumes two characters on, so the second half of "&&" is not taken for a marker:
    // in "A&&B(&C)" the "&" at 1 is skipped and the one at 5 gives C. A lone "&" at the very end
    // has no character after it and ends the loop.
    for (qsizetype i = caption.indexOf(u'&'); i >= 0 && i + 1 < caption.size(); i = caption.indexOf(u'&', i + 2)) {
        QChar c = caption[i + 1];
        if (c == u'&')
            continue;  // "&&" is an ampersand
        // Full-width ASCII forms (Ａ, ｃ, ３) are typed as their half-width keys.
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(c.unicode() - 0xFEE0);
        // The first single "&" decides: when a kana or a punctuation mark follows it, the result
        // is empty and later markers are not tried.
        if (!c.isLetterOrNumber() || c.unicode() > 0x7F)
            return {};
        // Qt's key codes for letters are those of the capitals, so "c" and "C" both give Alt+C. A
        // full-width Ｃ (0xFF23) has already become 0x43 by here.
        return QKeySequence(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(c.toUpper().unicode())));
    }
    return {};
}

void setCaption(QAbstractButton* button, const QString& caption) {
    button->setText(caption);  // sets the shortcut Qt reads from the caption
    // Must come after setText, which replaces the shortcut with Qt's own reading of the caption.
    // An empty sequence from mnemonicOf also clears whatever Qt had set.
    button->setShortcut(mnemonicOf(caption));
}

QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                       int height) {
    return placeButton(new QPushButton(parent), name, caption, left, top, width, height);
}

QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width, int height) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(twipsRect(left, top, width, height));
    return label;
}

QLineEdit* addTextBox(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(twipsRect(left, top, width, height));
    return box;
}

QPushButton* addWrappingButton(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                               int width, int height) {
    return placeButton(new WrappingButton(parent), name, caption, left, top, width, height);
}

// Starts from the field's present palette, so roles not named here keep their colours, as does the
// text of an enabled field.
void setGreyBackground(QWidget* field) {
    QPalette palette = field->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
            palette.setColor(group, role, greyBackground());
    // A disabled field's text stays readable on the grey, in the grey of disabled text.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        palette.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    field->setPalette(palette);
}

// Looks at the Base colour alone, but in all three groups: a field that is grey only while
// disabled does not count.
bool hasGreyBackground(const QWidget* field) {
    const QPalette& palette = field->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        if (palette.color(group, QPalette::Base) != greyBackground())
            return false;
    return true;
}

// The base style is named rather than passed as an object: a proxy given the object would take
// ownership of the application's current style, which setStyle deletes when it replaces it.
QStyle* newProgramStyle() { return new ProgramStyle(QApplication::style()->name()); }

void installProgramFont() {
    QFont font = QApplication::font();
    font.setFamilies({core::programFace()});
    QApplication::setFont(font);
}

// Scales the point size, so the widget's font has to be one set in points: 9 points with a factor
// of 1.5 gives 13.5. The widget itself is left unchanged.
QFont titleFont(const QWidget* widget, double factor, bool bold) {
    QFont font = widget->font();
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setBold(bold);
    return font;
}

}  // namespace ui
