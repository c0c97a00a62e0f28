/*
 * Creates a company's folder and then its database files one by one, each opened alone and given
 * the tables of its kind.
 */
#include "db/CompanyTool.h"

#include "db/CompanyConnection.h"
#include "db/Schema.h"

#include <QDir>
#include <QFileInfo>

namespace db {

CompanyFiles createCompany(const QString& dataDir, const QString& name) {
    // Has to precede every path built from the name: "../B" would make the mkdir below work
    // outside dataDir.
    if (!isSafeCompanyName(name))
        throw DbError(QStringLiteral("会社名にフォルダ区切りや「..」は使えません: %1").arg(name));
    QDir data(dataDir);
    if (!data.exists() && !QDir().mkpath(dataDir))
        throw DbError(QStringLiteral("フォルダを作成できません: %1").arg(dataDir));
    if (data.exists(name))
        throw DbError(QStringLiteral("会社フォルダはすでに存在します: %1").arg(data.filePath(name)));
    if (!data.mkdir(name))
        throw DbError(QStringLiteral("フォルダを作成できません: %1").arg(data.filePath(name)));
    CompanyFiles files(data.filePath(name));
    for (CompanyFile file : CompanyFiles::allFiles()) {
        // A new connection for each file, so no file is attached to another's.
        CompanyConnection c;
        c.openFile(files.path(file));
        createTables(c, file);
    }
    return files;
}

void fillDemoCompany(const CompanyFiles&, int, unsigned) {}

}  // namespace db
