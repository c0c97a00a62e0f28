/*
 * Holds the fixed table of coefficient kinds and finds an entry by number or by code text. Both
 * lookups index the table directly with number - 1 instead of searching, so position and number
 * must agree. What they return points into the constant table itself, so callers neither own nor
 * free it.
 */
#include "bonus/settings/CoefficientKinds.h"

#include "core/Error.h"

namespace bonus {

namespace {

using S = KindSource;
using K = KeyType;

// A row out of order would make the lookups return the wrong kind, and a missing one would leave a
// zeroed element at the end without a compile error. Check for nullptr before using table or
// keyColumn: 評価 has a key column but no table, and the hand-entered kinds have neither.
const std::array<CoefficientKind, kCoefficientKindCount> kKinds = {{
    {1, "年齢", "年齢係数", "S係数年齢2", "年齢", K::Number, S::Snapshot},
    {2, "勤続年数", "勤続年数係数", "S係数勤続年数2", "勤続年数", K::Number, S::Snapshot},
    {3, "等級", "等級係数", "S係数等級", "等級", K::Code, S::Snapshot},
    {4, "評価", "評価係数", nullptr, "評価", K::Code, S::Evaluation},
    {5, "出勤", "出勤係数", nullptr, nullptr, K::Code, S::HandEntry},
    {6, "社員区分", "社員区分係数", "S係数社員区分", "社員区分", K::Code, S::Snapshot},
    {7, "所属大", "所属大係数", "S係数所属大", "所属大", K::Code, S::Snapshot},
    {8, "役職", "役職係数", "S係数役職", "役職", K::Code, S::Snapshot},
    {9, "職種", "職種係数", "S係数職種", "職種", K::Code, S::Snapshot},
    {10, "コース", "コース係数", "S係数コース", "コース", K::Code, S::Snapshot},
    {11, "自由1", "自由1係数", "S係数自由1", "自由1", K::Code, S::FreeItem},
    {12, "自由2", "自由2係数", "S係数自由2", "自由2", K::Code, S::FreeItem},
    {13, "自由3", "自由3係数", "S係数自由3", "自由3", K::Code, S::FreeItem},
    {14, "自由4", "自由4係数", "S係数自由4", "自由4", K::Code, S::FreeItem},
    {15, "自由5", "自由5係数", "S係数自由5", "自由5", K::Code, S::FreeItem},
    {16, "入力1", "入力1係数", nullptr, nullptr, K::Code, S::HandEntry},
    {17, "入力2", "入力2係数", nullptr, nullptr, K::Code, S::HandEntry},
    {18, "入力3", "入力3係数", nullptr, nullptr, K::Code, S::HandEntry},
}};

}  // namespace

// Padded to two digits: 4 gives "04", 12 gives "12".
QString CoefficientKind::code() const { return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')); }

QString CoefficientKind::run() const { return QString::fromUtf8(runColumn); }

// The suffix is a full-width letter, as in the column names; an ASCII A or B would name another
// column.
QString CoefficientKind::decided(bool baseAmountB) const {
    return run() + (baseAmountB ? QStringLiteral("Ｂ") : QStringLiteral("Ａ"));
}

const std::array<CoefficientKind, kCoefficientKindCount>& coefficientKinds() { return kKinds; }

const CoefficientKind& coefficientKind(int number) {
    // Tested before the subtraction, since 0 - 1 cast to size_t would be a huge index.
    if (number < 1 || number > kCoefficientKindCount)
        throw core::Error(QStringLiteral("係数の種類 %1 はありません。").arg(number));
    return kKinds[static_cast<std::size_t>(number - 1)];
}

const CoefficientKind* coefficientKindOfCode(const QString& code) {
    if (code.isEmpty() || code.size() > 2)
        return nullptr;
    // toInt alone would also accept a sign, as in "+5", so each character has to be an ASCII
    // digit. "00" and "19" get past this loop and are turned away by the range test.
    for (QChar c : code)
        if (c < u'0' || c > u'9')
            return nullptr;
    const int number = code.toInt();
    return number >= 1 && number <= kCoefficientKindCount ? &kKinds[static_cast<std::size_t>(number - 1)] : nullptr;
}

}  // namespace bonus
