/*
 * Runs the work of event handlers and turns an exception into a message box and a false result.
 * The plain path only catches; the transaction path also commits, and words its message by whether
 * the transaction had begun. Both report through show.
 */
#include "ui/common/Handler.h"

#include "core/Error.h"
#include "db/CompanyConnection.h"
#include "ui/common/MessageBox.h"

#include <QWidget>
#include <exception>

namespace ui {

namespace {

// The cursor is reset on the top-level window, not on the widget passed in. Without a screen the
// message simply has no parent.
void show(QWidget* screen, const core::Message& message) {
    if (screen)
        screen->window()->unsetCursor();
    MessageBox::show(message, screen);
}

core::Message plainMessage(const QString& description) { return {description, {}, core::MsgIcon::None}; }

}  // namespace

bool runHandler(QWidget* screen, const std::function<void()>& work) {
    return runHandler(screen, work, plainMessage);
}

bool runHandler(QWidget* screen, const std::function<void()>& work,
                const std::function<core::Message(const QString& description)>& message) {
    try {
        // Exceptions not derived from std::exception are not caught here and go on to the caller.
        work();
        return true;
    } catch (const std::exception& e) {
        show(screen, message(core::describe(e)));
        return false;
    }
}

core::Message cancelledMessage(const QString& description) {
    QString text = QString::fromUtf8(core::kCancelledText);
    // Without a description the cancellation line stands alone, with no empty line after it.
    if (!description.isEmpty())
        text += QLatin1Char('\n') + description;
    return {text, QString::fromUtf8(core::kCancelledTitle), core::MsgIcon::Information};
}

bool runInTransaction(QWidget* screen, db::CompanyConnection& connection,
                      const std::function<void(db::CompanyConnection&)>& work) {
    bool began = false;
    try {
        // The transaction ends (rolled back unless committed) before the message is shown, so
        // that no write lock is held while the user reads it.
        db::Transaction transaction(connection);
        // Reached only when the constructor did not throw, so a failure to begin keeps the plain
        // message, while one in the work or in commit gets the cancellation message.
        began = true;
        work(connection);
        transaction.commit();
        return true;
    } catch (const std::exception& e) {
        const QString description = core::describe(e);
        show(screen, began ? cancelledMessage(description) : plainMessage(description));
        return false;
    }
}

}  // namespace ui
