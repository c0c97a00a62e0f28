/*
 * Builds the controls shared by the company screens, fills the list from the data folder and
 * answers which company is chosen. The run button calls the derived class's run, which can fetch
 * its company through requireCompany and has to stop on an empty result, since the user has by
 * then been told.
 */
#include "ui/app/CompanyList.h"

#include "company/CompanySelection.h"
#include "core/ProgramFolder.h"
#include "ui/common/Controls.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Placement.h"
#include "ui/common/ScreenSetup.h"
#include "ui/common/Shell.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace app {

// The buttons start at 4080: the list's left edge 240, its width 3600 and a gap of 240. The first
// company is chosen from the start, so the run button has something to work on unless the list is
// empty.
CompanyListScreen::CompanyListScreen(QWidget* parent, const QString& name, const QString& title,
                                     const QString& prompt, const QString& runCaption, const QString& closeCaption,
                                     int widthTwips, int heightTwips, int listHeightTwips)
    : QDialog(parent) {
    prompt_ = ui::addLabel(this, QStringLiteral("Label1"), prompt, 240, 180, widthTwips - 480, 300);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setGeometry(ui::twipsRect(240, 540, 3600, listHeightTwips));
    run_ = ui::addButton(this, QStringLiteral("Command1"), runCaption, 4080, 540, 1335, 495);
    close_ = ui::addButton(this, QStringLiteral("Command2"), closeCaption, 4080, 1200, 1335, 495);
    connect(run_, &QPushButton::clicked, this, &CompanyListScreen::run);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    for (const QString& name : company::listCompanies(core::dataFolder())) {
        auto* item = new QListWidgetItem(name, list_);
        item->setData(Qt::UserRole, name);
    }
    if (list_->count() > 0)
        list_->setCurrentRow(0);
    setFixedSize(ui::twipsToPixels(widthTwips), ui::twipsToPixels(heightTwips));
    ui::setUpScreen(this, {name, title, ui::Placement::FreeScreen}, {close_});
}

QString CompanyListScreen::chosenCompany() const {
    const QListWidgetItem* item = list_->currentItem();
    // An item can stay current after its selection has been cleared, so both are checked.
    return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

bool CompanyListScreen::choose(const QString& name) {
    for (int row = 0; row < list_->count(); ++row) {
        if (list_->item(row)->data(Qt::UserRole).toString() == name) {
            list_->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

QString CompanyListScreen::requireCompany(const QString& what) {
    const QString name = chosenCompany();
    // The text of what goes directly before 会社, so it must be a phrase that can modify that word.
    if (name.isEmpty())
        ui::MessageBox::critical(QStringLiteral("%1会社を選択してください。").arg(what), QStringLiteral("会社指定の確認"),
                                     this);
    return name;
}

}  // namespace app
