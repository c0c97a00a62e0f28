/*
 * Derives the data and backup folders from one root, which is the override if one is set and the
 * executable's folder otherwise. Paths are worked out at each call, so a changed override applies
 * at once.
 */
#include "core/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace core {

namespace {

QString& folderOverride() {
    static QString folder;
    return folder;
}

}  // namespace

QString programFolder() {
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QCoreApplication::applicationDirPath();
}

// Made absolute now, so a later change of the working directory does not move it.
void setProgramFolder(const QString& path) { folderOverride() = path.isEmpty() ? QString() : QDir(path).absolutePath(); }

QString dataFolder() { return QDir(programFolder()).filePath(QStringLiteral("Data")); }

QString backupFolder() { return QDir(programFolder()).filePath(QStringLiteral("BackupDB")); }

}  // namespace core
