#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;

namespace app {

// The screens that work on one company of the Data folder (selection, backup, compaction): a
// prompt, the list of companies, a button that runs the work on the chosen one and a close button.
// They stand a third of the free screen space from the top-left.
class CompanyListScreen : public QDialog {
    Q_OBJECT

public:
    QListWidget* companyList() const { return list_; }
    // The company chosen in the list, empty when none is.
    QString chosenCompany() const;
    // Chooses a company of the list by name; false when the list does not hold it.
    bool choose(const QString& name);

public Q_SLOTS:
    virtual void run() = 0;

protected:
    CompanyListScreen(QWidget* parent, const QString& name, const QString& title, const QString& prompt,
                      const QString& runCaption, const QString& closeCaption, int widthTwips, int heightTwips,
                      int listHeightTwips);
    // The chosen company, or a message naming `what` and an empty text.
    QString requireCompany(const QString& what);

    QLabel* prompt_;
    QListWidget* list_;
    QPushButton* run_;
    QPushButton* close_;
};

}  // namespace app
