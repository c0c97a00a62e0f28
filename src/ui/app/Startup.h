#pragma once

#include <QCoreApplication>
#include <QLockFile>
#include <QString>
#include <memory>

namespace app {

// The lock file that tells a second instance of this program (the same program file) that one is
// running: in the user's runtime folder, or the temporary folder.
QString instanceLockPath();

// Takes the instance lock; nullptr when a running instance holds it. A lock left by an instance
// that no longer runs is taken over, however old it is.
std::unique_ptr<QLockFile> acquireInstanceLock(const QString& path);

// Qt's own dialogs (file, print and page set-up) in Japanese, whatever the locale. False when Qt's
// Japanese translation is not installed.
bool installJapaneseTranslation(QCoreApplication& application);

// Start-up up to the main window: refuses a second instance (true: go on), makes the program's
// folder the current folder and shows the splash.
bool startUp(std::unique_ptr<QLockFile>& lock);

}  // namespace app
