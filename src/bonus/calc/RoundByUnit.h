#pragma once

#include <QString>
#include <optional>

namespace bonus {

// An employee's amount brought to the run's unit by its rounding mode (the codes of Tanka_hasuu):
// unit "0" 1円, "1" 10円, "2" 100円, "3" 1000円, "4" 10000円; mode "0" 四捨五入 adds half the unit,
// "1" 切り上げ adds the unit less 0.001 (so an excess below 0.001 yen is dropped), "2" 切り捨て adds
// nothing; the sum is divided by the unit, truncated toward zero and multiplied by it again, all in
// double precision. nullopt when either code is none of these.
std::optional<double> RoundByUnit(double x, const QString& unit, const QString& mode);

// True when the pair of codes is one that RoundByUnit applies.
bool isRoundingCase(const QString& unit, const QString& mode);

}  // namespace bonus
