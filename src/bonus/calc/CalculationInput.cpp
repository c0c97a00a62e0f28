/*
 * Checks the text of an input box and recomputes the budget frame from its texts. Both work on the
 * caller's strings in place: the check fills in a default for an empty box, the refresh rewrites
 * the amounts in display format. The check refuses bad text with a message, whereas the refresh
 * silently counts it as 0.
 */
#include "bonus/calc/CalculationInput.h"

#include "core/ConversionError.h"
#include "core/Numbers.h"

namespace bonus {

namespace {

core::Message refusal(const char* text) {
    return {QString::fromUtf8(text), QStringLiteral("入力エラー"), core::MsgIcon::Critical};
}

// A text as an amount; nullopt for one that is no number and for one beyond the range of an amount,
// which typed digits alone can reach.
std::optional<core::Currency> amountIn(const QString& text) {
    try {
        return core::Currency::parse(text);
    } catch (const core::ConversionError&) {
        return std::nullopt;
    }
}

core::Currency amountOr0(const QString& text) { return amountIn(text).value_or(core::Currency()); }

QString shown(const QString& text) { return core::formatNumber(amountOr0(text), 0); }

}  // namespace

std::optional<core::Message> ValidateCalcInput(CalcBox box, QString& text, const QString& otherBudget) {
    if (box == CalcBox::Coefficient) {
        if (text.trimmed().isEmpty()) {
            text = QStringLiteral("1.000");
            return std::nullopt;
        }
        const std::optional<double> value = core::parseNumber(text);
        if (!value)
            return refusal("数字以外は許されません。 ");
        if (*value < 0 || *value > 999.999)
            return refusal("0.000～999.999を入力してください。");
        return std::nullopt;
    }
    // An empty budget takes 0 and is then checked like a typed 0.
    if (text.trimmed().isEmpty())
        text = QStringLiteral("0");
    // Tested before the conversion because amountIn gives nullopt both for a non-number and for a
    // number too large, and the two need different messages.
    if (!core::isNumeric(text))
        return refusal("数字以外は許されません。 ");
    const std::optional<core::Currency> amount = amountIn(text);
    if (!amount || *amount < core::Currency() || *amount >= core::Currency::fromYen(100000000000))
        return refusal("0～99,999,999,999円を入力してください。");
    const core::Currency other = amountOr0(otherBudget);
    // Equal budgets pass both comparisons: with 500 in each box neither is refused.
    if (box == CalcBox::TotalBudget && *amount < other)
        return refusal("総額配分予算以上を入力してください。");
    if (box == CalcBox::AllocationBudget && *amount > other)
        return refusal("予算総額以下を入力してください。");
    return std::nullopt;
}

void BudgetTotalsRefresh(BudgetTexts& t) {
    const auto& totals = t.totals;
    // Both results are taken before the texts are rewritten, since totals refers to the same
    // strings. 総額配分合計, totals[1], counts in the sum only: a budget of 1,000,000 with totals of
    // 300,000, 500,000, 50,000 and 20,000 leaves 630,000 and sums to 870,000.
    const core::Currency remaining = amountOr0(t.total) - amountOr0(totals[0]) - amountOr0(totals[2]) - amountOr0(totals[3]);
    const core::Currency sum = amountOr0(totals[0]) + amountOr0(totals[1]) + amountOr0(totals[2]) + amountOr0(totals[3]);
    t.total = shown(t.total);
    t.allocation = shown(t.allocation);
    for (QString& total : t.totals)
        total = shown(total);
    t.remaining = core::formatNumber(remaining, 0);
    t.sum = core::formatNumber(sum, 0);
}

}  // namespace bonus
