/*
 * Checks the conversion of readings between kana forms, the test for single-byte text, and the
 * common form in which readings are compared.
 */
#include "core/Kana.h"

#include <gtest/gtest.h>

TEST(Kana, ConversionsAndSingleByteText) {
    // Text length can change: with format 8 the one character ヴ becomes two, and with format 4 ﾎﾟ
    // becomes one. Format 4 leaves wide Latin letters alone, while 8 narrows them.
    const struct {
        const char* in;
        int format;
        const char* out;
    } conversions[] = {
        {"ヴァイオリン", 8, "ｳﾞｧｲｵﾘﾝ"}, {"ﾎﾟｰﾙ", 4, "ポール"}, {"ﾎﾟｰﾙ", 36, "ぽーる"}, {"コーヒー", 36, "こーひー"},
        {"こーひー", 4, "コーヒー"},   {"ＡＢＣ", 4, "ＡＢＣ"}, {"ＡＢＣ", 8, "ABC"},      {"たろう", 99, "ﾀﾛｳ"},
    };
    for (const auto& c : conversions)
        EXPECT_EQ(core::convertReading(QString::fromUtf8(c.in), c.format), QString::fromUtf8(c.out)) << c.in << " " << c.format;

    // Empty text counts as single-byte.
    for (const char* single : {"", "ABC 123", "ﾔﾏﾀﾞ ﾀﾛｳ", "ｰﾞﾟ"})
        EXPECT_TRUE(core::IsSingleByteText(QString::fromUtf8(single))) << single;
    // One wide character is enough to refuse a text, even a space.
    for (const char* multi : {"ヤマダ", "ﾔﾏﾀﾞ　ﾀﾛｳ", "Ａ", "ー"})
        EXPECT_FALSE(core::IsSingleByteText(QString::fromUtf8(multi))) << multi;
}

TEST(Kana, ReadingsOfEveryFormCompareAlike) {
    // Kana of either width and kind, and spaces of either width, come out as one text.
    for (const char* reading : {"ﾔﾏﾀﾞ ﾀﾛｳ", "ﾔﾏﾀﾞ　ﾀﾛｳ", "やまだ　たろう", "やまだ たろう", "ヤマダ　タロウ", "ヤマダ タロウ"})
        EXPECT_EQ(core::comparableReading(QString::fromUtf8(reading)), QString::fromUtf8("ヤマダ　タロウ")) << reading;
    EXPECT_EQ(core::comparableReading(QString::fromUtf8("ﾀ  ﾅ")), QString::fromUtf8("タ　　ナ"));  // each space kept
}
