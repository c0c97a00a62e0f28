/*
 * Shows a help book in its own window: a tree built from the headings and links of the book's
 * index page, beside a browser for the page itself. showPage, the contents button, a click in the
 * tree, a link and the back and forward buttons all end in a new source for the browser. Its
 * sourceChanged signal runs pageChanged, which alone brings the tree, the marked entry and the
 * title into line with the page. book_ holds the cleaned folder of the loaded book, so the tree is
 * rebuilt only when the folder changes.
 */
#include "ui/common/HelpWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ui {

namespace {

const QString kContentsPage = QStringLiteral("index.html");
constexpr int kUrlRole = Qt::UserRole;

QUrl pageUrl(const QString& bookFolder, const QString& fileName) {
    return QUrl::fromLocalFile(QDir(bookFolder).filePath(fileName));
}

QUrl withoutFragment(const QUrl& url) { return url.adjusted(QUrl::RemoveFragment); }

// Folders are compared as strings, so each takes one form first: "/app/help/../help/Shelp/"
// becomes "/app/help/Shelp".
QString cleanFolder(const QString& folder) { return QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); }

QString readHtml(const QString& path) {
    QFile file(path);
    // An unreadable index gives an empty text, and with it an empty tree and no book title.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // The page's byte order mark or charset declaration picks the encoding; without a usable
    // decoder the bytes are read as UTF-8.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    return decoder.isValid() ? decoder.decode(bytes) : QString::fromUtf8(bytes);
}

}  // namespace

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner ? owner->window() : nullptr, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    // Closing deletes the window, so a pointer kept elsewhere must be cleared then.
    setAttribute(Qt::WA_DeleteOnClose);

    back_ = new QPushButton(QStringLiteral("戻る(&B)"), this);
    back_->setObjectName(QStringLiteral("cmdBack"));
    forward_ = new QPushButton(QStringLiteral("進む(&F)"), this);
    forward_->setObjectName(QStringLiteral("cmdForward"));
    home_ = new QPushButton(QStringLiteral("目次(&T)"), this);
    home_->setObjectName(QStringLiteral("cmdContents"));
    auto* close = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* button : {back_, forward_, home_, close})
        button->setAutoDefault(false);

    contents_ = new QTreeWidget(this);
    contents_->setObjectName(QStringLiteral("lstContents"));
    contents_->setHeaderHidden(true);
    contents_->setRootIsDecorated(true);
    page_ = new QTextBrowser(this);
    page_->setObjectName(QStringLiteral("txtPage"));
    page_->setOpenExternalLinks(false);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(contents_);
    split->addWidget(page_);
    split->setStretchFactor(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addWidget(home_);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(split, 1);

    // The browser reports only later changes of its history, so both buttons must start disabled.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QPushButton::clicked, page_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, page_, &QTextBrowser::forward);
    connect(home_, &QPushButton::clicked, this, [this] { page_->setSource(pageUrl(book_, kContentsPage)); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    connect(page_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(page_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
    connect(page_, &QTextBrowser::sourceChanged, this, &HelpWindow::pageChanged);
    connect(contents_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const QUrl url = item->data(0, kUrlRole).toUrl();
        // Group headings carry no URL and do nothing. Comparing without fragments keeps the
        // reader's place when the entry of the page already shown is chosen.
        if (url.isValid() && withoutFragment(url) != withoutFragment(page_->source()))
            page_->setSource(url);
    });
    // One click opens a page. Where the platform also activates on a click, the second call finds
    // the page already shown and is dropped.
    connect(contents_, &QTreeWidget::itemClicked, contents_, &QTreeWidget::itemActivated);

    resize(880, 640);
    if (QWidget* at = parentWidget()) {
        // Beside the screen that asked, narrower where that leaves room, as far as the display allows.
        QRect place(at->frameGeometry().topRight() + QPoint(8, 0), size());
        if (const QScreen* display = at->screen() ? at->screen() : QGuiApplication::primaryScreen()) {
            const QRect free = display->availableGeometry();
            // On a display whose right edge is 1919, a window starting at 1100 becomes 819 wide;
            // one starting at 1500 gets the minimum of 640 and is then moved left to 1280. The
            // width set before must not be below 640, the lower bound.
            place.setWidth(qBound(640, free.right() - place.left(), width()));
            resize(place.size());
            place.moveRight(qMin(place.right(), free.right()));
            place.moveBottom(qMin(place.bottom(), free.bottom()));
            // Left and top come last, so that the top left corner stays visible on a display
            // smaller than the window.
            place.moveLeft(qMax(place.left(), free.left()));
            place.moveTop(qMax(place.top(), free.top()));
        }
        move(place.topLeft());
    }
    split->setSizes({width() / 3, width() - width() / 3});
}

void HelpWindow::showPage(const QString& bookFolder, const QString& fileName) {
    const QString folder = cleanFolder(bookFolder);
    // Loading here sets book_ first, so pageChanged finds the same folder and does not build the
    // tree again.
    if (folder != book_)
        loadContents(folder);
    page_->setSource(pageUrl(folder, fileName));
}

bool HelpWindow::shows(const QString& bookFolder) const { return cleanFolder(bookFolder) == book_; }

void HelpWindow::moveTo(QWidget* owner) {
    QWidget* window = owner ? owner->window() : nullptr;
    if (window == parentWidget() || window == this)
        return;
    const QRect place = geometry();
    // Without the flags the window would become a child widget inside its new owner. Changing the
    // parent also hides it and loses its position, so the place is restored below and the caller
    // has to show it again.
    setParent(window, windowFlags());
    setGeometry(place);
}

void HelpWindow::pageChanged(const QUrl& url) {
    const QString folder = cleanFolder(QFileInfo(url.toLocalFile()).absolutePath());
    // The book must be loaded before the next two calls, which read its tree and title.
    if (folder != book_)
        loadContents(folder);
    markInContents(url);
    showTitle();
}

void HelpWindow::loadContents(const QString& bookFolder) {
    book_ = bookFolder;
    contents_->clear();
    QTextDocument index;
    // The document serves only as an HTML parser here and is never displayed.
    index.setHtml(readHtml(QDir(bookFolder).filePath(kContentsPage)));
    bookTitle_ = index.metaInformation(QTextDocument::DocumentTitle);
    const QUrl base = pageUrl(bookFolder, kContentsPage);
    // Each heading below the book's own title is a group, each link under it a page of it; the
    // links of the introduction above the first group are not pages of the contents.
    QTreeWidgetItem* group = nullptr;
    for (QTextBlock block = index.begin(); block.isValid(); block = block.next()) {
        // Ordinary paragraphs have level 0 and fall through to the search for links.
        const int level = block.blockFormat().headingLevel();
        if (level == 1)
            continue;
        if (level > 1) {
            group = new QTreeWidgetItem(contents_, QStringList{block.text().trimmed()});
            group->setFlags(Qt::ItemIsEnabled);
            continue;
        }
        if (!group)
            continue;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString href = fragment.charFormat().anchorHref();
            if (href.isEmpty())
                continue;
            auto* item = new QTreeWidgetItem(group);
            item->setText(0, fragment.text().trimmed());
            // Links are stored resolved against the index page, so "7004.html" can be compared
            // with the browser's full URL.
            item->setData(0, kUrlRole, base.resolved(QUrl(href)));
        }
    }
    contents_->expandAll();
}

void HelpWindow::markInContents(const QUrl& url) {
    const QUrl page = withoutFragment(url);
    for (QTreeWidgetItemIterator it(contents_); *it; ++it) {
        // The first entry of the page wins, whatever the fragment: "7004.html#a" marks
        // "7004.html".
        if (withoutFragment((*it)->data(0, kUrlRole).toUrl()) == page) {
            contents_->setCurrentItem(*it);
            contents_->scrollToItem(*it);
            return;
        }
    }
    // A page that is not in the tree must not leave the previous entry marked.
    contents_->setCurrentItem(nullptr);
    contents_->clearSelection();
}

void HelpWindow::showTitle() {
    const QString pageTitle = page_->documentTitle();
    // A missing or repeated title is left out: "Book" and "Page" give "Book - Page", "Book" twice
    // gives "Book".
    if (bookTitle_.isEmpty() || pageTitle.isEmpty() || pageTitle == bookTitle_)
        setWindowTitle(bookTitle_.isEmpty() ? pageTitle : bookTitle_);
    else
        setWindowTitle(QStringLiteral("%1 - %2").arg(bookTitle_, pageTitle));
}

}  // namespace ui
