#include "ui/app/Startup.h"

#include "core/ProgramFolder.h"
#include "ui/app/frmSplash.h"
#include "ui/common/MessageBox.h"
#include "ui/common/QtDialogs.h"
#include "ui/common/Shell.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

namespace app {

QString instanceLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        folder = QDir::tempPath();
    // One instance per program file: a second installation elsewhere is another program.
    const QByteArray program = QCoreApplication::applicationFilePath().toUtf8();
    const QString key = QString::fromLatin1(QCryptographicHash::hash(program, QCryptographicHash::Sha1).toHex().left(12));
    return QDir(folder).filePath(QStringLiteral("haibun-%1.lock").arg(key));
}

std::unique_ptr<QLockFile> acquireInstanceLock(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path);
    // Age alone must not make the lock of a running instance stale; a dead owner does.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

bool installJapaneseTranslation(QCoreApplication& application) {
    // Dates and names in those dialogs (a folder's time, the day names) in Japanese too.
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(japanese);
    auto* translator = new QTranslator(&application);
    if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    if (!QCoreApplication::installTranslator(translator))
        return false;
    ui::installJapaneseDialogs(application);
    return true;
}

bool startUp(std::unique_ptr<QLockFile>& lock) {
    lock = acquireInstanceLock(instanceLockPath());
    if (!lock) {
        ui::MessageBox::exclamation(QStringLiteral("すでに起動されています。"), QStringLiteral("二重起動"));
        return false;
    }
    QDir::setCurrent(core::programFolder());
    frmSplash::showFor(2000);
    return true;
}

}  // namespace app
