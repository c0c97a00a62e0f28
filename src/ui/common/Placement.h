#pragma once

#include <QRect>

class QWidget;

// Where screens stand. Every screen opened over the main window places itself by the main window's
// top-left corner when it is loaded and whenever it becomes active, and leaves the screen when a
// screen it opened becomes active, so that only the top of the modal chain is visible. The
// splash, version, company selection, compaction and backup windows stand a third of the free
// screen space from its top-left instead.
namespace ui {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kScreenTopTwips = 600;   // below the main window's top
inline constexpr int kScreenLeftTwips = 45;   // right of the main window's left
inline constexpr int kParkTwips = 40000;      // down and right of the main window, off the screen
inline constexpr int kMenuWidthTwips = 7770;
inline constexpr int kMenuHeightTwips = 4770;

constexpr int twipsToPixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }
// A control's rectangle given in twips (left, top, width, height).
QRect twipsRect(int left, int top, int width, int height);

enum class Placement {
    Screen,      // by the main window
    Menu,        // by the main window, sized 7770 x 4770 twips on load
    FreeScreen,  // a third of the free screen space from the top-left; never parked
};

// Top = main window's top + 600 twips, left = main window's left + 45 twips.
void PlaceForm(QWidget* screen);
// On activation: back from parking, placed, and its own pointer back to the default.
void Form_Activate(QWidget* screen);
// On deactivation by a screen opened over it: 40000 twips down and right of the main window, or
// hidden where the window system does not let programs place windows.
void Form_Deactivate(QWidget* screen);
bool isParked(const QWidget* screen);

// The size of the menus and of the screens built like them.
void sizeAsMenu(QWidget* screen);
// A third of the free space of the screen from its top-left corner.
void placeInFreeScreen(QWidget* window);

// Installs the convention on a screen: placed now (its load) and at each activation, parked when a
// screen that also follows the convention becomes active over it (a message box does not park it).
void installPlacement(QWidget* screen, Placement placement = Placement::Screen);
bool followsPlacement(const QWidget* window);

}  // namespace ui
