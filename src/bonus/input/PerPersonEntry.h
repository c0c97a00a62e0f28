#pragma once

#include "core/Message.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// What the entry box of a per-person page takes, shows and refuses. No widgets here: the page
// applies a kind to its boxes, and the checks are tested on texts alone.
namespace bonus {

// The outcome of the check of a box that the focus is leaving.
struct EntryVerdict {
    bool leave = true;                       // false: the focus stays in the box
    QString text;                            // the box's text afterwards
    std::optional<core::Message> message;  // shown before the focus moves or stays
};

struct EntryKind {
    QString instruction;   // the hint at the top right of the page
    QString valueHeading;  // the heading of the box column
    int decimals = 0;      // shown as formatNumber(value, decimals): 0 "##,##0", 3 "##,##0.000"
    QString alsoTyped;     // what may be typed besides the digits (".")
    int maxTyped = 0;      // the longest text the user may type, 0 for none; a text the page sets is never cut
    bool choice = false;   // a drop-down of the page's choices instead of a text box; a stored text is shown as it is

    // The check when the focus leaves a box.
    std::function<EntryVerdict(const QString& text)> leaveCheck;
    // The check of 更新 over every box, top to bottom: the message of a refused box.
    std::function<std::optional<core::Message>(const QString& text)> updateCheck;
    // The value written for a text that updateCheck accepted.
    std::function<QVariant(const QString& text)> value;

    // A stored value as the box shows it; empty for a null or a value that is not a number.
    QString display(const QVariant& stored) const;
};

// 基礎額Ａ and 基礎額Ｂ: whole yen from 1 to 99,999,999; a blank box becomes 10000.
const EntryKind& baseAmountEntry();
// 金一封 and 特別加算金: whole yen from 0 to 99,999,999; a blank box becomes 0.
const EntryKind& specialAmountEntry();
// A grade (評価): one of the words of the run's grade scale, chosen from a drop-down; 更新 refuses
// an empty box. A stored word the scale lacks is kept.
const EntryKind& gradeEntry();
// A coefficient or the pay coefficient: 0.001 to 999.999, shown with three decimals, "." typed as
// well. A blank, a zero or a text that is no number becomes 1 (shown 1.000 once left again). The
// value is judged as the box will show it, rounded to three decimals, so that 0.0004 counts as zero
// and 999.9996 as 1000.
const EntryKind& coefficientEntry();

// The message of 更新 for a box left blank.
core::Message blankBoxOnUpdate();

}  // namespace bonus
