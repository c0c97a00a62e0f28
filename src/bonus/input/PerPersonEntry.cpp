/*
 * Builds the entry kinds that tell a per-person page how to treat its boxes. Within a kind,
 * leaveCheck may replace the text or hold the focus, updateCheck accepts or refuses without
 * changing anything, and value turns an accepted text into what is stored. For amounts and for
 * coefficients the three share one parsing helper, so that they judge a text alike. Each kind is
 * built on first use and then shared by reference for the rest of the program.
 */
#include "bonus/input/PerPersonEntry.h"

#include "core/ConversionError.h"
#include "core/Numbers.h"

#include <cmath>

namespace bonus {

namespace {

using core::Message;
using core::MsgIcon;

constexpr double kAmountLimit = 100000000;  // amounts stay below one hundred million yen

// A whole number of yen in [lowest, kAmountLimit); nullopt for anything else, fractions and
// texts that are no number included.
std::optional<qint64> wholeAmount(const QString& text, double lowest) {
    const auto value = core::parseNumber(text);
    // The upper bound is exclusive, so 99,999,999 passes and 100,000,000 does not. Comparing with
    // the floor refuses 1500.5, and also a NaN, which passes both range comparisons but equals
    // nothing. What remains fits the cast to qint64 exactly.
    if (!value || *value < lowest || *value >= kAmountLimit || *value != std::floor(*value))
        return std::nullopt;
    return static_cast<qint64>(*value);
}

Message info(const char* text, const char* title) {
    return {QString::fromUtf8(text), QString::fromUtf8(title), MsgIcon::Information};
}

Message refusal(const char* text) {
    return {QString::fromUtf8(text), QStringLiteral("入力エラー"), MsgIcon::Critical};
}

// An amount box: a blank takes the default and holds the focus once, so that the user sees it;
// anything outside the range is refused with the text left as it is.
EntryKind amountEntry(const char* instruction, double lowest, const char* blankDefault, const Message& blank,
                      const Message& range) {
    EntryKind kind;
    kind.instruction = QString::fromUtf8(instruction);
    kind.valueHeading = QStringLiteral("金　　額");
    kind.decimals = 0;
    // The capture copies both messages, which the callers pass as temporaries that are gone once
    // the kind is built. Of the default only the pointer is copied, so it must point to text that
    // lives as long as the kind, as a string literal does.
    kind.leaveCheck = [=](const QString& text) -> EntryVerdict {
        // A blank base amount becomes "10000" and the focus stays; leaving the box again finds a
        // valid amount, shows it as "10,000" and lets the focus go.
        if (text.isEmpty())
            return {false, QString::fromUtf8(blankDefault), blank};
        const auto amount = wholeAmount(text, lowest);
        if (!amount)
            return {false, text, range};
        return {true, core::formatNumber(static_cast<double>(*amount), 0), std::nullopt};
    };
    kind.updateCheck = [=](const QString& text) -> std::optional<Message> {
        // No default is filled in here: a box still blank at 更新 is refused.
        if (text.isEmpty())
            return blankBoxOnUpdate();
        if (!wholeAmount(text, lowest))
            return range;
        return std::nullopt;
    };
    kind.value = [=](const QString& text) -> QVariant {
        const auto amount = wholeAmount(text, lowest);
        // Callers are expected to run updateCheck first; a text it would refuse throws here, so
        // that no wrong amount is handed on for storing.
        if (!amount)
            throw core::ConversionError(QStringLiteral("「%1」は金額として読めません。").arg(text));
        return *amount;
    };
    return kind;
}

constexpr double kCoefficientLimit = 1000;  // coefficients stay below one thousand
constexpr int kCoefficientDecimals = 3;

// A coefficient as its box shows it, rounded to three decimals; nullopt for a text that is no number.
std::optional<double> shownCoefficient(const QString& text) {
    const auto value = core::parseNumber(text);
    if (!value)
        return std::nullopt;
    // Formatting and parsing back makes the checks and the stored value use the number the user
    // sees: 1.2346 is judged and stored as 1.235.
    return core::parseNumber(core::formatNumber(*value, kCoefficientDecimals));
}

Message belowLeast() { return refusal("0.001以上を入力してください。"); }
Message aboveMost() { return refusal("999.999以下を入力してください。"); }

EntryKind makeCoefficientEntry() {
    EntryKind kind;
    kind.instruction = QStringLiteral("0.001～999.999を入力してください");
    kind.valueHeading = QStringLiteral("係　　数");
    kind.decimals = kCoefficientDecimals;
    kind.alsoTyped = QStringLiteral(".");
    kind.leaveCheck = [](const QString& text) -> EntryVerdict {
        const QString one = QStringLiteral("1");
        if (text.isEmpty())
            return {false, one, info("空欄なので1.000にします。", "空欄1.000表示")};
        const auto value = shownCoefficient(text);
        if (!value)
            return {false, one, info("不正な入力がありました。暫定的に1.000にします。", "入力エラー")};
        // This runs on the rounded value and before the negative test, so a tiny entry that shows
        // as 0.000 is replaced by 1 and not refused.
        if (*value == 0)
            return {false, one, info("0.000は暫定的に1.000にします。", "入力エラー")};
        // A negative value can only be pasted; it is refused as 更新 would refuse it.
        if (*value < 0)
            return {false, text, belowLeast()};
        if (*value >= kCoefficientLimit)
            return {false, text, aboveMost()};
        return {true, core::formatNumber(*value, kCoefficientDecimals), std::nullopt};
    };
    kind.updateCheck = [](const QString& text) -> std::optional<Message> {
        if (text.isEmpty())
            return blankBoxOnUpdate();
        const auto value = shownCoefficient(text);
        if (!value)
            return Message{QStringLiteral("「%1」は数値として読めません。").arg(text), {}, MsgIcon::None};
        // Zero is refused here, whereas leaving the box would have replaced it by 1.
        if (*value < 0.001)
            return belowLeast();
        if (*value >= kCoefficientLimit)
            return aboveMost();
        return std::nullopt;
    };
    kind.value = [](const QString& text) -> QVariant {
        const auto value = shownCoefficient(text);
        // The same limits as in updateCheck, repeated so that the function cannot return a
        // coefficient outside them; a change of the range has to reach both.
        if (!value || *value < 0.001 || *value >= kCoefficientLimit)
            throw core::ConversionError(QStringLiteral("「%1」は係数として読めません。").arg(text));
        return *value;
    };
    return kind;
}

}  // namespace

QString EntryKind::display(const QVariant& stored) const {
    if (stored.isNull())
        return {};
    // Grades are words, so this must come before the numeric conversion, which would turn them
    // into an empty text.
    if (choice)
        return stored.toString();
    bool ok = false;
    const double value = stored.toDouble(&ok);
    return ok && std::isfinite(value) ? core::formatNumber(value, decimals) : QString();
}

Message blankBoxOnUpdate() {
    return {QStringLiteral("未入力ヶ所があります"), QStringLiteral("未入力"), MsgIcon::Critical};
}

const EntryKind& baseAmountEntry() {
    static const EntryKind kind =
        amountEntry("1～99,999,999円を入力してください", 1, "10000", info("空欄なので10000にします。", "空欄10000表示"),
                    refusal("1～99,999,999円を入力してください。"));
    return kind;
}

const EntryKind& specialAmountEntry() {
    static const EntryKind kind =
        amountEntry("0～99,999,999円を入力してください", 0, "0", info("空欄なので0にします。", "空欄0表示"),
                    refusal("0～99,999,999円を入力してください。"));
    return kind;
}

const EntryKind& gradeEntry() {
    static const EntryKind kind = [] {
        EntryKind k;
        k.valueHeading = QStringLiteral("評価");
        k.choice = true;
        // Leaving a grade box never holds the focus or changes the text; an empty grade is caught
        // by updateCheck.
        k.leaveCheck = [](const QString& text) { return EntryVerdict{true, text, std::nullopt}; };
        k.updateCheck = [](const QString& text) -> std::optional<Message> {
            if (text.isEmpty())
                return blankBoxOnUpdate();
            return std::nullopt;
        };
        k.value = [](const QString& text) -> QVariant { return text; };
        return k;
    }();
    return kind;
}

const EntryKind& coefficientEntry() {
    static const EntryKind kind = makeCoefficientEntry();
    return kind;
}

}  // namespace bonus
