/*
 * Holds the process-wide link between code without windows and the main window, together with the
 * program's folders. Panel texts are stored here first and then passed to the registered callback,
 * so a text set before the window exists appears when it registers. Data and backup folders are
 * derived from the program folder on each call and follow a change of it.
 */
#include "common/Shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QWidget>
#include <array>

namespace common {

namespace {

struct ShellState {
    // QPointer becomes null when the window is destroyed, which keeps setStatusPanel from calling
    // into a window that is gone.
    QPointer<QWidget> window;
    std::function<void(int, const QString&)> showPanel;
    std::array<QString, kStatusPanelCount> panels;
    QString programFolder;
};

ShellState& state() {
    static ShellState s;
    return s;
}

// Panels are numbered from 1, the array from 0: panel 1 is panels[0].
bool validPanel(int panel) { return panel >= 1 && panel <= kStatusPanelCount; }

}  // namespace

void registerMainWindow(QWidget* window, std::function<void(int, const QString&)> showPanel) {
    state().window = window;
    state().showPanel = window ? std::move(showPanel) : nullptr;
    if (state().showPanel)
        for (int p = 1; p <= kStatusPanelCount; ++p)
            state().showPanel(p, state().panels[p - 1]);
}

QWidget* mainWindow() { return state().window; }

QString statusPanel(int panel) { return validPanel(panel) ? state().panels[panel - 1] : QString(); }

void setStatusPanel(int panel, const QString& text) {
    if (!validPanel(panel))
        return;
    state().panels[panel - 1] = text;
    if (state().window && state().showPanel)
        state().showPanel(panel, text);
}

void clearStatusPanels() {
    for (int p = 1; p <= kStatusPanelCount; ++p)
        setStatusPanel(p, QString());
}

QString programFolder() {
    if (!state().programFolder.isEmpty())
        return state().programFolder;
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString& path) {
    // A relative path is fixed against the current directory now, so a later change of directory
    // does not move it. An empty path brings back the executable's folder.
    state().programFolder = path.isEmpty() ? QString() : QDir(path).absolutePath();
}

QString dataFolder() { return QDir(programFolder()).filePath(QStringLiteral("Data")); }

QString backupFolder() { return QDir(programFolder()).filePath(QStringLiteral("BackupDB")); }

}  // namespace common
