/*
 * Tests the check of a single field's text and the selecting of a box's whole content. The check
 * is called directly, without a screen, with a text, a byte limit, a flag that allows an empty
 * text and the label that ends the message. A ScriptedMessages object alive during the call
 * records the message boxes, so the tests can compare them.
 */
#include "support/ui/ScreenSupport.h"
#include "ui/common/TextFields.h"
#include "core/TextCheck.h"

#include "support/TestSupport.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace core;
using namespace ui;


TEST(CheckTextField, PassingTexts) {
    testing_support::ScriptedMessages messages;
    EXPECT_TRUE(ui::CheckTextField(QString(), 20, true, QStringLiteral("･･･住所1")));
    // Length is counted as two bytes for a kanji and one for a half-width kana, whose voicing mark
    // is a character of its own. Ten kanji here and twenty kana below both make exactly 20 and
    // still pass.
    EXPECT_TRUE(ui::CheckTextField(QString::fromUtf8("山田山田山田山田山田"), 20, false, QStringLiteral("･･･氏名")));
    EXPECT_TRUE(ui::CheckTextField(QString::fromUtf8("ﾔﾏﾀﾞﾀﾛｳﾔﾏﾀﾞﾀﾛｳﾔﾏﾀﾞﾀﾛ"), 20, false, QStringLiteral("･･･フリガナ")));
    EXPECT_TRUE(messages.messages().empty());
}

// Each refusal: one critical message titled 入力のエラー, in the order the tests are made.
TEST(CheckTextField, RefusalsAndTheirMessages) {
    struct Case {
        const char* text;
        int maxBytes;
        const char* message;
    };
    const Case cases[] = {
        {"", 20, "未入力は許されません。 ･･･氏名"},
        {"山\"田'", 20, "項目中に \" を含むことはできません。 ･･･氏名"},  // the quote is tested first
        {"O'Neil", 20, "項目中に ' を含むことはできません。 ･･･氏名"},
        {"山田山田山田山田山田山", 20, "項目の長さ(22)が制限(20)を越えています。 ･･･氏名"},
        {"ﾔﾏﾀﾞﾀﾛｳﾔﾏﾀﾞﾀﾛｳﾔﾏﾀﾞﾀﾛｳ", 20, "項目の長さ(21)が制限(20)を越えています。 ･･･氏名"},
        {"ab山", 3, "項目の長さ(4)が制限(3)を越えています。 ･･･氏名"},
        {"𠮷田'", 20, "項目中に ' を含むことはできません。 ･･･氏名"},
        {"𠮷田", 20, "項目中に 𠮷 を含むことはできません。 ･･･氏名"},
        {"田中😀😀😀😀😀😀😀😀😀", 20, "項目中に 😀 を含むことはできません。 ･･･氏名"},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so that one message means one refusal.
        testing_support::ScriptedMessages messages;
        EXPECT_FALSE(ui::CheckTextField(QString::fromUtf8(c.text), c.maxBytes, false, QStringLiteral("･･･氏名")))
            << c.text;
        ASSERT_EQ(messages.messages().size(), 1u) << c.text;
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.last().title, QStringLiteral("入力のエラー"));
        EXPECT_EQ(messages.last().icon, core::MsgIcon::Critical);
        EXPECT_EQ(messages.last().buttons, core::MsgButtons::Ok);
    }
}

TEST(SelectAllText, SelectsTheWholeText) {
    QLineEdit box(QString::fromUtf8("山田 太郎"));
    box.setCursorPosition(2);
    ui::SelectAllText(&box);
    EXPECT_EQ(box.selectionStart(), 0);
    EXPECT_EQ(box.selectedText(), box.text());
    // A null box has to be tolerated and must not crash.
    SelectAllText(nullptr);
}
