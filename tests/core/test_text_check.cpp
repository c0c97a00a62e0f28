#include "core/TextCheck.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace core;

TEST(ShiftJisByteLength, CountsInTheJapaneseCodePage) {
    const std::pair<const char*, int> cases[] = {
        {"", 0},         {"abc 123", 7},     {"ｱｲｳｴｵﾞ", 6},  {"山田太郎", 8},  {"ヤマダ　タロウ", 14},
        {"A山ｱ", 4},     {"①髙", 4},         {"～", 2},       {"〜", 2},         {"−", 2},
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(core::shiftJisByteLength(QString::fromUtf8(text)), bytes) << text;
    EXPECT_FALSE(core::shiftJisByteLength(QString::fromUtf8("𠮷野")).has_value());
    EXPECT_FALSE(core::shiftJisByteLength(QString::fromUtf8("a😀")).has_value());

    EXPECT_TRUE(core::fitsShiftJisBytes(QString::fromUtf8("山田太郎"), 8));
    EXPECT_FALSE(core::fitsShiftJisBytes(QString::fromUtf8("山田太郎"), 7));
    EXPECT_FALSE(core::fitsShiftJisBytes(QString::fromUtf8("😀"), 100));
}
