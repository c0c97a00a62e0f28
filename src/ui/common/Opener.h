#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <utility>

class QWidget;

// The one way a screen opens another modally. Tests replace how the opened screen runs, to see
// which screen was asked for and to answer it without a user.
namespace ui {

class Opener {
public:
    // Runs an opened screen and returns its result.
    using Hook = std::function<int(QDialog& screen)>;

    // Shows the screen modally over the one that opened it and returns when it is closed, with its
    // result. The opener gets its place and its default pointer back afterwards.
    static int open(QDialog& screen, QWidget* from);

    // Replaces the running of opened screens (tests); an empty hook restores it.
    static void setHook(Hook hook);
    static bool hooked();
};

// Shows the hourglass over the opening screen while the new one loads, then opens it:
// openScreen<frmMenu000>(this) builds frmMenu000(this) and opens it modally.
template <class Screen, class... Args>
int openScreen(QWidget* from, Args&&... args) {
    if (from)
        from->setCursor(Qt::WaitCursor);
    Screen screen(from, std::forward<Args>(args)...);
    return Opener::open(screen, from);
}

}  // namespace ui
