/*
 * Keeps the main window, its display callback and the status panel texts in one function-local
 * state that the functions here share. A text set through setStatusPanel is stored first and then
 * passed to the callback, so statusPanel gives the same answer with or without a window.
 * showCompany and forgetCompany also update the company names in shellVars().
 */
#include "ui/common/Shell.h"

#include "db/CompanyFiles.h"
#include "ui/common/Variables.h"

#include <QPointer>
#include <QWidget>
#include <array>

namespace ui {

namespace {

struct ShellState {
    QPointer<QWidget> window;
    std::function<void(int, const QString&)> showPanel;
    std::array<QString, kStatusPanelCount> panels;
};

ShellState& state() {
    static ShellState s;
    return s;
}

bool validPanel(int panel) { return panel >= 1 && panel <= kStatusPanelCount; }

}  // namespace

void registerMainWindow(QWidget* window, std::function<void(int, const QString&)> showPanel) {
    state().window = window;
    // Without a window the callback is dropped too, while the stored texts stay.
    state().showPanel = window ? std::move(showPanel) : nullptr;
    // A view registered late is brought up to date with the texts set before it existed.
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
    // The QPointer turns null when the window is destroyed, so the callback is not run for a
    // window that has gone.
    if (state().window && state().showPanel)
        state().showPanel(panel, text);
}

void clearStatusPanels() {
    for (int p = 1; p <= kStatusPanelCount; ++p)
        setStatusPanel(p, QString());
}

void showCompany(const db::CompanyFiles& files, const QString& displayName) {
    shellVars().CompanyFolderName = files.folderName;
    shellVars().MainDbFileName = db::CompanyFiles::fileName(files.folderName, db::CompanyFile::Bonus);
    clearStatusPanels();
    setStatusPanel(PanelCompanyFolder, files.folderName);
    setStatusPanel(PanelCompanyName, displayName);
}

void forgetCompany() {
    shellVars().CompanyFolderName.clear();
    shellVars().MainDbFileName.clear();
    clearStatusPanels();
}

}  // namespace ui
