#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QPushButton;
class QTextBrowser;
class QTreeWidget;

namespace ui {

// The help window: the contents of a book (its index.html) beside the page shown, with back and
// forward. It belongs to the window that opened it, so that it stays usable over a modal screen
// and goes with it. A link into another book shows that book's contents.
class HelpWindow : public QWidget {
public:
    explicit HelpWindow(QWidget* owner = nullptr);

    // Shows a page of the book in the folder bookFolder ("…/help/Shelp"); the history is kept.
    void showPage(const QString& bookFolder, const QString& fileName);
    // The folder of the book whose page is shown.
    bool shows(const QString& bookFolder) const;
    // The window's owner becomes `owner` (its window); the window keeps its place and page.
    void moveTo(QWidget* owner);

    QTextBrowser* page() const { return page_; }
    QTreeWidget* contents() const { return contents_; }

private:
    void pageChanged(const QUrl& url);
    void loadContents(const QString& bookFolder);
    void markInContents(const QUrl& url);
    void showTitle();

    QString book_;
    QString bookTitle_;
    QTextBrowser* page_;
    QTreeWidget* contents_;
    QPushButton* back_;
    QPushButton* forward_;
    QPushButton* home_;
};

}  // namespace ui
