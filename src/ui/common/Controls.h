#pragma once

#include <QKeySequence>
#include <QString>

class QAbstractButton;
class QFont;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Controls placed as the screens are drawn: by name, at a position and size in twips.
namespace ui {

// The access key of a caption as the keyboard types it: the character after "&", a full-width
// letter or digit taken as its half-width form ("閉じる(&Ｃ)" is Alt+C). Empty without one.
QKeySequence mnemonicOf(const QString& caption);
// Sets a button's caption as written, with the access key of mnemonicOf.
void setCaption(QAbstractButton* button, const QString& caption);

// A button that does not take Enter for itself (Enter moves between fields).
QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                       int height);
QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width, int height);
QLineEdit* addTextBox(QWidget* parent, const QString& name, int left, int top, int width, int height);

// The widget's font enlarged by a factor, for titles.
QFont titleFont(const QWidget* widget, double factor, bool bold = true);

}  // namespace ui
