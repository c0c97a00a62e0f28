#pragma once

#include "core/Message.h"

#include <QString>
#include <functional>

class QWidget;

namespace db {
class CompanyConnection;
}

// The one way an event handler runs its work: every failure reaches the user as one message and the
// screen goes on.
namespace ui {

// Runs the work of a handler. A failure (core::Error, then any std::exception) is shown with its own
// description (OK, the application's title) and the screen's pointer goes back to the default; the
// screen stays as the work left it. True when the work completed.
bool runHandler(QWidget* screen, const std::function<void()>& work);
// The same with the handler's own message for the failure, made from the error's description.
bool runHandler(QWidget* screen, const std::function<void()>& work,
                const std::function<core::Message(const QString& description)>& message);

// Runs the work of a handler that changes several rows in one transaction of the connection
// (nested in an open one): committed when the work returns. On a failure the transaction is rolled
// back first and then "処理中にエラーが発生しました。処理を取り消します。" (title "取消") is shown with
// the error's description on the next line; a failure to begin the transaction shows its own
// description. True when committed.
bool runInTransaction(QWidget* screen, db::CompanyConnection& connection,
                      const std::function<void(db::CompanyConnection&)>& work);

// The message of a failed transaction: the cancellation line, then the error's description.
core::Message cancelledMessage(const QString& description);

}  // namespace ui
