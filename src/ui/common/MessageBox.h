#pragma once

#include "core/Message.h"

#include <QString>
#include <functional>

class QWidget;

namespace ui {


// Every message of the program goes through here, so that tests can read each one and answer each
// question. Without a handler the message is shown in a QMessageBox.
class MessageBox {
public:
    using Handler = std::function<core::MsgResult(const core::Message&)>;

    static core::MsgResult show(const core::Message& message, QWidget* parent = nullptr);
    static core::MsgResult show(const QString& text, core::MsgButtons buttons, core::MsgIcon icon, const QString& title = {},
                          QWidget* parent = nullptr);

    static void critical(const QString& text, const QString& title = {}, QWidget* parent = nullptr);
    static void information(const QString& text, const QString& title = {}, QWidget* parent = nullptr);
    static void exclamation(const QString& text, const QString& title = {}, QWidget* parent = nullptr);
    static void plain(const QString& text, const QString& title = {}, QWidget* parent = nullptr);
    // Yes/No question; true on Yes.
    static bool question(const QString& text, const QString& title = {}, QWidget* parent = nullptr,
                         core::MsgIcon icon = core::MsgIcon::Question);

    // Replaces the dialog (tests); an empty handler restores it.
    static void setHandler(Handler handler);
};

}  // namespace ui
