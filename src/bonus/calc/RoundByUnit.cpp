#include "bonus/calc/RoundByUnit.h"

#include "core/Numbers.h"

namespace bonus {

namespace {

// Per unit code: the unit and what each mode adds before the truncation, written as the constants
// themselves (9.999, not 10 - 0.001, whose double differs).
struct UnitCase {
    double unit;
    double added[3];  // 四捨五入, 切り上げ, 切り捨て
};
constexpr UnitCase kUnits[] = {
    {1, {0.5, 0.999, 0}},
    {10, {5, 9.999, 0}},
    {100, {50, 99.999, 0}},
    {1000, {500, 999.999, 0}},
    {10000, {5000, 9999.999, 0}},
};

int codeIndex(const QString& code, int count) {
    if (code.size() != 1 || code[0] < u'0' || code[0] >= QChar(u'0' + count))
        return -1;
    return code[0].unicode() - u'0';
}

}  // namespace

bool isRoundingCase(const QString& unit, const QString& mode) {
    return codeIndex(unit, static_cast<int>(std::size(kUnits))) >= 0 && codeIndex(mode, 3) >= 0;
}

std::optional<double> RoundByUnit(double x, const QString& unit, const QString& mode) {
    const int u = codeIndex(unit, static_cast<int>(std::size(kUnits)));
    const int m = codeIndex(mode, 3);
    if (u < 0 || m < 0)
        return std::nullopt;
    const UnitCase& c = kUnits[u];
    if (u == 0)  // 1 yen: no division or multiplication
        return core::Fix(x + c.added[m]);
    return core::Fix((x + c.added[m]) / c.unit) * c.unit;
}

}  // namespace bonus
