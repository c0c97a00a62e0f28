#pragma once

#include <QString>

// Readings (furigana) in the program's three kana forms.
namespace core {

inline constexpr int kFuriganaHalfWidthKatakana = 8;  // also the meaning of 0, the starting value
inline constexpr int kFuriganaKatakana = 4;
inline constexpr int kFuriganaHiragana = 36;

// A reading in a format: half-width katakana, full-width katakana or hiragana; the long-vowel mark
// stays a long-vowel mark. Other characters pass unchanged (in half-width, full-width letters and
// digits become half-width too).
QString convertReading(const QString& reading, int format);

// A reading in the one form readings are compared in, whatever form it was captured in: kana as
// full-width katakana, a space of either width as the full-width space.
QString comparableReading(const QString& reading);

// True when every character takes one byte in the Japanese Windows code page.
bool IsSingleByteText(const QString& text);

}  // namespace core
