/*
 * Positions windows by the main window's corner or in the free screen space, and moves covered
 * ones out of sight. installPlacement() marks a window, places it and gives it an event filter;
 * from then on the filter turns Qt's activation events into Form_Activate() and Form_Deactivate()
 * calls. The marks are dynamic properties of the window itself, so isParked() and
 * followsPlacement() answer for any widget, and the modal loop in Opener relies on the first.
 */
#include "ui/common/Placement.h"

#include "ui/common/Shell.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace ui {

namespace {

const char* const kPlacementProperty = "haibunPlacement";
const char* const kParkedProperty = "haibunParked";

QPoint mainWindowOrigin() {
    if (QWidget* main = mainWindow())
        return main->frameGeometry().topLeft();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry().topLeft();
    return {};
}

// Wayland gives programs no say over where their windows stand.
bool windowSystemPlacesWindows() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// A child of the window it watches, so it is destroyed together with it.
class PlacementFilter : public QObject {
public:
    PlacementFilter(QWidget* screen, Placement placement) : QObject(screen), screen_(screen), placement_(placement) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != screen_)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            // Placed again at each show, since the size may have changed after the install.
            if (placement_ == Placement::FreeScreen)
                placeInFreeScreen(screen_);
            break;
        case QEvent::WindowActivate:
            if (placement_ != Placement::FreeScreen)
                Form_Activate(screen_);
            break;
        case QEvent::WindowDeactivate:
            if (placement_ != Placement::FreeScreen) {
                // Null when another program became active; a message box has no placement mark.
                // Neither parks the screen.
                QWidget* now = QApplication::activeWindow();
                if (now && now != screen_ && followsPlacement(now))
                    Form_Deactivate(screen_);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget* screen_;
    Placement placement_;
};

}  // namespace

QRect twipsRect(int left, int top, int width, int height) {
    // Each value is rounded by itself: 600 twips give (600 + 7) / 15 = 40 pixels, 45 give 3.
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

void PlaceForm(QWidget* screen) {
    if (!screen)
        return;
    screen->move(mainWindowOrigin() + QPoint(twipsToPixels(kScreenLeftTwips), twipsToPixels(kScreenTopTwips)));
}

void Form_Activate(QWidget* screen) {
    if (!screen)
        return;
    if (isParked(screen)) {
        // A mark left set would make Opener's loop take the next real hide for parking and run on.
        screen->setProperty(kParkedProperty, false);
        if (!screen->isVisible())
            screen->show();
    }
    PlaceForm(screen);
    screen->unsetCursor();
}

void Form_Deactivate(QWidget* screen) {
    if (!screen)
        return;
    // Set before any hide(): Opener's filter gets the hide event during that call and ends the
    // modal loop unless the mark is there.
    screen->setProperty(kParkedProperty, true);
    if (windowSystemPlacesWindows()) {
        const int park = twipsToPixels(kParkTwips);
        screen->move(mainWindowOrigin() + QPoint(park, park));
        // Some window managers keep a moved window partly on the screen: hide it then.
        QPointer<QWidget> parked(screen);
        // All is checked again when the timer fires, as the screen may have been activated
        // meanwhile; with the screen as context, the call is dropped if it is destroyed.
        QTimer::singleShot(250, screen, [parked] {
            const QScreen* display = QGuiApplication::primaryScreen();
            if (parked && isParked(parked) && parked->isVisible() && display &&
                display->virtualGeometry().intersects(parked->frameGeometry()))
                parked->hide();
        });
    } else {
        screen->hide();
    }
}

bool isParked(const QWidget* screen) { return screen && screen->property(kParkedProperty).toBool(); }

void sizeAsMenu(QWidget* screen) {
    if (screen)
        screen->resize(twipsToPixels(kMenuWidthTwips), twipsToPixels(kMenuHeightTwips));
}

void placeInFreeScreen(QWidget* window) {
    if (!window)
        return;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    // A 720 pixel window on 1920 free ones stands (1920 - 720) / 3 = 400 from the left; one larger
    // than the space starts at its edge.
    window->move(free.left() + qMax(0, free.width() - size.width()) / 3,
                 free.top() + qMax(0, free.height() - size.height()) / 3);
}

void installPlacement(QWidget* screen, Placement placement) {
    // A second call changes nothing: the first placement stays and no second filter is added.
    if (!screen || followsPlacement(screen))
        return;
    screen->setProperty(kPlacementProperty, true);
    screen->installEventFilter(new PlacementFilter(screen, placement));
    switch (placement) {
    case Placement::Menu:
        sizeAsMenu(screen);
        PlaceForm(screen);
        break;
    case Placement::Screen:
        PlaceForm(screen);
        break;
    case Placement::FreeScreen:
        placeInFreeScreen(screen);
        break;
    }
}

bool followsPlacement(const QWidget* window) { return window && window->property(kPlacementProperty).toBool(); }

}  // namespace ui
