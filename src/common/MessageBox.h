#pragma once

#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace common {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, YesNo, OkCancel };
enum class MsgResult { Ok, Yes, No, Cancel };

struct Message {
    QString text;
    QString title;  // empty: the application's title
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    bool defaultNo = false;  // Yes/No question whose default button is No
};

// The title every message box shows when its caller gives none.
QString applicationTitle();

// Every message of the program goes through here, so that tests can read each one and answer each
// question. Without a handler the message is shown in a QMessageBox.
class MessageBox {
public:
    using Handler = std::function<MsgResult(const Message&)>;

    static MsgResult show(const Message& message, QWidget* parent = nullptr);
    static MsgResult show(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title = {},
                          QWidget* parent = nullptr);

    static void critical(const QString& text, const QString& title = {}, QWidget* parent = nullptr);
    static void information(const QString& text, const QString& title = {}, QWidget* parent = nullptr);
    static void exclamation(const QString& text, const QString& title = {}, QWidget* parent = nullptr);
    static void plain(const QString& text, const QString& title = {}, QWidget* parent = nullptr);
    // Yes/No question; true on Yes.
    static bool question(const QString& text, const QString& title = {}, QWidget* parent = nullptr,
                         MsgIcon icon = MsgIcon::Question);

    // The usual message of a procedure whose transaction failed.
    static void cancelled(QWidget* parent = nullptr);
    // A handler's failure: inside its transaction the rollback message, otherwise the error's own
    // description with OK and the application's title.
    static void failure(const std::exception& error, bool inTransaction, QWidget* parent = nullptr);

    // Replaces the dialog (tests); an empty handler restores it.
    static void setHandler(Handler handler);
};

// The text shown when a transaction is rolled back after an error.
inline const char* const kCancelledText = "処理中にエラーが発生しました。処理を取り消します。";
inline const char* const kCancelledTitle = "取消";

}  // namespace common
