#pragma once

#include <QString>
#include <QStringList>

class QPushButton;
class QWidget;

// The help convention: each screen belongs to one family of help books and opens its topic by
// context number; opening a book of another family first closes the books of the others.
namespace ui {

inline const char* const kHelpMenu = "menu";       // Mhelp.chm: the menus
inline const char* const kHelpPersonnel = "jin";   // Jhelp.chm: company, masters and personnel
inline const char* const kHelpBonus = "syo";       // Shelp.chm: the bonus screens

// The book of a family ("Mhelp.chm" …), empty for an unknown family.
QString helpBook(const QString& family);
// The books closed when the family's book is opened, in the order they are closed.
QStringList helpBooksClosedBy(const QString& family);
// Every book the program may have opened, closed at exit.
QStringList allHelpBooks();

// Shows and closes help books. The default viewer hands a book to the desktop; tests replace it.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void closeBook(const QString& bookPath) = 0;
    // False when the book could not be shown.
    virtual bool showTopic(QWidget* owner, const QString& bookPath, int contextNumber) = 0;
};
// nullptr restores the default viewer.
void setHelpViewer(HelpViewer* viewer);

// A help button: the program's folder becomes the current folder; on a change of family the books
// of the other families are closed and the family is kept in CurrentHelpFamily; then the topic is
// shown. A book that is not beside the program is reported.
void showHelp(QWidget* screen, const QString& family, int contextNumber);
// The help button of a screen (675 x 675 twips, a question mark), reached without field checks.
QPushButton* makeHelpButton(QWidget* screen, const QString& family, int contextNumber,
                            const QString& objectName = QStringLiteral("Command11"));

// At exit: closes every book.
void closeAllHelp();

}  // namespace ui
