#pragma once

namespace bonus {

class AutoInputWork;
struct CoefficientKind;

// The coefficient procedures of one kind, for base amount A and B together (keisuu_nenreiA and
// keisuu_nenreiB, …): the kind acts when it stands in KA and exactly one S係数設定 row sets it to
// automatic input (入力区分Code "2") for base amount A under the run's method, or likewise for B.
// Then every run row is looked up, each table being read once:
// - by key (the roster kinds and the free items 自由1–5 of 履歴書テーブル): the employee's value,
//   read as a whole number, finds the first row of that key in ascending key order of the kind's
//   table for the run's category and basis; its 係数値 is written into the kind's run column with
//   "○"; no row gives "×" and the run row keeps its coefficient. A code whose value is empty or
//   Null is "×" without a lookup.
// - by grade (評価, kind "04"): the run row's own 評価 (Null: the empty text) is compared exactly
//   with the 評価 of every S係数評価 row of the category and basis, in the order of 評価Code as a
//   number; the last match gives 係数値 and "○", no match "×".
// The run stops for an employee without a value row, an empty number, a value, key or 評価Code that
// is no whole number, and a matching row whose coefficient is no number, the first of them in the
// order of the procedures and of the run rows. Kinds entered by hand do nothing.
void keisuu(AutoInputWork& work, const CoefficientKind& kind);

// keisuu_shikyuu (method "1"): with exactly one S支給係数設定 row of 設定方法 "3", 支給係数 by grade
// from S支給係数評価あり as above; then with exactly one row of "2" its 一律係数 for every employee
// ("×" for 0; a missing one is marked "×" and every run row keeps the coefficient it had, whatever
// the grades gave). Either sets entry 17 of
// ItemProducedFlags.
void keisuu_shikyuu(AutoInputWork& work);

}  // namespace bonus
