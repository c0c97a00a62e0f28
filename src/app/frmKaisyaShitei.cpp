/*
 * Lets the user pick the company to work with and opens its database on the shared connection. A
 * double click in the list and the OK button both lead to run, which selects the company, reads
 * its display name, fills the status panels and closes the dialog as accepted. On failure the
 * dialog stays open for another choice.
 */
#include "app/frmKaisyaShitei.h"

#include "app/CompanySelection.h"
#include "common/BusyCursor.h"
#include "common/MessageBox.h"
#include "common/Shell.h"
#include "db/CompanyConnection.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace app {

frmKaisyaShitei::frmKaisyaShitei(QWidget* parent)
    : CompanyListScreen(parent, QStringLiteral("frmKaisyaShitei"), QStringLiteral("会社指定"),
                        QStringLiteral("会社を選択してください。"), QStringLiteral("OK"), QStringLiteral("ｷｬﾝｾﾙ"), 5700,
                        3540, 2700) {
    run_->setDefault(true);
    connect(list_, &QListWidget::itemDoubleClicked, this, &frmKaisyaShitei::run);
    if (list_->count() == 0) {
        prompt_->setText(QStringLiteral("会社のデータがありません。（Dataフォルダ）"));
        run_->setEnabled(false);
    }
}

void frmKaisyaShitei::run() {
    const QString name = requireCompany({});
    if (name.isEmpty())
        return;
    QString failure;
    QString displayName;
    try {
        common::BusyCursor busy;
        selectCompany(db::sharedConnection(), common::dataFolder(), name);
        displayName = companyDisplayName(db::sharedConnection(), name);
    } catch (const db::DbError& e) {
        failure = e.description();
    }
    // The error text is carried out of the try block so that the busy cursor is gone before the
    // message opens. The panels are cleared only if the failed selection left the connection
    // closed; with a company still open they stay.
    if (!failure.isEmpty()) {
        if (!db::sharedConnection().isOpen())
            common::clearStatusPanels();
        common::MessageBox::critical(QStringLiteral("『%1』のデータベースを開けません。\n%2").arg(name, failure),
                                     QStringLiteral("会社指定のエラー"), this);
        return;
    }
    // A run context of the previous company does not carry over.
    common::clearStatusPanels();
    common::setStatusPanel(common::PanelCompanyFolder, name);
    common::setStatusPanel(common::PanelCompanyName, displayName);
    accept();
}

}  // namespace app
