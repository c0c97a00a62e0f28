#include "ui/common/Controls.h"

#include "ui/common/Placement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui {

QKeySequence mnemonicOf(const QString& caption) {
    for (qsizetype i = caption.indexOf(u'&'); i >= 0 && i + 1 < caption.size(); i = caption.indexOf(u'&', i + 2)) {
        QChar c = caption[i + 1];
        if (c == u'&')
            continue;  // "&&" is an ampersand
        // Full-width ASCII forms (Ａ, ｃ, ３) are typed as their half-width keys.
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(c.unicode() - 0xFEE0);
        if (!c.isLetterOrNumber() || c.unicode() > 0x7F)
            return {};
        return QKeySequence(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(c.toUpper().unicode())));
    }
    return {};
}

void setCaption(QAbstractButton* button, const QString& caption) {
    button->setText(caption);  // sets the shortcut Qt reads from the caption
    button->setShortcut(mnemonicOf(caption));
}

QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                       int height) {
    auto* button = new QPushButton(parent);
    setCaption(button, caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setGeometry(twipsRect(left, top, width, height));
    return button;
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

QFont titleFont(const QWidget* widget, double factor, bool bold) {
    QFont font = widget->font();
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setBold(bold);
    return font;
}

}  // namespace ui
