#pragma once

#include "db/CompanyFiles.h"

#include <QList>
#include <QString>
#include <QStringList>

// Backup and compaction of a company folder, without windows.
namespace company {

// Where a backup of the company goes: destinationParent/<company folder name>.
QString backupTarget(const db::CompanyFiles& source, const QString& destinationParent);

// Copies the company folder to backupTarget(): each database file as a consistent copy, checked
// with integrity_check, the other files as they are. The copy is made beside the target first and
// takes its place only when complete, so a failed backup leaves an earlier one untouched. An
// existing target is replaced only with replaceExisting. Throws DbError; returns the target.
QString backupCompany(const db::CompanyFiles& source, const QString& destinationParent, bool replaceExisting);

struct FileFailure {
    QString fileName;
    QString reason;
};

struct CompactionResult {
    QStringList compacted;  // file names
    QList<FileFailure> failures;
};

// Compacts every database file of the company that exists; a missing file is passed over.
CompactionResult compactCompany(const db::CompanyFiles& files);

}  // namespace company
