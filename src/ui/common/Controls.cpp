#include "ui/common/Controls.h"

#include "ui/common/Placement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui {

QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                       int height) {
    auto* button = new QPushButton(caption, parent);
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
