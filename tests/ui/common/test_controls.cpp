#include "support/ui/ScreenSupport.h"

#include "ui/common/Controls.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A caption's access key fires its button whether the screen writes the letter full-width or not.
TEST(Controls, AccessKeysOfFullAndHalfWidthLetters) {
    const struct {
        const char* caption;
        Qt::Key key;  // Qt::Key_unknown: no access key
    } cases[] = {
        {"閉じる(&Ｃ)", Qt::Key_C}, {"キャンセル(&C)", Qt::Key_C}, {"次へ(&ｆ)", Qt::Key_F}, {"配分計算(&K)", Qt::Key_K},
        {"一覧表(&３)", Qt::Key_3}, {"　Excel　に　データを送る", Qt::Key_unknown}, {"A&&B", Qt::Key_unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        QDialog screen;
        QPushButton* button = ui::addButton(&screen, QStringLiteral("Command1"), QString::fromUtf8(c.caption), 0, 0, 1500, 500);
        EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));  // shown as written
        if (c.key == Qt::Key_unknown) {
            EXPECT_TRUE(button->shortcut().isEmpty());
            continue;
        }
        int pressed = 0;
        QObject::connect(button, &QPushButton::clicked, [&pressed] { ++pressed; });
        screen.show();
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        QTest::keyClick(&screen, c.key, Qt::AltModifier);
        // A button pressed by its access key clicks itself a moment later, as it does for the user.
        EXPECT_TRUE(QTest::qWaitFor([&pressed] { return pressed > 0; }, 2000));
        EXPECT_EQ(pressed, 1);
    }
}

}  // namespace
