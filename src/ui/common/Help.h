#pragma once

#include <QString>
#include <QStringList>

class QPushButton;
class QWidget;

// The help convention: each screen belongs to one family of help books and opens its topic by
// context number; opening a book of another family first closes the book of the other families.
// A book is a folder of HTML pages in help/ beside the program: index.html (its contents) and one
// page per context number ("7004.html").
namespace ui {

class HelpWindow;

inline const char* const kHelpMenu = "menu";       // Mhelp: the menus
inline const char* const kHelpPersonnel = "jin";   // Jhelp: company, masters and personnel
inline const char* const kHelpBonus = "syo";       // Shelp: the bonus screens

// The book of a family ("Mhelp" …), empty for an unknown family.
QString helpBook(const QString& family);
// The books closed when the family's book is opened, in the order they are closed.
QStringList helpBooksClosedBy(const QString& family);
// Every book the program may have opened, closed at exit.
QStringList allHelpBooks();
// The folder of a book: help/<book> beside the program.
QString helpBookFolder(const QString& book);
// The page of a context number in its book: "<number>.html", the contents (index.html) for 0.
QString helpTopicFile(int contextNumber);

// Shows and closes help books. The default viewer is the program's help window; tests replace it.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void closeBook(const QString& bookFolder) = 0;
    // False when the topic could not be shown.
    virtual bool showTopic(QWidget* owner, const QString& bookFolder, int contextNumber) = 0;
};
// nullptr restores the default viewer.
void setHelpViewer(HelpViewer* viewer);
// The help window of the default viewer, nullptr while none is open.
HelpWindow* openHelpWindow();

// A help button: the program's folder becomes the current folder; on a change of family the books
// of the other families are closed and the family is kept in CurrentHelpFamily; then the topic is
// shown. A book or a topic that is not beside the program is reported.
void showHelp(QWidget* screen, const QString& family, int contextNumber);
// The help button of a screen (675 x 675 twips, a question mark), reached without field checks.
QPushButton* makeHelpButton(QWidget* screen, const QString& family, int contextNumber,
                            const QString& objectName = QStringLiteral("Command11"));

// At exit: closes every book.
void closeAllHelp();

}  // namespace ui
