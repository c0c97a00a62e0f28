#pragma once

#include <QString>
#include <QStringList>

namespace db {

// The database files of one company folder. The folder name is the company's name and prefixes
// every file name; the extension stands in one place.
inline constexpr const char* kDbExtension = ".sqlite";

enum class CompanyFile { Personnel, Wage, Evaluation, Bonus, Hydc, Comp };

struct CompanyFiles {
    QString folderPath;  // absolute path of the company folder
    QString folderName;  // the company's name, last component of folderPath

    explicit CompanyFiles(const QString& companyFolderPath);

    static QString fileName(const QString& companyName, CompanyFile file);
    QString path(CompanyFile file) const;
    QString personnel() const { return path(CompanyFile::Personnel); }
    QString wage() const { return path(CompanyFile::Wage); }
    QString evaluation() const { return path(CompanyFile::Evaluation); }
    QString bonus() const { return path(CompanyFile::Bonus); }

    // Every file of the folder, in the order backup and compaction go through them.
    static const QList<CompanyFile>& allFiles();
};

// A company folder name is used as a path component: refuse anything that could leave Data, and
// hidden names (a leading "."), which no folder list shows.
bool isSafeCompanyName(const QString& name);

// The longest file name the usual file systems take, in bytes.
inline constexpr int kFileNameLimit = 255;
// True when every name made from the company's name fits the limit: the database files and the
// journals SQLite writes beside them; the longest, the super-journal of a transaction over several
// files, is the bonus file's name with "-mj" and nine characters (longer than the backup's work
// folder, "." and the name with 23 characters).
bool fitsFileNameLimit(const QString& name);

}  // namespace db
