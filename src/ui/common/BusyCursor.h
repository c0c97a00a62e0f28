#pragma once

#include <QApplication>

namespace ui {

// The hourglass for the length of a piece of long work, whichever way it ends; nothing when there
// is no GUI (the company tool, benchmarks).
class BusyCursor {
public:
    BusyCursor() : active_(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        if (active_)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor() {
        if (active_)
            QApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool active_;
};

}  // namespace ui
