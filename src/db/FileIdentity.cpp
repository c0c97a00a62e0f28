#include "db/FileIdentity.h"

#include "db/CompanyConnection.h"
#include "db/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace db {

namespace {

// Packs the first letter into the highest byte, as the header stores it: "HBSY" becomes
// 0x48425359. The array type admits only literals of four characters plus the terminator.
constexpr int fourCharacters(const char (&c)[5]) { return (c[0] << 24) | (c[1] << 16) | (c[2] << 8) | c[3]; }

const CompanyFile kIdentifiedKinds[] = {CompanyFile::Bonus, CompanyFile::Personnel, CompanyFile::Wage,
                                        CompanyFile::Evaluation};

// Each byte is widened before the shift; as a plain int, a byte of 0x80 or more shifted by 24
// would reach the sign bit.
quint32 bigEndian32(const uchar* p) {
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

// True for the kind's identity, false for none; any other identity is refused.
bool classify(int id, int format, CompanyFile kind, const QString& fileName) {
    if (id == applicationId(kind)) {
        if (format != kFileFormat)
            throw DbError::ofFile(fileName, QStringLiteral("ファイルの形式（%1）がこのプログラムの形式（%2）と違います。")
                                                .arg(format)
                                                .arg(kFileFormat));
        return true;
    }
    // Both numbers must be zero to count as unmarked. An id of 0 with format 3 matches no kind
    // below and ends in the last throw.
    if (id == 0 && format == 0)
        return false;
    for (CompanyFile other : kIdentifiedKinds)
        if (id == applicationId(other))
            throw DbError::ofFile(fileName, QStringLiteral("%1のファイルです。%2のファイルではありません。")
                                                .arg(kindName(other), kindName(kind)));
    throw DbError::ofFile(fileName, QStringLiteral("このシステムのデータベースではありません。"));
}

QString schemaFileName(CompanyConnection& connection, const QString& schema) {
    return QFileInfo(connection.fileOf(schema)).fileName();
}

}  // namespace

int applicationId(CompanyFile kind) {
    switch (kind) {
    case CompanyFile::Personnel:
        return fourCharacters("HBKH");
    case CompanyFile::Wage:
        return fourCharacters("HBCG");
    case CompanyFile::Evaluation:
        return fourCharacters("HBHK");
    case CompanyFile::Bonus:
        return fourCharacters("HBSY");
    default:
        return 0;
    }
}

// With an empty company name fileName() yields just stem and extension, "賞与db.sqlite"; cutting the
// extension leaves "賞与db".
QString kindName(CompanyFile kind) {
    const QString name = CompanyFiles::fileName(QString(), kind);
    return name.left(name.size() - QLatin1String(kDbExtension).size());
}

// Both numbers belong together: a file with the id but format 0 is refused by classify().
void writeFileIdentity(CompanyConnection& connection, CompanyFile kind, const QString& schema) {
    // Whole numbers of the program's own; a pragma takes no bound values.
    connection.exec(QStringLiteral("PRAGMA %1.application_id = %2").arg(schema).arg(applicationId(kind)));
    connection.exec(QStringLiteral("PRAGMA %1.user_version = %2").arg(schema).arg(kFileFormat));
}

bool hasFileIdentity(CompanyConnection& connection, CompanyFile kind, const QString& schema) {
    const int id = connection.scalar(QStringLiteral("PRAGMA %1.application_id").arg(schema)).toInt();
    const int format = connection.scalar(QStringLiteral("PRAGMA %1.user_version").arg(schema)).toInt();
    return classify(id, format, kind, schemaFileName(connection, schema));
}

bool holdsTablesOf(CompanyConnection& connection, CompanyFile kind, const QString& schema) {
    QSet<QString> present;
    QSqlQuery q = connection.exec(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table'").arg(schema));
    while (q.next())
        present.insert(q.value(0).toString());
    // Tables that company selection adds prove nothing about a file's origin, so they are passed
    // over; one other table of the kind is enough.
    for (const TableDef& t : allTables())
        if (t.file == kind && !bonusTablesCreatedWhenMissing().contains(t.name) && present.contains(t.name))
            return true;
    return false;
}

// Goes through the kinds in the order of kIdentifiedKinds and stops at the first failure, so one
// error is reported even when several files are bad.
QList<CompanyFile> checkCompanyFiles(const CompanyFiles& files) {
    // SQLite creates its journal beside the database, so a writable file in a read-only folder is
    // not enough.
    if (!QFileInfo(files.folderPath).isWritable())
        throw DbError::ofFile(QDir::toNativeSeparators(files.folderPath),
                              QStringLiteral("フォルダが読み取り専用です。書き込めないため開けません。"));
    QList<CompanyFile> unmarked;
    for (CompanyFile kind : kIdentifiedKinds) {
        const QString path = files.path(kind);
        const QFileInfo info(path);
        const QString name = info.fileName();
        if (!info.exists()) {
            if (kind == CompanyFile::Bonus || kind == CompanyFile::Personnel)
                throw DbError::ofFile(name, QStringLiteral("ファイルが見つかりません。"));
            continue;
        }
        if (info.isDir())
            throw DbError::ofFile(name, QStringLiteral("ファイルではなくフォルダです。"));
        if (!info.isFile())
            throw DbError::ofFile(name, QStringLiteral("通常のファイルではありません。"));
        // SQLite accepts a zero-length file as an empty database, so opening it would raise no
        // error.
        if (info.size() == 0)
            throw DbError::ofFile(name, QStringLiteral("空のファイルです。会社のデータベースではありません。"));

        // The 100-byte header: page size at 16, change counter at 24, size in pages at 28,
        // user_version at 60, application_id at 68, the change counter the size is valid for at 92.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw DbError::ofFile(name, QStringLiteral("ファイルを読み込めません。%1").arg(file.errorString()));
        const QByteArray head = file.read(100);
        const uchar* h = reinterpret_cast<const uchar*>(head.constData());
        // Big-endian in two bytes: 0x10 0x00 is 4096. A short read gives 0 without indexing past
        // the data.
        int pageSize = head.size() == 100 ? (h[16] << 8) | h[17] : 0;
        // 65536 does not fit in two bytes, so the format stores it as 1.
        if (pageSize == 1)
            pageSize = 65536;
        // The length 16 takes in the signature's closing zero byte. A power of two shares no bit
        // with its predecessor: 4096 & 4095 is 0. The header reads below rely on short data having
        // been refused here.
        if (head.size() < 100 || !head.startsWith(QByteArray("SQLite format 3\0", 16)) || pageSize < 512 ||
            (pageSize & (pageSize - 1)) != 0)
            throw DbError::ofFile(name, QStringLiteral("データベースのファイルではありません。"));
        // A journal beside the file puts it back as it was when it is opened; then the size
        // tells nothing yet.
        const bool journal = QFileInfo(path + QStringLiteral("-journal")).size() > 0;
        const quint32 pages = bigEndian32(h + 28);
        // The stored page count holds only if the last writer kept it up to date, which equal
        // counters show; otherwise only the multiple-of-page test applies.
        const bool sizeValid = pages != 0 && bigEndian32(h + 24) == bigEndian32(h + 92);
        // With 4096-byte pages and a count of 10, a file of 36864 bytes is a whole 9 pages yet is
        // refused as cut short. A longer file passes. The product is taken in 64 bits, since it
        // can exceed 32.
        if (!journal && (info.size() % pageSize != 0 || (sizeValid && qint64(pages) * pageSize > info.size())))
            throw DbError::ofFile(name, QStringLiteral("ファイルが壊れています（途中で切れています）。"));
        if (!classify(int(bigEndian32(h + 68)), int(bigEndian32(h + 60)), kind, name))
            unmarked << kind;
        // Tested last, so a damaged or foreign file is reported as such even when it is also
        // read-only.
        if (!info.isWritable())
            throw DbError::ofFile(name, QStringLiteral("読み取り専用のファイルです。書き込めないため開けません。"));
    }
    return unmarked;
}

}  // namespace db
