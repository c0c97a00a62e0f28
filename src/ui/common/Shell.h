#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace db {
struct CompanyFiles;
}

// What every screen may use of the main window: its position and the four panels of its status
// bar. The panels are kept here, so that a screen sets them without knowing the main window, and
// tests read them without one.
namespace ui {

enum StatusPanel {
    PanelCompanyName = 1,    // the company's display name
    PanelRunContext = 2,     // "配分実行基準日: " and the base date of the run
    PanelCompanyFolder = 3,  // the company folder name (shown only; paths come from the open connection)
    PanelAllocation = 4,     // allocation category and basis while the item choice is open
};
inline constexpr int kStatusPanelCount = 4;

// The main window registers itself and the view of its panels; nullptr unregisters.
void registerMainWindow(QWidget* window, std::function<void(int panel, const QString& text)> showPanel = {});
// The main window, nullptr when there is none (tests).
QWidget* mainWindow();

QString statusPanel(int panel);
void setStatusPanel(int panel, const QString& text);
void clearStatusPanels();

// The shell after a company was selected: CompanyFolderName and MainDbFileName set, panels 1 and 3
// showing its display name and folder, the other panels empty (a run of the previous company does
// not carry over).
void showCompany(const db::CompanyFiles& files, const QString& displayName);
// The shell after the company was closed: no names, empty panels.
void forgetCompany();

}  // namespace ui
