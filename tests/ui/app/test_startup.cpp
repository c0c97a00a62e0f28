#include "support/ui/ScreenSupport.h"
#include "ui/app/Startup.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The pid of a process that has ended.
qint64 deadPid() {
    QProcess p;
    p.start(QStringLiteral("true"), {});
    p.waitForStarted();
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid;
}

// A lock file as an instance leaves it when it is killed: Qt's own format, the owner's pid replaced.
void writeLockOf(qint64 pid, const QString& path, const QString& scratch) {
    QByteArray content;
    {
        QLockFile own(scratch);
        ASSERT_TRUE(own.tryLock(0));
        QFile f(scratch);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        content = f.readAll();
        own.unlock();
    }
    const qsizetype eol = content.indexOf('\n');
    content = QByteArray::number(pid) + content.mid(eol);
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(content);
}

}  // namespace

TEST(Startup, SecondInstanceIsRefusedEvenWhenTheFirstHasRunLong) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("instance.lock"));
    auto first = app::acquireInstanceLock(path);
    ASSERT_TRUE(first);
    EXPECT_FALSE(app::acquireInstanceLock(path));

    // An instance running for hours keeps its lock: age alone does not make it stale.
    QFile lockFile(path);
    ASSERT_TRUE(lockFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lockFile.setFileTime(QDateTime::currentDateTime().addSecs(-3 * 3600), QFileDevice::FileModificationTime));
    lockFile.close();
    EXPECT_FALSE(app::acquireInstanceLock(path));

    first.reset();
    EXPECT_TRUE(app::acquireInstanceLock(path));
}

TEST(Startup, LockOfAKilledInstanceDoesNotBlock) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("instance.lock"));
    writeLockOf(deadPid(), path, dir.filePath(QStringLiteral("scratch.lock")));
    ASSERT_TRUE(QFile::exists(path));
    auto lock = app::acquireInstanceLock(path);
    ASSERT_TRUE(lock);
    EXPECT_FALSE(app::acquireInstanceLock(path));
}

// Qt's own dialogs speak Japanese once the translation is installed.
TEST(Startup, QtDialogsAreInJapanese) {
    ASSERT_TRUE(app::installJapaneseTranslation(*QCoreApplication::instance()));
    EXPECT_TRUE(QCoreApplication::translate("QFileDialog", "File &name:").contains(QStringLiteral("ファイル名")));
    EXPECT_TRUE(QCoreApplication::translate("QPrintDialog", "Print").contains(QStringLiteral("印刷")));
}
