#include "core/TextCheck.h"

#include "core/Numbers.h"

#include <memory>
#include <unicode/ucnv.h>
#include <vector>

namespace core {

namespace {

struct ConverterClose {
    void operator()(UConverter* c) const { ucnv_close(c); }
};

// One converter for the program: opening one costs more than a conversion.
UConverter* windows31j() {
    static const std::unique_ptr<UConverter, ConverterClose> converter = [] {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* c = ucnv_open("windows-31j", &status);
        if (U_FAILURE(status))
            qFatal("ICU has no windows-31j converter: %s", u_errorName(status));
        // Stand-ins (〜 as ～) count; a character without any mapping stops the conversion.
        ucnv_setFallback(c, true);
        ucnv_setFromUCallBack(c, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        return std::unique_ptr<UConverter, ConverterClose>(c);
    }();
    return converter.get();
}

// Bytes of a UTF-16 stretch, or a failure status for a character the code page cannot hold.
int convertedLength(const char16_t* text, int length, UErrorCode& status) {
    UConverter* c = windows31j();
    ucnv_resetFromUnicode(c);
    // Two bytes per UTF-16 unit at most.
    std::vector<char> bytes(static_cast<std::size_t>(length) * 2 + 2);
    return ucnv_fromUChars(c, bytes.data(), static_cast<int32_t>(bytes.size()),
                           reinterpret_cast<const UChar*>(text), length, &status);
}

// The first character of the text that the code page cannot hold, or an empty text.
QString firstUnmappable(const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        UErrorCode status = U_ZERO_ERROR;
        convertedLength(reinterpret_cast<const char16_t*>(text.utf16()) + i, static_cast<int>(width), status);
        if (U_FAILURE(status))
            return text.mid(i, width);
        i += width;
    }
    return {};
}

Message refusal(const QString& text) { return Message{text, QStringLiteral("入力のエラー"), MsgIcon::Critical}; }

Message characterRefusal(const QString& character, const QString& itemSuffix) {
    return refusal(QStringLiteral("項目中に %1 を含むことはできません。 ").arg(character) + itemSuffix);
}

bool isControl(QChar c, LineBreaks lineBreaks) {
    if (lineBreaks == LineBreaks::Allowed && (c == u'\n' || c == u'\r'))
        return false;
    return c.category() == QChar::Other_Control;
}

// The first control character of the text, or -1.
qsizetype firstControl(const QString& text, LineBreaks lineBreaks) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isControl(text[i], lineBreaks))
            return i;
    return -1;
}

}  // namespace

std::optional<int> shiftJisByteLength(const QString& text) {
    UErrorCode status = U_ZERO_ERROR;
    const int length = convertedLength(reinterpret_cast<const char16_t*>(text.utf16()),
                                       static_cast<int>(text.size()), status);
    if (U_FAILURE(status))
        return std::nullopt;
    return length;
}

bool fitsShiftJisBytes(const QString& text, int maxBytes) {
    const auto length = shiftJisByteLength(text);
    return length && *length <= maxBytes;
}

std::optional<Message> textFieldRefusal(const QString& text, int maxBytes, bool emptyAllowed,
                                        const QString& itemSuffix) {
    if (text.isEmpty()) {
        if (emptyAllowed)
            return std::nullopt;
        return refusal(QStringLiteral("未入力は許されません。 ") + itemSuffix);
    }
    if (text.contains(u'"'))
        return characterRefusal(QStringLiteral("\""), itemSuffix);
    if (text.contains(u'\''))
        return characterRefusal(QStringLiteral("'"), itemSuffix);
    // The code page holds the control characters, so the length test would let them into the files.
    if (auto control = controlCharacterRefusal(text, LineBreaks::Refused, itemSuffix))
        return control;
    const auto length = shiftJisByteLength(text);
    if (!length) {
        // A character the code page cannot hold fits in no number of bytes, so the length test
        // refuses it; a length in the message would not tell why, so it names the character in the
        // form of the quote messages.
        return characterRefusal(firstUnmappable(text), itemSuffix);
    }
    if (*length > maxBytes) {
        return refusal(QStringLiteral("項目の長さ(%1)が制限(%2)を越えています。 ").arg(*length).arg(maxBytes) + itemSuffix);
    }
    return std::nullopt;
}

bool holdsControlCharacter(const QString& text, LineBreaks lineBreaks) { return firstControl(text, lineBreaks) >= 0; }

std::optional<Message> controlCharacterRefusal(const QString& text, LineBreaks lineBreaks, const QString& itemSuffix) {
    const qsizetype i = firstControl(text, lineBreaks);
    if (i < 0)
        return std::nullopt;
    // The character itself would not show (a NUL would even end the message).
    const QString code = QStringLiteral("%1").arg(text[i].unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return characterRefusal(QStringLiteral("制御文字(U+%1)").arg(code), itemSuffix);
}

DigitsCheck checkDigitsField(const QString& text, int maxDigits) {
    const QString digits = toNarrowAscii(text).trimmed();
    const auto refused = [&text](const QString& message) {
        return DigitsCheck{text, Message{message, QStringLiteral("入力エラー"), MsgIcon::Critical}};
    };
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return refused(QStringLiteral("数字以外は許されません。 "));
    if (digits.size() > maxDigits)
        return refused(QStringLiteral("%1桁以内で入力してください。").arg(maxDigits));
    return {digits, std::nullopt};
}

}  // namespace core
