/*
 * Checks that loading the rounding setting of a date creates its row when none exists, and that
 * storing goes to the row whose id a load returned. Each test therefore loads first, stores with
 * that id and loads again to see the effect.
 */
#include "AllocationFixture.h"
#include "bonus/settings/RoundingSetting.h"


#include <gtest/gtest.h>

namespace {

using RoundingRows = AllocationFixture;

TEST_F(RoundingRows, MissingRowIsCreatedOnceAndDatesKeepTheirOwn) {
    const QDate summer(2024, 6, 30), winter(2024, 12, 10);
    const bonus::RoundingSetting first = bonus::loadRoundingSetting(*cn, summer);
    EXPECT_EQ(first.unit, "0");
    EXPECT_EQ(first.mode, "0");
    EXPECT_EQ(bonus::loadRoundingSetting(*cn, summer).id, first.id);
    EXPECT_EQ(count("Tanka_hasuu"), 1);

    bonus::storeRoundingSetting(*cn, {first.id, "3", "2"});
    const bonus::RoundingSetting other = bonus::loadRoundingSetting(*cn, winter);
    // The store above went by the id of the summer row, so the first load for winter still starts
    // with "0" and "0".
    EXPECT_EQ(other.unit + other.mode, "00");
    const bonus::RoundingSetting again = bonus::loadRoundingSetting(*cn, summer);
    EXPECT_EQ(again.unit + again.mode, "32");
}

TEST_F(RoundingRows, EmptyCodeLeavesItsColumn) {
    const bonus::RoundingSetting row = bonus::loadRoundingSetting(*cn, QDate(2024, 6, 30));
    bonus::storeRoundingSetting(*cn, {row.id, "4", "1"});
    // The null unit is skipped and only the mode is written, so "41" becomes "42".
    bonus::storeRoundingSetting(*cn, {row.id, QString(), "2"});
    const bonus::RoundingSetting after = bonus::loadRoundingSetting(*cn, QDate(2024, 6, 30));
    EXPECT_EQ(after.unit + after.mode, "42");
}

}  // namespace
