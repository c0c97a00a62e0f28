/*
 * Converts readings between kana forms by running ICU transliterators that are built on first use
 * and kept for the life of the process. convertReading reduces the format to one of three values,
 * fetches the transliterator for it and applies it to a copy of the text. comparableReading builds
 * on that to get one form for comparison, while IsSingleByteText converts nothing and compares the
 * code page byte count with the text's length.
 */
#include "core/Kana.h"

#include "core/TextCheck.h"

#include <map>
#include <memory>
#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace core {

namespace {

// The compound transforms; a leading set is a filter over the whole chain, so that only kana are
// touched in the full-width forms. Katakana-Hiragana would spell ー as a vowel: it skips ー.
const char* transformId(int format) {
    switch (format) {
    case kFuriganaKatakana:
        return "[[:Hiragana:][:Katakana:][\\uFF61-\\uFF9F]\\u30FC]; [\\uFF61-\\uFF9F] Halfwidth-Fullwidth; "
               "Hiragana-Katakana";
    case kFuriganaHiragana:
        return "[[:Hiragana:][:Katakana:][\\uFF61-\\uFF9F]\\u30FC]; [\\uFF61-\\uFF9F] Halfwidth-Fullwidth; "
               "[^\\u30FC] Katakana-Hiragana";
    default:
        return "Hiragana-Katakana; Fullwidth-Halfwidth";
    }
}

// Whatever is neither 4 nor 36 becomes 8, so the cache below never holds more than three entries.
int effectiveFormat(int format) {
    return format == kFuriganaKatakana || format == kFuriganaHiragana ? format : kFuriganaHalfWidthKatakana;
}

icu::Transliterator* transliterator(int format) {
    static std::map<int, std::unique_ptr<icu::Transliterator>> cache;
    auto it = cache.find(format);
    if (it == cache.end()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
            icu::UnicodeString::fromUTF8(transformId(format)), UTRANS_FORWARD, status));
        // A failed build is cached as null and not tried again; convertReading then gives the
        // reading back unchanged.
        if (U_FAILURE(status))
            t.reset();
        it = cache.emplace(format, std::move(t)).first;
    }
    return it->second.get();
}

}  // namespace

QString convertReading(const QString& reading, int format) {
    icu::Transliterator* t = transliterator(effectiveFormat(format));
    if (!t || reading.isEmpty())
        return reading;
    icu::UnicodeString text(reinterpret_cast<const UChar*>(reading.utf16()), static_cast<int32_t>(reading.size()));
    t->transliterate(text);
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

QString comparableReading(const QString& reading) {
    QString text = convertReading(reading, kFuriganaKatakana);
    // The filter of the katakana transform leaves the ASCII blank alone, so it is widened here.
    text.replace(QLatin1Char(' '), QChar(0x3000));
    return text;
}

bool IsSingleByteText(const QString& text) {
    const std::optional<int> bytes = shiftJisByteLength(text);
    return bytes && *bytes == text.size();
}

}  // namespace core
