/*
 * Compacts the database files of a company chosen from the list. run() asks for confirmation, does
 * the work under a handler and then reports one of three outcomes: an error that stopped the work,
 * files that could not be compacted, or success. The dialog stays open in each case, so another
 * company can follow.
 */
#include "ui/app/frmSaitekika.h"

#include "company/CompanySelection.h"
#include "company/Maintenance.h"
#include "core/ProgramFolder.h"
#include "db/DbError.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/Handler.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Shell.h"


namespace app {

frmSaitekika::frmSaitekika(QWidget* parent)
    : CompanyListScreen(parent, QStringLiteral("frmSaitekika"), QStringLiteral("最適化"),
                        QStringLiteral("最適化する会社を選択してください。"), QStringLiteral("実行(&E)"),
                        QStringLiteral("閉じる(&C)"), 5700, 3540, 2700) {}

void frmSaitekika::run() {
    const QString name = requireCompany(QStringLiteral("最適化する"));
    if (name.isEmpty())
        return;
    if (!ui::MessageBox::question(QStringLiteral("『%1』のデータベースを最適化しますか？").arg(name),
                                      QStringLiteral("最適化の確認"), this))
        return;
    company::CompactionResult result;
    const bool ran = ui::runHandler(
        this,
        [&] {
            // The folder is looked up inside the handler so that an error there is reported like
            // one from the compaction. The busy cursor ends with this block, before the result
            // messages appear.
            const db::CompanyFiles files = company::companyFolder(core::dataFolder(), name);
            ui::BusyCursor busy;
            result = company::compactCompany(files);
        },
        [](const QString& description) {
            return core::Message{description, QStringLiteral("最適化のエラー"), core::MsgIcon::Critical};
        });
    if (!ran)
        return;
    // Failures of single files come back in the result, not as an error, so the handler can
    // succeed and still leave files to list, one per line with the reason.
    if (!result.failures.isEmpty()) {
        QStringList lines;
        for (const company::FileFailure& f : result.failures)
            lines << QStringLiteral("%1: %2").arg(f.fileName, f.reason);
        ui::MessageBox::critical(QStringLiteral("次のファイルを最適化できませんでした。\n%1").arg(lines.join(QLatin1Char('\n'))),
                                     QStringLiteral("最適化のエラー"), this);
        return;
    }
    ui::MessageBox::information(QStringLiteral("『%1』の最適化が終わりました。").arg(name), QStringLiteral("最適化"), this);
}

}  // namespace app
