#include "tools/company/CompanyTool.h"

#include "db/CompanyConnection.h"
#include "db/Schema.h"

#include <QDir>
#include <QFileInfo>

namespace db {

namespace {

// The one-row tables that no screen creates: every input item in use, the company named after its
// folder and no free item set up.
void seedOneRowTables(CompanyConnection& personnel, const QString& companyName) {
    const TableDef& settings = tableDef(QStringLiteral("入力可・不可テーブル"));
    const QStringList items = settings.columnNames();
    QStringList ones;
    for (int i = 0; i < items.size(); ++i)
        ones << QStringLiteral("1");
    Transaction tx(personnel);
    personnel.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(settings.name, items.join(QLatin1Char(',')), ones.join(QLatin1Char(','))));
    const QString unset = QStringLiteral("未設定");
    personnel.exec(QStringLiteral("INSERT INTO 会社テーブル (会社名,自由マスタ1,自由マスタ2,自由マスタ3,自由マスタ4,自由マスタ5) "
                                  "VALUES (?,?,?,?,?,?)"),
                   {companyName, unset, unset, unset, unset, unset});
    tx.commit();
}

}  // namespace

CompanyFiles createCompany(const QString& dataDir, const QString& name) {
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
        CompanyConnection c;
        c.openFile(files.path(file));
        createTables(c, file);
        if (file == CompanyFile::Personnel)
            seedOneRowTables(c, files.folderName);
    }
    return files;
}

}  // namespace db
