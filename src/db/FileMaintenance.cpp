#include "db/FileMaintenance.h"

#include "db/CompanyConnection.h"

#include <QFileInfo>

namespace db {

namespace {

// Opening a path that is not there would create an empty database in its place.
void requireFile(const QString& path) {
    if (!QFileInfo(path).isFile())
        throw DbError(QStringLiteral("ファイルが見つかりません: %1").arg(path));
}

// Runs work on one file; its failures name the file once.
template <typename Work>
void onFile(const QString& path, Work work) {
    try {
        work();
    } catch (const DbError& e) {
        throw e.inFile(QFileInfo(path).fileName());
    }
}

}  // namespace

void CompactDbFile(const QString& path) {
    requireFile(path);
    onFile(path, [&] {
        CompanyConnection connection;
        connection.openFile(path);
        connection.exec(QStringLiteral("VACUUM"));
    });
}

void copyDbFile(const QString& path, const QString& copyPath) {
    if (QFileInfo::exists(copyPath))
        throw DbError(QStringLiteral("コピー先のファイルがすでにあります: %1").arg(copyPath));
    requireFile(path);
    onFile(path, [&] {
        CompanyConnection connection;
        connection.openFile(path);
        connection.exec(QStringLiteral("VACUUM INTO ?"), {copyPath});
    });
}

void checkDbFile(const QString& path) {
    requireFile(path);
    onFile(path, [&] {
        CompanyConnection connection;
        connection.openFile(path);
        const QString result = connection.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        if (result != QLatin1String("ok"))
            throw DbError(result);
    });
}

}  // namespace db
