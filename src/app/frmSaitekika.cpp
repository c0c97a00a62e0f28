/*
 * Runs the compaction of one company's database files from the shared company list screen. After
 * the user confirms, run resolves the company's folder, lets compactCompany work under a busy
 * cursor and reports the outcome, either as one message of success or as a list of the files that
 * failed.
 */
#include "app/frmSaitekika.h"

#include "app/CompanySelection.h"
#include "app/Maintenance.h"
#include "common/BusyCursor.h"
#include "common/MessageBox.h"
#include "common/Shell.h"
#include "db/DbError.h"

namespace app {

frmSaitekika::frmSaitekika(QWidget* parent)
    : CompanyListScreen(parent, QStringLiteral("frmSaitekika"), QStringLiteral("最適化"),
                        QStringLiteral("最適化する会社を選択してください。"), QStringLiteral("実行(&E)"),
                        QStringLiteral("閉じる(&C)"), 5700, 3540, 2700) {}

void frmSaitekika::run() {
    const QString name = requireCompany(QStringLiteral("最適化する"));
    if (name.isEmpty())
        return;
    if (!common::MessageBox::question(QStringLiteral("『%1』のデータベースを最適化しますか？").arg(name),
                                      QStringLiteral("最適化の確認"), this))
        return;
    CompactionResult result;
    try {
        const db::CompanyFiles files = companyFolder(common::dataFolder(), name);
        common::BusyCursor busy;
        result = compactCompany(files);
    } catch (const db::DbError& e) {
        common::MessageBox::critical(e.description(), QStringLiteral("最適化のエラー"), this);
        return;
    }
    // Failure arrives in two ways: a db::DbError ends the run in the handler above, while trouble
    // with single files is collected in the result. One entry here is enough to withhold the
    // success message, and each failed file gets its own line with the reason.
    if (!result.failures.isEmpty()) {
        QStringList lines;
        for (const FileFailure& f : result.failures)
            lines << QStringLiteral("%1: %2").arg(f.fileName, f.reason);
        common::MessageBox::critical(QStringLiteral("次のファイルを最適化できませんでした。\n%1").arg(lines.join(QLatin1Char('\n'))),
                                     QStringLiteral("最適化のエラー"), this);
        return;
    }
    common::MessageBox::information(QStringLiteral("『%1』の最適化が終わりました。").arg(name), QStringLiteral("最適化"), this);
}

}  // namespace app
