#pragma once

namespace bonus {

class AutoInputWork;
struct CoefficientKind;

// The coefficient procedures of one kind, for base amount A and B together (keisuu_nenreiA and
// keisuu_nenreiB, …): the kind acts when it stands in KA and exactly one S係数設定 row sets it to
// automatic input (入力区分Code "2") for base amount A under the run's method, or likewise for B.
// Then every run row is looked up in the kind's coefficient table (the rows of the run's category
// and basis, read once): the employee's value, read as a whole number, finds the first row of that
// key in ascending key order, whose 係数値 is written into the kind's run column with "○"; no row
// gives "×" and the run row keeps its coefficient. A code kind whose value is empty is "×" without
// a lookup. Throws for an employee without a value row, an empty number, a value or key that is no
// whole number, and a matching row whose coefficient is no number. Kinds entered by hand do nothing.
void keisuu(AutoInputWork& work, const CoefficientKind& kind);

}  // namespace bonus
