#pragma once

#include "core/Message.h"

#include <QString>
#include <array>
#include <optional>

// The input boxes of the calculation screen, as texts: their check on leaving and the totals the
// budget boxes keep current.
namespace bonus {

enum class CalcBox {
    TotalBudget,       // Text1 予算総額
    AllocationBudget,  // Text2 総額配分予算
    Coefficient,       // Text3(i), Text4: a corrected pay coefficient
};

// ValidateCalcInput: the refusal of a box's text (critical, title "入力エラー"), or nullopt when it
// is accepted. An empty budget becomes "0" and is then compared with the other budget; an empty
// coefficient becomes "1.000". `otherBudget` is the text of the other budget box (empty or not an
// amount counts as 0).
std::optional<core::Message> ValidateCalcInput(CalcBox box, QString& text, const QString& otherBudget = {});

// The budget frame as shown: the two budget boxes, the four totals of the run (個人別計算合計,
// 総額配分合計, 金一封合計, 特別加算金合計), 総額配分予定 and 合計.
struct BudgetTexts {
    QString total;       // Text1
    QString allocation;  // Text2
    std::array<QString, 4> totals;  // Label6(0) to Label6(3)
    QString remaining;   // Label6(4)
    QString sum;         // Label6(5)
};

// BudgetTotalsRefresh: 総額配分予定 := 予算総額 − 個人別計算合計 − 金一封合計 − 特別加算金合計 and 合計 :=
// the four totals, from the texts as shown (an empty text or one that is no amount counts as 0),
// then every amount shown again in the format "##,##0".
void BudgetTotalsRefresh(BudgetTexts& texts);

}  // namespace bonus
