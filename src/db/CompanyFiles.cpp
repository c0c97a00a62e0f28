/*
 * Derives every path of a company from its folder: the constructor fixes the absolute folder path
 * and takes its last component as the name, and path() joins that name to what fileName() builds.
 * The two checks at the end work on a bare name and touch no disk.
 */
#include "db/CompanyFiles.h"

#include "core/TextCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace db {

// cleanPath drops a trailing slash, so "Data/A/" still gives the name "A", not an empty one.
// folderName reads folderPath, which therefore has to stay declared first.
CompanyFiles::CompanyFiles(const QString& companyFolderPath)
    : folderPath(QDir::cleanPath(QFileInfo(companyFolderPath).absoluteFilePath())),
      folderName(QFileInfo(folderPath).fileName()) {}

QString CompanyFiles::fileName(const QString& companyName, CompanyFile file) {
    // Indexed by the enum's value, so the order must match CompanyFile.
    static const char* const stems[] = {"基本db", "賃金db", "評価db", "賞与db", "Hydcdb", "Compdb"};
    return companyName + QString::fromUtf8(stems[static_cast<int>(file)]) + QLatin1String(kDbExtension);
}

QString CompanyFiles::path(CompanyFile file) const {
    return QDir(folderPath).filePath(fileName(folderName, file));
}

const QList<CompanyFile>& CompanyFiles::allFiles() {
    static const QList<CompanyFile> files = {CompanyFile::Personnel, CompanyFile::Wage,
                                             CompanyFile::Evaluation, CompanyFile::Bonus,
                                             CompanyFile::Hydc, CompanyFile::Comp};
    return files;
}

bool isSafeCompanyName(const QString& name) {
    if (name.trimmed().isEmpty() || name.startsWith(QLatin1Char('.')) || core::holdsControlCharacter(name))
        return false;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            return false;
    }
    return !name.contains(QLatin1String(".."));
}

// Counts encoded bytes, not characters: in UTF-8 the longest ending takes 27, leaving 228, or 76
// kanji.
bool fitsFileNameLimit(const QString& name) {
    QStringList made;
    for (CompanyFile file : CompanyFiles::allFiles())
        made << CompanyFiles::fileName(name, file) + QStringLiteral("-journal");
    made << CompanyFiles::fileName(name, CompanyFile::Bonus) + QStringLiteral("-mj123456789");
    for (const QString& fileName : made)
        if (QFile::encodeName(fileName).size() > kFileNameLimit)
            return false;
    return true;
}

}  // namespace db
