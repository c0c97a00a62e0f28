#pragma once

#include "core/Message.h"

#include <QString>
#include <optional>

namespace core {

// Bytes the text takes in the Japanese Windows code page: a full-width character 2, ASCII and
// half-width katakana 1. Characters that page holds only approximately (〜 for ～, − for －) count as
// their stand-ins. nullopt when the text holds a character the page cannot hold at all (𠮷, emoji).
std::optional<int> shiftJisByteLength(const QString& text);
// True when the text fits into maxBytes of that code page; a character it cannot hold never fits.
bool fitsShiftJisBytes(const QString& text, int maxBytes);

// The common check of a text field: nullopt when the text passes, otherwise the one refusal
// (critical icon, title "入力のエラー") ending with itemSuffix. Tested in this order: empty (passes
// when emptyAllowed), a double quote, an apostrophe, a control character, a character the code
// page cannot hold, the byte length above.
std::optional<Message> textFieldRefusal(const QString& text, int maxBytes, bool emptyAllowed,
                                        const QString& itemSuffix);

// Line breaks are text only in a multi-line box; CR and LF are control characters everywhere else.
enum class LineBreaks { Refused, Allowed };
// True when the text holds a control character (NUL, Tab, ESC, DEL, the C1 range …).
bool holdsControlCharacter(const QString& text, LineBreaks lineBreaks = LineBreaks::Refused);
// The refusal of such a text in the form of the check's refusal of a character it cannot take,
// the character named by its code ("制御文字(U+0000)"); nullopt when the text holds none.
std::optional<Message> controlCharacterRefusal(const QString& text, LineBreaks lineBreaks, const QString& itemSuffix);

// The check of a box that is typed in digits only, for a text that reached it otherwise (pasted):
// blanks around it are dropped and full-width digits read as digits. The text that results, or the
// refusal (critical icon, title "入力エラー"): "数字以外は許されません。 " for any other character,
// "N桁以内で入力してください。" for more than maxDigits digits. An empty text passes.
struct DigitsCheck {
    QString text;
    std::optional<Message> refusal;
};
DigitsCheck checkDigitsField(const QString& text, int maxDigits);

}  // namespace core
