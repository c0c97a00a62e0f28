/*
 * Checks what is offered when a category, a basis and a calculation method are chosen: the options
 * that stored flags show and preselect, the lists in code order, the flags of one basis and its
 * employee count. The cascade test works on values alone; the PickerData tests write rows through
 * the fixture and read them back. Stored flags have three states and plain flags two, and several
 * tests turn on that difference.
 */
#include "AllocationFixture.h"
#include "bonus/settings/AllocationSettings.h"


#include <gtest/gtest.h>

namespace {

using bonus::MethodFlags;

MethodFlags flagsOf(const char* tf) { return {tf[0] == 'T', tf[1] == 'T', tf[2] == 'T', tf[3] == 'T'}; }

// "TFN…": True, False, Null.
bonus::StoredMethodFlags storedOf(const char* tfn) {
    // The text needs at least kCalcMethodCount characters, and a letter other than T or N counts
    // as False.
    bonus::StoredMethodFlags flags{};
    for (int m = 0; m < bonus::kCalcMethodCount; ++m)
        flags[m] = tfn[m] == 'T' ? bonus::MethodFlag::True : tfn[m] == 'N' ? bonus::MethodFlag::Null : bonus::MethodFlag::False;
    return flags;
}

TEST(MethodOptionCascade, SixteenFlagCombinations) {
    // flags (個人別計算, 総額配分, 金一封, 特別加算金) → options shown, option selected (-1 none).
    struct Case {
        const char* flags;
        const char* shown;
        int selected;
    };
    // Only the first two methods are preselected, the first one winning: TTFF selects 0 and FTTT
    // selects 1. FFTT still shows its two options but selects none (-1).
    const Case cases[] = {
        {"TTTT", "TTTT", 0}, {"TTTF", "TTTF", 0}, {"TTFT", "TTFT", 0}, {"TFTT", "TFTT", 0},
        {"TTFF", "TTFF", 0}, {"TFTF", "TFTF", 0}, {"TFFT", "TFFT", 0}, {"TFFF", "TFFF", 0},
        {"FTTT", "FTTT", 1}, {"FTTF", "FTTF", 1}, {"FTFT", "FTFT", 1}, {"FTFF", "FTFF", 1},
        {"FFTT", "FFTT", -1}, {"FFTF", "FFTF", -1}, {"FFFT", "FFFT", -1},
        {"FFFF", "TTTT", 0},  // a basis without any method offers all four
        // A Null flag matches no combination: all four offered, whatever the others say.
        {"NTFF", "TTTT", 0}, {"TFFN", "TTTT", 0}, {"NNNN", "TTTT", 0},
    };
    for (const Case& c : cases) {
        const bonus::MethodOptions options = bonus::MethodOptionCascade(storedOf(c.flags));
        EXPECT_EQ(options.shown, flagsOf(c.shown)) << c.flags;
        EXPECT_EQ(options.selected, c.selected) << c.flags;
    }
}

using PickerData = AllocationFixture;

QStringList names(const std::vector<db::CodeName>& rows) {
    QStringList list;
    for (const db::CodeName& r : rows)
        list << r.code + QLatin1Char(':') + r.name;
    return list;
}

// As text "10" would come before "2"; sorting by number gives 2, 10. The rows added with false
// (category 3, basis 3 of category 2) are hidden and stay off the lists.
TEST_F(PickerData, ListsOfferShownRowsByTheNumberOfTheirCode) {
    category("10", "冬季");
    category("2", "夏季");
    category("3", "決算", false);
    basis("2", "10", "管理職");
    basis("2", "2", "一般職");
    basis("2", "3", "嘱託", "TTTT", false);
    basis("10", "1", "全員");

    EXPECT_EQ(names(bonus::allocationCategories(*cn)), (QStringList{"2:夏季", "10:冬季"}));
    EXPECT_EQ(names(bonus::allocationBases(*cn, "2")), (QStringList{"2:一般職", "10:管理職"}));
    EXPECT_EQ(names(bonus::allocationBases(*cn, "3")), QStringList{});
}

TEST_F(PickerData, MethodFlagsStandAtPositionsFiveToEight) {
    basis("1", "1", "一般職", "FTFT");
    basis("1", "2", "非表示", "TTTT", false);
    EXPECT_EQ(bonus::basisMethodFlags(*cn, "1", "1"), flagsOf("FTFT"));
    EXPECT_THROW(bonus::basisMethodFlags(*cn, "1", "2"), db::DbError);  // not offered
    // A Null flag is kept apart from False as stored, and is no method the basis uses.
    basis("1", "3", "未設定あり", "TTFF");
    cn->exec("UPDATE S配分基準 SET 個人別計算 = NULL WHERE Code = '3'");
    EXPECT_EQ(bonus::storedMethodFlags(*cn, "1", "3"), storedOf("NTFF"));
    EXPECT_EQ(bonus::basisMethodFlags(*cn, "1", "3"), flagsOf("FTFF"));
}

TEST_F(PickerData, EmployeesOfABasisAreCountedOnTheBaseDate) {
    const QDate base(2024, 6, 30);
    assigned("000001", "1", "1", base);
    assigned("000002", "1", "1", base);
    assigned("000003", "1", "2", base);
    // The same employee on another date: counting rows without looking at the date would give 3
    // below instead of 2. A category without rows counts 0 and is no error.
    assigned("000001", "1", "1", QDate(2023, 12, 10));
    EXPECT_EQ(bonus::basisEmployeeCount(*cn, base, "1", "1"), 2);
    EXPECT_EQ(bonus::basisEmployeeCount(*cn, base, "1", "2"), 1);
    EXPECT_EQ(bonus::basisEmployeeCount(*cn, base, "2", "1"), 0);
}

}  // namespace
