#pragma once

#include <QString>

namespace core {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, YesNo, OkCancel };
enum class MsgResult { Ok, Yes, No, Cancel };

// A message for the user, as a procedure or a check returns it and the screen shows it.
struct Message {
    QString text;
    QString title;  // empty: the application's title
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    bool defaultNo = false;  // Yes/No question whose default button is No
};

// The title every message box shows when its caller gives none, and the program's name.
inline QString applicationTitle() { return QStringLiteral("賞与配分システム"); }

// The text shown when a transaction is rolled back after an error.
inline const char* const kCancelledText = "処理中にエラーが発生しました。処理を取り消します。";
inline const char* const kCancelledTitle = "取消";

}  // namespace core
