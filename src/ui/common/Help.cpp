#include "ui/common/Help.h"

#include "core/ProgramFolder.h"
#include "ui/common/InputAids.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Placement.h"
#include "ui/common/Shell.h"
#include "ui/common/Variables.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QStyle>
#include <QUrl>

namespace ui {

namespace {

const QString kMhelp = QStringLiteral("Mhelp.chm");
const QString kJhelp = QStringLiteral("Jhelp.chm");
const QString kShelp = QStringLiteral("Shelp.chm");
const QString kHhelp = QStringLiteral("Hhelp.chm");
const QString kChelp = QStringLiteral("Chelp.chm");

// The desktop has no viewer that opens a topic by number or closes a book: the book is handed to
// whatever application the desktop has for it, and closing is left to the user.
class DesktopHelpViewer : public HelpViewer {
public:
    void closeBook(const QString&) override {}
    bool showTopic(QWidget*, const QString& bookPath, int) override {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(bookPath));
    }
};

HelpViewer*& currentViewer() {
    static HelpViewer* viewer = nullptr;
    return viewer;
}

HelpViewer& viewer() {
    static DesktopHelpViewer desktop;
    return currentViewer() ? *currentViewer() : desktop;
}

QString bookPath(const QString& book) { return QDir(core::programFolder()).filePath(book); }

}  // namespace

QString helpBook(const QString& family) {
    if (family == QLatin1String(kHelpMenu))
        return kMhelp;
    if (family == QLatin1String(kHelpPersonnel))
        return kJhelp;
    if (family == QLatin1String(kHelpBonus))
        return kShelp;
    return {};
}

QStringList helpBooksClosedBy(const QString& family) {
    QStringList books = {kMhelp, kJhelp, kShelp, kHhelp, kChelp};
    books.removeAll(helpBook(family));
    return books;
}

QStringList allHelpBooks() { return {kMhelp, kJhelp, kShelp, kHhelp, kChelp}; }

void setHelpViewer(HelpViewer* v) { currentViewer() = v; }

void showHelp(QWidget* screen, const QString& family, int contextNumber) {
    const QString book = helpBook(family);
    if (book.isEmpty())
        return;
    QDir::setCurrent(core::programFolder());
    QString& current = shellVars().CurrentHelpFamily;
    if (current != family) {
        for (const QString& other : helpBooksClosedBy(family))
            viewer().closeBook(bookPath(other));
        current = family;
    }
    const QString path = bookPath(book);
    if (!QFileInfo(path).isFile()) {
        MessageBox::exclamation(QStringLiteral("ヘルプファイル「%1」が見つかりません。\n%2").arg(book, QDir::toNativeSeparators(path)),
                                QStringLiteral("ヘルプ"), screen);
        return;
    }
    if (!viewer().showTopic(screen, path, contextNumber))
        MessageBox::exclamation(QStringLiteral("ヘルプファイル「%1」を表示できるアプリケーションがありません。").arg(book),
                                QStringLiteral("ヘルプ"), screen);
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
    QObject::connect(button, &QPushButton::clicked, screen, [screen, family, contextNumber] {
        showHelp(screen, family, contextNumber);
    });
    return button;
}

void closeAllHelp() {
    for (const QString& book : allHelpBooks())
        viewer().closeBook(bookPath(book));
}

}  // namespace ui
