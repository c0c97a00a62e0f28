/*
 * Checks how text is measured in bytes of the Japanese code page and how control characters are
 * refused. The first test covers the byte count alone, the second the control-character rule
 * alone, and the third runs the common field check, which joins that rule with the ones on quotes,
 * length and unencodable characters. The last two build their text from UTF-16 views with an
 * explicit size, because some inputs hold U+0000.
 */
#include "core/TextCheck.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace core;
using namespace std::literals;

TEST(ShiftJisByteLength, CountsInTheJapaneseCodePage) {
    // ASCII and half-width kana take one byte, kanji and full-width forms two: A山ｱ is 1 + 2 + 1 =
    // 4. The wave dash and the minus sign at the end must count as two bytes as well, not as
    // unencodable.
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
    // A character outside the code page fails however large the limit, since it has no byte count
    // to compare.
    EXPECT_FALSE(core::fitsShiftJisBytes(QString::fromUtf8("😀"), 100));
}

// A control character passes the byte count (the code page holds it) but would be stored inside
// the value; only a multi-line box keeps its line breaks.
TEST(ControlCharacters, RefusedInEveryTextButTheLineBreaksOfAMultiLineBox) {
    struct Case {
        std::u16string_view text;
        LineBreaks lineBreaks;
        const char* named;  // nullptr: passes
    };
    // The sv suffix keeps the length of the literal, so the first text stays three characters; a
    // bare pointer would end it at the U+0000. Where CR LF is refused, the message names the first
    // character met, U+000D.
    const Case cases[] = {
        {u"a\0b"sv, LineBreaks::Refused, "U+0000"},
        {u"a\0b"sv, LineBreaks::Allowed, "U+0000"},
        {u"山田\t太郎"sv, LineBreaks::Allowed, "U+0009"},
        {u"a\nb"sv, LineBreaks::Refused, "U+000A"},
        {u"a\r\nb"sv, LineBreaks::Refused, "U+000D"},
        {u"a\r\nb\nc"sv, LineBreaks::Allowed, nullptr},
        {u"\x1b[0m"sv, LineBreaks::Allowed, "U+001B"},
        {u"a\x7f"sv, LineBreaks::Refused, "U+007F"},
        {u"a\x85"sv, LineBreaks::Allowed, "U+0085"},
        {u"山田　太郎 ～"sv, LineBreaks::Refused, nullptr},
        {u""sv, LineBreaks::Refused, nullptr},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text.data(), static_cast<qsizetype>(c.text.size()));
        // Percent encoding makes the control characters visible in a failure message.
        SCOPED_TRACE(text.toUtf8().toPercentEncoding().toStdString());
        EXPECT_EQ(holdsControlCharacter(text, c.lineBreaks), c.named != nullptr);
        const auto refusal = controlCharacterRefusal(text, c.lineBreaks, QStringLiteral("･･･コメント"));
        ASSERT_EQ(refusal.has_value(), c.named != nullptr);
        if (refusal) {
            EXPECT_EQ(refusal->text, QStringLiteral("項目中に 制御文字(%1) を含むことはできません。 ･･･コメント")
                                         .arg(QString::fromUtf8(c.named)));
            EXPECT_EQ(refusal->title, QStringLiteral("入力のエラー"));
            EXPECT_EQ(refusal->icon, MsgIcon::Critical);
        }
    }
}

// The common check refuses them after the quotes and before the length and the characters the
// code page cannot hold.
TEST(ControlCharacters, TheCommonCheckRefusesThemInItsOrder) {
    // Inputs that break two rules show the order: the last has 11 kanji, 22 bytes against the
    // limit of 20, yet the message names the tab.
    const std::pair<std::u16string_view, const char*> cases[] = {
        {u"山田\0太郎"sv, "項目中に 制御文字(U+0000) を含むことはできません。 ･･･氏名"},
        {u"\0"sv, "項目中に 制御文字(U+0000) を含むことはできません。 ･･･氏名"},
        {u"a\nb"sv, "項目中に 制御文字(U+000A) を含むことはできません。 ･･･氏名"},
        {u"O'Neil\t"sv, "項目中に ' を含むことはできません。 ･･･氏名"},
        {u"𠮷\t"sv, "項目中に 制御文字(U+0009) を含むことはできません。 ･･･氏名"},
        {u"山田山田山田山田山田山\t"sv, "項目中に 制御文字(U+0009) を含むことはできません。 ･･･氏名"},
    };
    for (const auto& [text, message] : cases) {
        const QString t = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
        const auto refusal = textFieldRefusal(t, 20, true, QStringLiteral("･･･氏名"));
        ASSERT_TRUE(refusal.has_value()) << t.toUtf8().toPercentEncoding().toStdString();
        EXPECT_EQ(refusal->text, QString::fromUtf8(message));
    }
}
