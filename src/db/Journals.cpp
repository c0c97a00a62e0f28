#include "db/Journals.h"

#include "db/CompanyConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>

namespace db {

namespace {

const QRegularExpression& superJournalPattern() {
    // SQLite's own form: "-mj", six hex digits, "9" and two more.
    static const QRegularExpression pattern(QStringLiteral("^(.+)-mj[0-9A-F]{6}9[0-9A-F]{2}$"));
    return pattern;
}

}  // namespace

bool isSuperJournalName(const QString& fileName) { return superJournalPattern().match(fileName).hasMatch(); }

QString superJournalNamedBy(const QString& journalPath) {
    // The journal ends with the name, its length, its checksum and the journal magic.
    static const char magic[8] = {'\xd9', '\xd5', '\x05', '\xf9', '\x20', '\xa1', '\x63', '\xd7'};
    QFile journal(journalPath);
    if (!journal.open(QIODevice::ReadOnly))
        return {};
    // SQLite plays back only a journal whose first byte is not zero (one whose header was never
    // completed is not), and reads its super-journal only then.
    char first = 0;
    if (!journal.getChar(&first) || first == 0)
        return {};
    const qint64 size = journal.size();
    if (size < 16 || !journal.seek(size - 16))
        return {};
    const QByteArray tail = journal.read(16);
    if (tail.size() != 16 || !tail.endsWith(QByteArray(magic, 8)))
        return {};
    const quint32 length = qFromBigEndian<quint32>(tail.constData());
    if (length == 0 || length > 4096 || qint64(length) > size - 16 || !journal.seek(size - 16 - length))
        return {};
    const QByteArray name = journal.read(length);
    if (name.size() != qsizetype(length))
        return {};
    return QFileInfo(QString::fromUtf8(name)).fileName();
}

void removeStaleSuperJournals(CompanyConnection& connection) {
    if (!connection.files() || connection.inTransaction())
        return;
    const CompanyFiles& files = *connection.files();
    QSet<QString> ours;
    for (CompanyFile file : CompanyFiles::allFiles())
        if (connection.hasFile(file))
            ours.insert(CompanyFiles::fileName(files.folderName, file));
    const QDir folder(files.folderPath);
    QStringList stale;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = superJournalPattern().match(name);
        if (match.hasMatch() && ours.contains(match.captured(1)))
            stale << name;
    }
    if (stale.isEmpty())
        return;
    // A write lock on every attached file: no other commit over them is between writing its
    // super-journal and naming it in the journals.
    try {
        connection.exec(QStringLiteral("BEGIN IMMEDIATE"));
    } catch (const DbError&) {
        return;  // another connection writes: the next opening removes them
    }
    QSet<QString> named;
    for (const QString& name : folder.entryList({QStringLiteral("*-journal")}, QDir::Files | QDir::Hidden))
        named.insert(superJournalNamedBy(folder.filePath(name)));
    for (const QString& name : stale)
        if (!named.contains(name))
            QFile::remove(folder.filePath(name));
    try {
        connection.exec(QStringLiteral("COMMIT"));
    } catch (const DbError&) {
        try {
            connection.exec(QStringLiteral("ROLLBACK"));
        } catch (const DbError&) {
        }
    }
}

}  // namespace db
