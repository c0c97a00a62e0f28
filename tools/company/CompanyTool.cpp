/*
 * Creates a company folder with its database files and tables, and undoes its own work when a step
 * fails. The name is checked before the disk is changed, then the folders are made, each file is
 * opened and given its tables, and the personnel file gets its one-row tables. The caller's fill
 * runs last, inside the same try block, so its failure also removes the new company.
 */
#include "tools/company/CompanyTool.h"

#include "db/CompanyConnection.h"
#include "db/Schema.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace db {

namespace {

// The one-row tables that no screen creates: every input item in use, the company named after its
// folder and no free item set up.
void seedOneRowTables(CompanyConnection& personnel, const QString& companyName) {
    const TableDef& settings = tableDef(QStringLiteral("入力可・不可テーブル"));
    const QStringList items = settings.columnNames();
    QStringList ones;
    // One value per column of the table definition, so the value list keeps matching the column
    // list when a column is added.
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

CompanyFiles createCompany(const QString& dataDir, const QString& name,
                           const std::function<void(const CompanyFiles&)>& fill) {
    if (!isSafeCompanyName(name))
        throw DbError(QStringLiteral("会社名にフォルダ区切りや「..」、先頭の「.」は使えません: %1").arg(name));
    if (!fitsFileNameLimit(name))
        throw DbError(QStringLiteral("会社名が長すぎます。ファイル名がファイルシステムの上限（%1バイト）を超えます: %2")
                          .arg(kFileNameLimit)
                          .arg(name));
    QDir data(dataDir);
    if (data.exists(name))
        throw DbError(QStringLiteral("会社フォルダはすでに存在します: %1").arg(data.filePath(name)));

    // Whatever this makes is removed again when it fails: the folders of the Data path that were
    // not there, deepest first, and the company folder.
    QStringList madeFolders;
    // Must run before mkpath, while the missing folders can still be told apart. With only /a
    // present, /a/b/c yields /a/b/c and then /a/b.
    for (QString path = QDir::cleanPath(data.absolutePath()); !QFileInfo::exists(path); path = QFileInfo(path).path())
        madeFolders << path;
    CompanyFiles files(data.filePath(name));
    bool madeCompany = false;
    try {
        if (!madeFolders.isEmpty() && !QDir().mkpath(dataDir))
            throw DbError(QStringLiteral("フォルダを作成できません: %1").arg(dataDir));
        if (!data.mkdir(name))
            throw DbError(QStringLiteral("フォルダを作成できません: %1").arg(data.filePath(name)));
        // Set only after mkdir succeeded: a folder that appeared since the exists check makes
        // mkdir fail, and the cleanup must not delete it.
        madeCompany = true;
        for (CompanyFile file : CompanyFiles::allFiles()) {
            CompanyConnection c;
            c.openFile(files.path(file));
            createTables(c, file);
            if (file == CompanyFile::Personnel)
                seedOneRowTables(c, files.folderName);
        }
        if (fill)
            fill(files);
    } catch (...) {
        if (madeCompany)
            QDir(files.folderPath).removeRecursively();
        // rmdir removes only empty folders, so one that has since received other content stays.
        for (const QString& folder : madeFolders)
            QDir().rmdir(folder);
        throw;
    }
    return files;
}

}  // namespace db
