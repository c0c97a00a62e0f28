/*
 * Builds a dialog that lists the companies of the data folder beside a run and a close button, and
 * tells the caller which one is chosen. The constructor fills the list and selects its first row,
 * so a choice exists from the start unless the list is empty. Each item keeps the company name as
 * user data, which choose() searches and chosenCompany() returns; requireCompany() adds a message
 * when nothing is chosen.
 */
#include "app/CompanyList.h"

#include "app/CompanySelection.h"
#include "common/Controls.h"
#include "common/InputAids.h"
#include "common/MessageBox.h"
#include "common/Placement.h"
#include "common/Shell.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace app {

// The buttons end at 4080 + 1335 = 5415 twips, so widthTwips has to be larger to show them whole.
CompanyListScreen::CompanyListScreen(QWidget* parent, const QString& name, const QString& title,
                                     const QString& prompt, const QString& runCaption, const QString& closeCaption,
                                     int widthTwips, int heightTwips, int listHeightTwips)
    : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(title);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    prompt_ = common::addLabel(this, QStringLiteral("Label1"), prompt, 240, 180, widthTwips - 480, 300);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setGeometry(common::twipsRect(240, 540, 3600, listHeightTwips));
    run_ = common::addButton(this, QStringLiteral("Command1"), runCaption, 4080, 540, 1335, 495);
    close_ = common::addButton(this, QStringLiteral("Command2"), closeCaption, 4080, 1200, 1335, 495);
    common::InputAids::setExempt(close_);
    connect(run_, &QPushButton::clicked, this, &CompanyListScreen::run);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    for (const QString& company : listCompanies(common::dataFolder())) {
        auto* item = new QListWidgetItem(company, list_);
        item->setData(Qt::UserRole, company);
    }
    if (list_->count() > 0)
        list_->setCurrentRow(0);
    setFixedSize(common::twipsToPixels(widthTwips), common::twipsToPixels(heightTwips));
    common::installPlacement(this, common::Placement::FreeScreen);
}

QString CompanyListScreen::chosenCompany() const {
    const QListWidgetItem* item = list_->currentItem();
    // Current and selected are separate states in Qt: Ctrl+click can deselect the current item,
    // which then has to count as no choice.
    return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

// The match is exact and case-sensitive; when no name matches, the selection stays as it was.
bool CompanyListScreen::choose(const QString& name) {
    for (int row = 0; row < list_->count(); ++row) {
        if (list_->item(row)->data(Qt::UserRole).toString() == name) {
            list_->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

// The text in what goes in front of the message. An empty result means that the message has been
// shown and the caller has to stop there.
QString CompanyListScreen::requireCompany(const QString& what) {
    const QString name = chosenCompany();
    if (name.isEmpty())
        common::MessageBox::critical(QStringLiteral("%1会社を選択してください。").arg(what), QStringLiteral("会社指定の確認"),
                                     this);
    return name;
}

}  // namespace app
