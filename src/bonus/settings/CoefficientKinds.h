#pragma once

#include <QString>
#include <array>

// The eighteen coefficient kinds (設定名称 "01" to "18") and where each one lives: the column of the
// run tables, of the decided tables and of the automatic-input marks, its coefficient table and key,
// and the personnel value it is looked up by. Every statement that names one of these columns or
// tables takes the name from here, never from text.
namespace bonus {

// Where the automatic input finds the value a kind is looked up by.
enum class KindSource {
    Snapshot,    // a column of the run roster IdoChuusyutsuMax3 (as the snapshot holds it)
    FreeItem,    // 自由N of the employee's 履歴書テーブル row
    Evaluation,  // the run row's own 評価, looked up in S係数評価
    HandEntry,   // entered by hand only (出勤, 入力1 to 入力3)
};

// How the key of a coefficient table reads: a whole number (age, years of service) or a code.
enum class KeyType { Number, Code };

struct CoefficientKind {
    int number;              // 1 to 18
    const char* item;        // 年齢, 勤続年数, …, 自由1, …, 入力3
    const char* runColumn;   // 年齢係数: S実行個人別計算 and S実行総額配分 (position 6 + number)
    const char* table;       // S係数年齢2; nullptr where the kind has no coefficient table of this layout
    const char* keyColumn;   // 年齢: the key of the table and the roster's (or 履歴書テーブル's) column
    KeyType keyType;
    KindSource source;

    QString code() const;    // "01" … "18"
    QString run() const;     // runColumn as text
    // The column of a decided table for base amount A or B: 年齢係数Ａ, 年齢係数Ｂ.
    QString decided(bool baseAmountB) const;
    // The mark column of S実行自動入力判定 (kinds 1 to 15; the run column's name).
    bool hasMark() const { return number <= 15; }
};

inline constexpr int kCoefficientKindCount = 18;

// In kind order: element i is kind i + 1.
const std::array<CoefficientKind, kCoefficientKindCount>& coefficientKinds();
// The kind of a number from 1 to 18; throws core::Error for any other.
const CoefficientKind& coefficientKind(int number);
// The kind of a code "01" to "18" (also "1" to "18"); nullptr for any other text.
const CoefficientKind* coefficientKindOfCode(const QString& code);

}  // namespace bonus
