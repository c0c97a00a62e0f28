#pragma once

#include "ui/common/Variables.h"
#include "bonus/input/PerPersonEntry.h"
#include "ui/bonus/input/PerPersonInputPage.h"
#include "bonus/input/PerPersonUpdate.h"
#include "bonus/run/RunRoster.h"

#include <QDialog>
#include <optional>

class QPushButton;

namespace db {
class CompanyConnection;
}

namespace bonus {

// The caption of a per-person screen of method "1" or "2": "個人別計算／" or "総額配分／" and the item.
QString methodCaption(RunTable table, const QString& item);

// What one per-person screen is, as its run variables choose it.
struct PerPersonSetup {
    QString objectName;  // the form's name
    QString caption;     // the window's caption
    int helpContext = 0;
    EntryKind kind;
    int gridHeightTwips = PerPersonInputPage::kGridHeightTwips;
    std::optional<RunTable> rosterSource;  // the run rows the roster is built from
    std::optional<RunColumn> column;       // the column the page shows and 更新 writes
};

// A per-person input screen: the page, 更新 (Command1), キャンセル (Command2) and the help button
// (Command3), placed as the bonus screens are. A subclass passes its setup, adds what it has of its
// own and then calls load(). 更新 checks every box, writes in one transaction of the screen's
// connection (write(), by employee) and closes the screen; an error rolls everything back before
// its message and leaves the screen open with the values as entered.
class PerPersonScreen : public QDialog {
    Q_OBJECT

public:
    PerPersonInputPage* page() const { return page_; }
    QPushButton* updateButton() const { return update_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* helpButton() const { return help_; }
    // True once load() has built every row.
    bool PageLoaded() const { return pageLoaded_; }

protected:
    PerPersonScreen(QWidget* parent, db::CompanyConnection& connection, PerPersonSetup setup);

    // Prepares the screen (prepare()), rebuilds the run roster and fills the page; an error is
    // shown with its own text, and the screen opens with what was built.
    void load();
    // What a screen decides from the database before its roster is built (the run rows and the
    // column it works on, the page's choices); errors are shown as load()'s.
    virtual void prepare() {}
    // The roster of the screen's run rows (BuildRunRoster).
    void SelectIntoX();
    // The writes of 更新, inside its transaction: by default the values into the setup's column.
    virtual void write(db::CompanyConnection& connection, const std::vector<RunValue>& values);

    const PerPersonSetup& setup() const { return setup_; }
    PerPersonSetup& setup() { return setup_; }
    db::CompanyConnection& connection() const { return cn_; }
    AllocationRun run() const { return ui::runVars().run(); }

private:
    void updateClicked();

    db::CompanyConnection& cn_;
    PerPersonSetup setup_;
    PerPersonInputPage* page_;
    QPushButton* update_;
    QPushButton* cancel_;
    QPushButton* help_;
    bool pageLoaded_ = false;
};

}  // namespace bonus
