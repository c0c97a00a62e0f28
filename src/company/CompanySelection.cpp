#include "company/CompanySelection.h"

#include "company/CompanyInfo.h"
#include "db/CompanyConnection.h"
#include "db/FileIdentity.h"
#include "db/Journals.h"
#include "db/Schema.h"

#include <QDir>
#include <QFileInfo>

namespace company {

QStringList listCompanies(const QString& dataDir) {
    QStringList names;
    const QStringList folders = QDir(dataDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : folders)
        if (db::isSafeCompanyName(name))
            names << name;
    names.sort();
    return names;
}

db::CompanyFiles companyFolder(const QString& dataDir, const QString& name) {
    if (!db::isSafeCompanyName(name))
        throw db::DbError(QStringLiteral("会社名にフォルダの区切りや「..」、先頭の「.」は使えません: %1").arg(name));
    const QString path = QDir(dataDir).filePath(name);
    if (!QDir(path).exists())
        throw db::DbError(QStringLiteral("会社のフォルダが見つかりません: %1").arg(QDir::toNativeSeparators(path)));
    return db::CompanyFiles(path);
}

db::CompanyFiles selectCompany(db::CompanyConnection& shared, const QString& dataDir, const QString& name) {
    const db::CompanyFiles files = companyFolder(dataDir, name);
    // Nothing opens a file before its bytes have shown what it is.
    const QList<db::CompanyFile> unmarked = db::checkCompanyFiles(files);
    db::CompanyConnection trial;
    trial.open(files);
    for (db::CompanyFile kind : unmarked) {
        const QString schema = db::CompanyConnection::schemaOf(kind);
        if (kind != db::CompanyFile::Bonus && !db::holdsTablesOf(trial, kind, schema))
            throw db::DbError::ofFile(QFileInfo(files.path(kind)).fileName(),
                                      QStringLiteral("%1のテーブルがありません。会社のデータベースではありません。")
                                          .arg(db::kindName(kind)));
    }
    db::EnsureBonusTables(trial);
    // Opening rolled back every hot journal of the files; a super-journal none names is left-over.
    db::removeStaleSuperJournals(trial);
    // Ready: the new company takes the shared connection's place, and the previous one closes with
    // the spare connection.
    shared.swap(trial);
    return files;
}

void closeCompany(db::CompanyConnection& shared) {
    shared.close();
}

QString companyDisplayName(db::CompanyConnection& connection, const QString& folderName) {
    try {
        const QString name = readCompanyInfo(connection).name.trimmed();
        if (!name.isEmpty())
            return name;
    } catch (const db::DbError&) {
        // No row or no name: the folder name stands for the company.
    }
    return folderName;
}

}  // namespace company
