#pragma once

#include <QKeySequence>
#include <QString>

class QAbstractButton;
class QFont;
class QLabel;
class QLineEdit;
class QPushButton;
class QStyle;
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
// A button whose caption wraps onto further lines when it is wider than the button, as the menus'
// large buttons show theirs; text() stays the caption, access key included.
QPushButton* addWrappingButton(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                               int width, int height);

// The grey of a field whose item the company does not use (the input settings): RGB(192,192,192)
// as its background in every colour group, so that it shows on a disabled field too, whose text
// stays readable on it.
inline constexpr int kGreyBackgroundRgb[3] = {192, 192, 192};
void setGreyBackground(QWidget* field);
bool hasGreyBackground(const QWidget* field);

// The program's style, for QApplication::setStyle: the platform's, with every frame's title given
// the whole width its glyphs take.
QStyle* newProgramStyle();

// The application's font in the program's one face (core::programFace) at the platform's size, so
// that every screen, label and Qt dialog draws digits and kana in the same face.
void installProgramFont();

// The widget's font enlarged by a factor, for titles.
QFont titleFont(const QWidget* widget, double factor, bool bold = true);

}  // namespace ui
