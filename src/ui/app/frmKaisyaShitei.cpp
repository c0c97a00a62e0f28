#include "core/ProgramFolder.h"
#include "ui/app/frmKaisyaShitei.h"

#include "company/CompanySelection.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Shell.h"
#include "db/CompanyConnection.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <optional>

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
    std::optional<db::CompanyFiles> files;
    try {
        ui::BusyCursor busy;
        files = company::selectCompany(db::sharedConnection(), core::dataFolder(), name);
        displayName = company::companyDisplayName(db::sharedConnection(), name);
    } catch (const db::DbError& e) {
        failure = e.description();
    }
    if (!failure.isEmpty()) {
        if (!db::sharedConnection().isOpen())
            ui::forgetCompany();
        ui::MessageBox::critical(QStringLiteral("『%1』のデータベースを開けません。\n%2").arg(name, failure),
                                     QStringLiteral("会社指定のエラー"), this);
        return;
    }
    ui::showCompany(*files, displayName);
    accept();
}

}  // namespace app
