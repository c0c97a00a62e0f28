/*
 * Turns a message into an answer, either through an installed handler or through a modal
 * QMessageBox. The short forms (critical, plain, question and the like) fill in icon and buttons
 * and end in show(const Message&), so a handler set once catches them all. The handler is shared
 * by the whole process and stays until it is replaced.
 */
#include "common/MessageBox.h"

#include "common/Error.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace common {

namespace {
// A function-local static is built on first use, so a handler can be set at any time during
// start-up without depending on the order of static initialisation.
MessageBox::Handler& handler() {
    static MessageBox::Handler h;
    return h;
}
}  // namespace

QString applicationTitle() { return QStringLiteral("賞与配分システム"); }

void MessageBox::setHandler(Handler h) { handler() = std::move(h); }

MsgResult MessageBox::show(const Message& message, QWidget* parent) {
    // The handler gets the message as the caller built it: an empty title is still empty here, and
    // the parent is not passed on.
    if (handler())
        return handler()(message);

    // Without a parent the box attaches to the active window, so that it is modal to the window
    // the user is working in.
    QMessageBox box(parent ? parent : QApplication::activeWindow());
    box.setWindowTitle(message.title.isEmpty() ? applicationTitle() : message.title);
    box.setText(message.text);
    switch (message.icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    }
    switch (message.buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(message.defaultNo ? QMessageBox::No : QMessageBox::Yes);
        // button() finds a button only after setStandardButtons has created it, so the captions
        // are set last.
        box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
        box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
        break;
    }
    // A message is shown with the normal pointer even during long work.
    const bool busy = QApplication::overrideCursor() != nullptr;
    // Override cursors form a stack. The arrow is pushed over the busy cursor and popped after the
    // answer, which brings the busy cursor back; without one nothing is pushed, so nothing may be
    // popped.
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    switch (answer) {
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    default: return MsgResult::Ok;
    }
}

MsgResult MessageBox::show(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                           QWidget* parent) {
    // defaultNo is false on this path, so a question asked through it has Yes as its default
    // button. A question that should default to No has to pass a Message itself.
    return show(Message{text, title, icon, buttons, false}, parent);
}

void MessageBox::critical(const QString& text, const QString& title, QWidget* parent) {
    show(text, MsgButtons::Ok, MsgIcon::Critical, title, parent);
}

void MessageBox::information(const QString& text, const QString& title, QWidget* parent) {
    show(text, MsgButtons::Ok, MsgIcon::Information, title, parent);
}

void MessageBox::exclamation(const QString& text, const QString& title, QWidget* parent) {
    show(text, MsgButtons::Ok, MsgIcon::Exclamation, title, parent);
}

void MessageBox::plain(const QString& text, const QString& title, QWidget* parent) {
    show(text, MsgButtons::Ok, MsgIcon::None, title, parent);
}

bool MessageBox::question(const QString& text, const QString& title, QWidget* parent, MsgIcon icon) {
    return show(text, MsgButtons::YesNo, icon, title, parent) == MsgResult::Yes;
}

void MessageBox::failure(const std::exception& error, bool inTransaction, QWidget* parent) {
    // Inside a transaction the error's own text is not shown; the user reads just that the work
    // was cancelled.
    if (inTransaction)
        cancelled(parent);
    else
        plain(describe(error), {}, parent);
}

void MessageBox::cancelled(QWidget* parent) {
    information(QString::fromUtf8(kCancelledText), QString::fromUtf8(kCancelledTitle), parent);
}

}  // namespace common
