/*
 * Checks the rounding of an amount to a unit given by a code, in three modes: half up, up and cut
 * off. The first test runs each amount through all three modes, mostly at values where they part;
 * the second feeds codes outside the sets and expects no value instead of an exception or a
 * default.
 */
#include "bonus/calc/RoundByUnit.h"

#include <gtest/gtest.h>

namespace {

// Unit code n stands for 10 to the power n, so "2" rounds to hundreds.
TEST(RoundByUnit, EveryUnitAndModeOnItsEdges) {
    struct Case {
        double x;
        const char* unit;
        double halfUp, up, down;
    };
    // The margin of 0.001 for rounding up is absolute and does not grow with the unit: 1000.0009
    // stays at 1000 even for thousands. The results match adding the unit less 0.001 and then
    // truncating, so -2.7 + 0.999 = -1.701 gives -1.
    const Case cases[] = {
        {12345.5, "2", 12300, 12400, 12300},
        {12350, "2", 12400, 12400, 12300},
        {12300, "2", 12300, 12300, 12300},  // a multiple stays
        {1234.5, "0", 1235, 1235, 1234},
        {10000.0004, "0", 10000, 10000, 10000},  // less than 0.001 over is not raised
        {10000.0015, "0", 10000, 10001, 10000},
        {1230.002, "0", 1230, 1231, 1230},
        {14.9, "1", 10, 20, 10},
        {15, "1", 20, 20, 10},
        {1230.0005, "1", 1230, 1230, 1230},
        {1230.002, "1", 1230, 1240, 1230},
        {1235, "1", 1240, 1240, 1230},  // exactly half goes up
        {1500, "3", 2000, 2000, 1000},
        {1000.0009, "3", 1000, 1000, 1000},
        {105000, "4", 110000, 110000, 100000},
        {104999.99, "4", 100000, 110000, 100000},
        {0, "0", 0, 0, 0},
        {0, "4", 0, 0, 0},
        // Truncation is toward zero, not the floor.
        {-2.7, "0", -2, -1, -2},
        {-15, "1", -10, 0, -10},
        // The double just below a whole number (100000 / 11 * 11).
        {99999.99999999999, "0", 100000, 100000, 99999},
        {99999.99999999999, "1", 100000, 100000, 99990},
    };
    for (const Case& c : cases) {
        const QString unit = QString::fromLatin1(c.unit);
        // The result is an optional, and an empty one is unequal to any number, so a rejected code
        // would fail here too.
        EXPECT_EQ(bonus::RoundByUnit(c.x, unit, "0"), c.halfUp) << c.x << " unit " << c.unit;
        EXPECT_EQ(bonus::RoundByUnit(c.x, unit, "1"), c.up) << c.x << " unit " << c.unit;
        EXPECT_EQ(bonus::RoundByUnit(c.x, unit, "2"), c.down) << c.x << " unit " << c.unit;
    }
}

TEST(RoundByUnit, CodesOutsideTheSetsGiveNoValue) {
    // A code must match exactly. "00" and the full-width digit are refused although they could be
    // read as numbers.
    const std::pair<const char*, const char*> codes[] = {{"5", "0"}, {"0", "3"}, {"", "0"}, {"0", ""},
                                                         {"00", "0"}, {"１", "0"}, {"a", "1"}};
    for (const auto& [unit, mode] : codes) {
        EXPECT_EQ(bonus::RoundByUnit(100.4, QString::fromUtf8(unit), QString::fromUtf8(mode)), std::nullopt)
            << unit << "/" << mode;
        EXPECT_FALSE(bonus::isRoundingCase(QString::fromUtf8(unit), QString::fromUtf8(mode)));
    }
    EXPECT_TRUE(bonus::isRoundingCase("4", "2"));
}

}  // namespace
