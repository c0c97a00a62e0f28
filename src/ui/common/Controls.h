#pragma once

#include <QString>

class QFont;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Controls placed as the screens are drawn: by name, at a position and size in twips.
namespace ui {

// A button that does not take Enter for itself (Enter moves between fields).
QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                       int height);
QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width, int height);
QLineEdit* addTextBox(QWidget* parent, const QString& name, int left, int top, int width, int height);

// The widget's font enlarged by a factor, for titles.
QFont titleFont(const QWidget* widget, double factor, bool bold = true);

}  // namespace ui
