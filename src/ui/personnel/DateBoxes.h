#pragma once

#include <QDate>
#include <optional>

class QLineEdit;
class QWidget;

// The date boxes of the search screens, as their checks and their commands read them.
namespace personnel {

// The check on leaving a date box: an empty box refused with "未入力は許されません。" when a date is
// required, else accepted; a date rewritten as "yyyy/m/d"; any other text refused with
// "日付の入力が正しくありません。" (title "入力エラー"). True when accepted.
bool checkDateBox(QLineEdit* box, bool required, QWidget* screen);

// The date of a box as a command uses it: today when the box is empty (written into it as
// "yyyy/m/d"), nothing after the message "日付の入力が正しくありません。" when it holds no date.
std::optional<QDate> settleDateBox(QLineEdit* box, QWidget* screen);

// "日付の入力が正しくありません。" (title "入力エラー", critical).
void showBadDate(QWidget* screen);

}  // namespace personnel
