/*
 * Backs up a company folder and compacts its database files. A backup passes through stages: the
 * paths are checked, the folder is copied into a temporary folder beside the target, the database
 * copies are verified, and renames then put the result in place. Errors before the renames leave
 * the target alone, and the temporary folder is deleted when its object goes out of scope.
 * Compaction works file by file and collects failures instead of stopping.
 */
#include "company/Maintenance.h"

#include "db/DbError.h"
#include "db/FileMaintenance.h"
#include "db/Journals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

namespace company {

namespace {

// canonicalFilePath() resolves links but is empty for a path that does not exist; the cleaned
// absolute path serves then.
QString canonical(const QString& path) {
    const QFileInfo info(path);
    const QString c = info.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : c;
}

// The added slash keeps siblings apart: /d/AB starts with /d/A but is not inside it.
bool sameOrInside(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

bool isJournal(const QString& name) {
    return name.endsWith(QLatin1String("-journal")) || name.endsWith(QLatin1String("-wal")) ||
           name.endsWith(QLatin1String("-shm")) || db::isSuperJournalName(name);
}

// Copies one folder into an empty one: the company's database files through the database, the
// rest as files. Journals belong to the live files and are not copied.
void copyFolder(const QString& from, const QString& to, const QSet<QString>& databases, QStringList& copies) {
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir()) {
            if (!QDir().mkdir(target))
                throw db::DbError(QStringLiteral("フォルダを作成できません: %1").arg(QDir::toNativeSeparators(target)));
            copyFolder(entry.filePath(), target, databases, copies);
        } else if (databases.contains(entry.absoluteFilePath())) {
            try {
                db::copyDbFile(entry.filePath(), target);
            } catch (const db::DbError& e) {
                throw e.inFile(entry.fileName());
            }
            copies << target;
        } else if (!isJournal(entry.fileName())) {
            if (!QFile::copy(entry.filePath(), target))
                throw db::DbError(QStringLiteral("ファイルをコピーできません: %1").arg(entry.fileName()));
        }
    }
}

}  // namespace

QString backupTarget(const db::CompanyFiles& source, const QString& destinationParent) {
    return QDir::cleanPath(QDir(destinationParent).absoluteFilePath(source.folderName));
}

QString backupCompany(const db::CompanyFiles& source, const QString& destinationParent, bool replaceExisting) {
    const QString target = backupTarget(source, destinationParent);
    const QString sourcePath = canonical(source.folderPath);
    // The target may not exist yet, so links are resolved in its parent and the folder name is
    // added afterwards.
    const QString targetPath = canonical(destinationParent) + QLatin1Char('/') + source.folderName;
    if (!QDir(source.folderPath).exists())
        throw db::DbError(QStringLiteral("会社のフォルダが見つかりません: %1").arg(QDir::toNativeSeparators(source.folderPath)));
    // Both directions matter. With the company in /d/Data/A, the parent /d/Data gives the company
    // itself as target. With the company in /d/A/A, the parent /d gives /d/A, and replacing that
    // would remove the live company along with it.
    if (sameOrInside(targetPath, sourcePath) || sameOrInside(sourcePath, targetPath))
        throw db::DbError(QStringLiteral("会社のフォルダそのものやその中にはバックアップできません: %1")
                              .arg(QDir::toNativeSeparators(target)));
    const bool exists = QFileInfo::exists(target);
    if (exists && !replaceExisting)
        throw db::DbError(QStringLiteral("バックアップ先はすでにあります: %1").arg(QDir::toNativeSeparators(target)));
    if (!QDir().mkpath(destinationParent))
        throw db::DbError(QStringLiteral("フォルダを作成できません: %1").arg(QDir::toNativeSeparators(destinationParent)));

    // The working folder lies in the destination's parent so that the final step is a rename
    // within one folder, not a second copy.
    QTemporaryDir work(QDir(destinationParent).filePath(QStringLiteral(".%1.backup-XXXXXX").arg(source.folderName)));
    if (!work.isValid())
        throw db::DbError(QStringLiteral("フォルダを作成できません: %1").arg(QDir::toNativeSeparators(destinationParent)));

    QSet<QString> databases;
    for (db::CompanyFile file : db::CompanyFiles::allFiles())
        databases.insert(QFileInfo(source.path(file)).absoluteFilePath());
    QStringList copies;
    copyFolder(source.folderPath, work.path(), databases, copies);
    for (const QString& copy : copies)
        db::checkDbFile(copy);

    // Only now does the copy replace an earlier backup.
    QString previous;
    if (exists) {
        // The earlier backup is set aside next to the working folder, not in it, so the automatic
        // clean-up does not delete it while it may still be needed.
        previous = work.path() + QStringLiteral(".previous");
        if (!QDir().rename(target, previous))
            throw db::DbError(QStringLiteral("以前のバックアップを置き換えられません: %1").arg(QDir::toNativeSeparators(target)));
    }
    if (!QDir().rename(work.path(), target)) {
        // The earlier backup goes back to its place before the error is reported.
        if (!previous.isEmpty())
            QDir().rename(previous, target);
        throw db::DbError(QStringLiteral("バックアップ先に書き込めません: %1").arg(QDir::toNativeSeparators(target)));
    }
    // The folder now lives under the target's name, so the temporary object has nothing left to
    // clean up.
    work.setAutoRemove(false);
    if (!previous.isEmpty())
        QDir(previous).removeRecursively();
    return target;
}

CompactionResult compactCompany(const db::CompanyFiles& files) {
    CompactionResult result;
    for (db::CompanyFile file : db::CompanyFiles::allFiles()) {
        const QString path = files.path(file);
        if (!QFileInfo(path).isFile())
            continue;
        const QString name = QFileInfo(path).fileName();
        try {
            db::CompactDbFile(path);
            result.compacted << name;
        } catch (const db::DbError& e) {
            // One file's failure is recorded and the loop goes on, so the other files are still
            // compacted.
            result.failures.append({name, e.reason()});
        }
    }
    return result;
}

}  // namespace company
