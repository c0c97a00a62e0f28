#pragma once

#include "core/Error.h"
#include "ui/common/MessageBox.h"

#include <QWidget>

namespace bonus {

// Runs the work of a handler. An unexpected error (the database's, or a value that is no date or
// number) is shown with its own description, OK only and the application's title, and the
// screen's pointer goes back to the default; the screen stays as the work left it. False when the
// work failed.
template <class Work>
bool reportErrors(QWidget* screen, Work&& work) {
    try {
        work();
        return true;
    } catch (const core::Error& e) {
        if (screen)
            screen->window()->unsetCursor();
        ui::MessageBox::failure(e, false, screen);
        return false;
    }
}

}  // namespace bonus
