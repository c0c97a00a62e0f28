#pragma once

class QCoreApplication;
class QFileDialog;

namespace ui {

// Qt's own dialogs in Japanese where Qt's Japanese translation stops short: the strings it lacks
// (the type "Folder" of a folder, …), and in every file dialog the dates and sizes in the Japanese
// format, which Qt writes in the system's locale whatever the program's, with the columns and the
// sidebar wide enough for their texts. Installed once, after Qt's translation.
void installJapaneseDialogs(QCoreApplication& application);

// What the installed aids do to a file dialog of Qt's when it is first shown.
void makeJapanese(QFileDialog& dialog);

}  // namespace ui
