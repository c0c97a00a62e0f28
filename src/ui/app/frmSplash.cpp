/*
 * Shows a start-up window for a set time or until a key is pressed. showFor() blocks its caller in
 * a local event loop, which keeps the window painted and lets keys through; the timer and
 * keyPressEvent() both end the wait by quitting that loop.
 */
#include "ui/app/frmSplash.h"

#include "ui/common/Controls.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Placement.h"

#include <QApplication>
#include <QEventLoop>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace app {

frmSplash::frmSplash(QWidget* parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setStyleSheet(QStringLiteral("QFrame#Frame1 { border: 2px solid #5a6b8c; background: #f7f8fb; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(30, 24, 30, 24);
    auto* title = new QLabel(core::applicationTitle(), frame);
    title->setObjectName(QStringLiteral("lblProductName"));
    title->setFont(ui::titleFont(title, 2.0));
    title->setAlignment(Qt::AlignCenter);
    // HAIBUN_VERSION must be a string literal, because QStringLiteral builds the text at compile
    // time.
    auto* version = new QLabel(QStringLiteral("バージョン %1").arg(QStringLiteral(HAIBUN_VERSION)), frame);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setAlignment(Qt::AlignCenter);
    auto* note = new QLabel(QStringLiteral("起動しています…"), frame);
    note->setObjectName(QStringLiteral("lblStatus"));
    note->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addSpacing(8);
    layout->addWidget(version);
    layout->addSpacing(16);
    layout->addWidget(note);
    resize(ui::twipsToPixels(6000), ui::twipsToPixels(3000));
    ui::installPlacement(this, ui::Placement::FreeScreen);
}

void frmSplash::showFor(int ms) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmSplash splash;
    QEventLoop loop;
    // Set before the window is shown, so that the first key already finds the loop.
    splash.loop_ = &loop;
    // The loop is also the timer's context: if a key ends the wait early, the loop's destruction
    // cancels the pending call.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    splash.show();
    splash.activateWindow();
    loop.exec();
    // The loop is destroyed before the splash, so the pointer is cleared first.
    splash.loop_ = nullptr;
    splash.close();
    QApplication::restoreOverrideCursor();
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
    if (loop_)
        loop_->quit();
    // Without a running loop a key is just swallowed; Escape does not reach QDialog's own handling
    // either.
    event->accept();
}

}  // namespace app
