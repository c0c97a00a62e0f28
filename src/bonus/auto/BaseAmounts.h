#pragma once

namespace bonus {

class AutoInputWork;

// kisogaku_A1 and kisogaku_B1 (method "1") or kisogaku_A2 and kisogaku_B2 (method "2"): base amount
// A (処理区分 "1"), then base amount B ("2"), each by its own settings for the run's method.
// With exactly one S基礎額設定 row of 設定方法 "3", every run row gets the sum of the listed
// basic-pay and allowance items (S基礎額基本給, S基礎額手当, at most five each, in their stored
// order) of the employee at the latest 基準日 of the employee's C新賃金体系基本給 rows on or before
// the run's base date, an item counting when it has exactly one row on that date; "○" when one of
// the two sums is not 0, "×" otherwise, and 0 with "×" for an employee without such a date. Then,
// with exactly one row of 設定方法 "2", every run row gets its 一律金額 instead ("×" for 0); a missing
// 一律金額 is marked "×" and every run row keeps the amount it had, whatever the wage items gave. Sets the base amount's entry of ItemProducedFlags when
// the uniform amount applies, or when an employee with a wage date is looked up while the first
// item of either list is set. The wage tables are read once for both base amounts. An item or
// amount that cannot be read stops the run (AutoInputWork::check and fail).
void kisogaku(AutoInputWork& work);

}  // namespace bonus
