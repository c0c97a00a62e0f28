/*
 * Shows help pages, stored as numbered HTML files in one folder per book under the program
 * folder's "help". A request goes through showHelp, which maps the family to its book, closes the
 * other books when the family has changed, checks that the files exist and hands the page to the
 * current viewer. That viewer is the one set by setHelpViewer, or else the shared window. The
 * family shown last is kept in shellVars().
 */
#include "ui/common/Help.h"

#include "core/ProgramFolder.h"
#include "ui/common/HelpWindow.h"
#include "ui/common/InputAids.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Placement.h"
#include "ui/common/Shell.h"
#include "ui/common/Variables.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

namespace ui {

namespace {

const QString kMhelp = QStringLiteral("Mhelp");
const QString kJhelp = QStringLiteral("Jhelp");
const QString kShelp = QStringLiteral("Shelp");

// One help window for the program: a topic of the same book opens in it with the history kept;
// closing the book closes the window.
class WindowHelpViewer : public HelpViewer {
public:
    void closeBook(const QString& bookFolder) override {
        if (window_ && window_->shows(bookFolder)) {
            window_->close();  // deleted later: a topic asked for next gets a new window
            // Cleared at once because the closed window still exists until its deletion; otherwise
            // showTopic would go on using it.
            window_ = nullptr;
        }
    }
    // An open window is moved to the new owner instead of being replaced. The result is true in
    // every case, so the failure message in showHelp serves other viewers.
    bool showTopic(QWidget* owner, const QString& bookFolder, int contextNumber) override {
        if (window_)
            window_->moveTo(owner);
        else
            window_ = new HelpWindow(owner);
        window_->showPage(bookFolder, helpTopicFile(contextNumber));
        window_->show();
        window_->raise();
        window_->activateWindow();
        return true;
    }
    HelpWindow* window() const { return window_; }

private:
    // Becomes null by itself when the window is destroyed elsewhere, so the next topic creates a
    // new one instead of using a dangling pointer.
    QPointer<HelpWindow> window_;
};

WindowHelpViewer& windowViewer() {
    static WindowHelpViewer viewer;
    return viewer;
}

// Returns a reference to the pointer itself so that setHelpViewer can assign through it. Null
// stands for the shared window.
HelpViewer*& currentViewer() {
    static HelpViewer* viewer = nullptr;
    return viewer;
}

HelpViewer& viewer() { return currentViewer() ? *currentViewer() : windowViewer(); }

}  // namespace

// An unknown family gives an empty name, on which showHelp returns without a message.
QString helpBook(const QString& family) {
    if (family == QLatin1String(kHelpMenu))
        return kMhelp;
    if (family == QLatin1String(kHelpPersonnel))
        return kJhelp;
    if (family == QLatin1String(kHelpBonus))
        return kShelp;
    return {};
}

// For an unknown family nothing is removed, and all the books are returned.
QStringList helpBooksClosedBy(const QString& family) {
    QStringList books = allHelpBooks();
    books.removeAll(helpBook(family));
    return books;
}

QStringList allHelpBooks() { return {kMhelp, kJhelp, kShelp}; }

QString helpBookFolder(const QString& book) {
    return QDir(QDir(core::programFolder()).filePath(QStringLiteral("help"))).filePath(book);
}

// Number 0 is the book's start page; 7001 gives "7001.html".
QString helpTopicFile(int contextNumber) {
    return contextNumber == 0 ? QStringLiteral("index.html") : QStringLiteral("%1.html").arg(contextNumber);
}

// Only the pointer is kept, so the caller owns the viewer and must keep it alive while it is set;
// passing null brings the shared window back.
void setHelpViewer(HelpViewer* v) { currentViewer() = v; }

// Null before the first topic and again after its book was closed.
HelpWindow* openHelpWindow() { return windowViewer().window(); }

void showHelp(QWidget* screen, const QString& family, int contextNumber) {
    const QString book = helpBook(family);
    if (book.isEmpty())
        return;
    // Changes the working directory of the whole process, and it is not put back afterwards.
    QDir::setCurrent(core::programFolder());
    QString& current = shellVars().CurrentHelpFamily;
    // The family is recorded before the files are checked, so the other books are closed even when
    // the new one turns out to be missing.
    if (current != family) {
        for (const QString& other : helpBooksClosedBy(family))
            viewer().closeBook(helpBookFolder(other));
        current = family;
    }
    const QString folder = helpBookFolder(book);
    // The start page stands for the whole book. Testing it first lets the user be told a missing
    // book from a missing page.
    if (!QFileInfo(QDir(folder).filePath(helpTopicFile(0))).isFile()) {
        MessageBox::exclamation(QStringLiteral("ヘルプファイル「%1」が見つかりません。\n%2").arg(book, QDir::toNativeSeparators(folder)),
                                QStringLiteral("ヘルプ"), screen);
        return;
    }
    if (!QFileInfo(QDir(folder).filePath(helpTopicFile(contextNumber))).isFile()) {
        MessageBox::exclamation(QStringLiteral("ヘルプファイル「%1」にこの画面の説明（%2）がありません。").arg(book).arg(contextNumber),
                                QStringLiteral("ヘルプ"), screen);
        return;
    }
    if (!viewer().showTopic(screen, folder, contextNumber))
        MessageBox::exclamation(QStringLiteral("ヘルプファイル「%1」を表示できません。").arg(book), QStringLiteral("ヘルプ"), screen);
}

QPushButton* makeHelpButton(QWidget* screen, const QString& family, int contextNumber, const QString& objectName) {
    auto* button = new QPushButton(screen);
    button->setObjectName(objectName);
    button->setIcon(button->style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    button->setIconSize(QSize(28, 28));
    button->setToolTip(QStringLiteral("ヘルプ"));
    button->resize(twipsToPixels(675), twipsToPixels(675));
    button->setAutoDefault(false);
    InputAids::setExempt(button);
    // With the screen as context the connection ends when the screen is destroyed, so the captured
    // pointer is not used after that; the family is captured as a copy.
    QObject::connect(button, &QPushButton::clicked, screen, [screen, family, contextNumber] {
        showHelp(screen, family, contextNumber);
    });
    return button;
}

// Leaves the recorded family as it is, so help asked for next in the same family opens without
// closing other books first.
void closeAllHelp() {
    for (const QString& book : allHelpBooks())
        viewer().closeBook(helpBookFolder(book));
}

}  // namespace ui
