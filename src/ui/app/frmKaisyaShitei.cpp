/*
 * Lets the user pick a company and opens it on the connection passed in. run() takes the chosen
 * name, selects the company and reads its display name under one handler, and only when both
 * succeed updates the shell and accepts the dialog.
 */
#include "ui/app/frmKaisyaShitei.h"

#include "company/CompanySelection.h"
#include "core/ProgramFolder.h"
#include "db/CompanyConnection.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/Handler.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Shell.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <optional>

namespace app {

frmKaisyaShitei::frmKaisyaShitei(QWidget* parent, db::CompanyConnection& connection)
    : CompanyListScreen(parent, QStringLiteral("frmKaisyaShitei"), QStringLiteral("会社指定"),
                        QStringLiteral("会社を選択してください。"), QStringLiteral("OK"), QStringLiteral("ｷｬﾝｾﾙ"), 5700,
                        3540, 2700),
      cn_(connection) {
    run_->setDefault(true);
    // A double click takes the same path as the OK button.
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
    // Filled inside the handler's work; it is dereferenced below only once that work has
    // succeeded.
    std::optional<db::CompanyFiles> files;
    QString displayName;
    const bool opened = ui::runHandler(
        this,
        [&] {
            ui::BusyCursor busy;
            files = company::selectCompany(cn_, core::dataFolder(), name);
            displayName = company::companyDisplayName(cn_, name);
        },
        [&](const QString& description) {
            // The shell's company is cleared only if the failure left the connection closed; with
            // a connection still open it is left alone.
            if (!cn_.isOpen())
                ui::forgetCompany();
            return core::Message{QStringLiteral("『%1』のデータベースを開けません。\n%2").arg(name, description),
                                 QStringLiteral("会社指定のエラー"), core::MsgIcon::Critical};
        });
    if (!opened)
        return;
    ui::showCompany(*files, displayName);
    accept();
}

}  // namespace app
