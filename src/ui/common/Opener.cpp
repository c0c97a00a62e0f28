#include "ui/common/Opener.h"

#include "ui/common/Placement.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

Opener::Hook& hook() {
    static Opener::Hook h;
    return h;
}

// Ends the modal loop when the screen is hidden for good (parking hides it only for a while).
class LoopEnder : public QObject {
public:
    LoopEnder(QDialog& screen, QEventLoop& loop) : screen_(screen), loop_(loop) {
        screen.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &screen_ && event->type() == QEvent::Hide && !isParked(&screen_))
            loop_.quit();
        return false;
    }

private:
    QDialog& screen_;
    QEventLoop& loop_;
};

// Our own loop instead of QDialog::exec(): hiding a screen to park it must not end its run.
int runModal(QDialog& screen) {
    screen.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QObject::connect(&screen, &QDialog::finished, &loop, &QEventLoop::quit);
    LoopEnder ender(screen, loop);
    screen.show();
    if (screen.isVisible())
        loop.exec(QEventLoop::DialogExec);
    screen.removeEventFilter(&ender);
    return screen.result();
}

}  // namespace

int Opener::open(QDialog& screen, QWidget* from) {
    QPointer<QWidget> opener(from);
    const int result = hook() ? hook()(screen) : runModal(screen);
    if (opener) {
        opener->unsetCursor();
        if (followsPlacement(opener->window()) && isParked(opener->window()))
            Form_Activate(opener->window());
        if (opener->window()->isVisible())
            opener->window()->activateWindow();
    }
    return result;
}

void Opener::setHook(Hook h) { hook() = std::move(h); }

bool Opener::hooked() { return static_cast<bool>(hook()); }

}  // namespace ui
