#pragma once

#include <QString>

class QEvent;
class QLineEdit;

// The capture of furigana: while a name is typed into a name box, the reading that the input
// method composes (its text before conversion), or with the input method off the typed characters,
// is added to the reading box, converted to the program's furigana format. The reading box empties
// when the name box is emptied.
namespace common {

inline constexpr int kFuriganaHalfWidthKatakana = 8;  // also the meaning of 0, the starting value
inline constexpr int kFuriganaKatakana = 4;
inline constexpr int kFuriganaHiragana = 36;

// One format for the whole program; screens pass the Tag of the chosen option (8, 4 or 36).
void SetFuriganaFormat(int format);
int FuriganaFormat();

// A reading in a format: half-width katakana, full-width katakana or hiragana; the long-vowel mark
// stays a long-vowel mark. Other characters pass unchanged (in half-width, full-width letters and
// digits become half-width too).
QString convertReading(const QString& reading, int format);

// True when every character takes one byte in the Japanese Windows code page.
bool IsSingleByteText(const QString& text);

// Handles one event of the name box: the reading it carries goes to the reading box. Returns false:
// the name box still handles the event.
bool CaptureFurigana(QLineEdit* source, QLineEdit* target, QEvent* event);
// The name box hands its readings to the reading box from now on, until stopped.
void StartFuriganaCapture(QLineEdit* source, QLineEdit* target);
void StopFuriganaCapture(QLineEdit* source);

}  // namespace common
