#pragma once

#include "core/Kana.h"

#include <QString>

class QEvent;
class QGroupBox;
class QLineEdit;
class QWidget;

// The capture of furigana: while a name is typed into a name box, the reading that the input
// method composes (its text before conversion), or with the input method off the typed characters,
// is added to the reading box, converted to the program's furigana format. The reading box empties
// when the name box is emptied.
namespace ui {

// One format for the whole program; screens pass the Tag of the chosen option (8, 4 or 36).
void SetFuriganaFormat(int format);
int FuriganaFormat();

// Handles one event of the name box: the reading it carries goes to the reading box. Returns false:
// the name box still handles the event.
bool CaptureFurigana(QLineEdit* source, QLineEdit* target, QEvent* event);
// The name box hands its readings to the reading box from now on, until stopped.
void StartFuriganaCapture(QLineEdit* source, QLineEdit* target);
void StopFuriganaCapture(QLineEdit* source);

// The frame "「フリガナ」の書式" (Frame2) with the options optMode_0 "半角ｶﾀｶﾅ" (Tag 8, shown
// selected), optMode_1 "全角カタカナ" (4) and optMode_2 "全角ひらがな" (36); they are not tab stops.
// Choosing one sets the program's format; opening the screen does not.
QGroupBox* makeFuriganaFormatFrame(QWidget* parent);

}  // namespace ui
