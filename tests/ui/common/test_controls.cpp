#include "support/ui/ScreenSupport.h"

#include "core/ProgramFace.h"
#include "ui/common/Controls.h"

#include <QDialog>
#include <QGlyphRun>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <memory>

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

// The columns from the first to the last dark pixel of the image's top rows; {-1, -1} when blank.
std::pair<int, int> inkColumns(const QImage& image, int rows) {
    std::pair<int, int> ink{-1, -1};
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < rows && y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 160) {
                if (ink.first < 0)
                    ink.first = x;
                ink.second = x;
            }
    return ink;
}

// A frame's title is drawn whole in the program's style, also when its first glyph stands off its
// pen position as a full-width bracket or parenthesis does (their ends were cut off).
TEST(Controls, FrameTitlesAreDrawnWhole) {
    const std::unique_ptr<QStyle> style(ui::newProgramStyle());
    for (const char* title : {"自由項目の名称（使わない項目は「未設定」）", "【計算】", "（単位）", "単位", "バックアップ先"}) {
        SCOPED_TRACE(title);
        QGroupBox frame(QString::fromUtf8(title));
        frame.setStyle(style.get());
        frame.resize(500, 80);
        const int rows = frame.fontMetrics().height();
        const std::pair<int, int> drawn = inkColumns(frame.grab().toImage(), rows);

        QImage alone(500, rows + 10, QImage::Format_RGB32);
        alone.fill(Qt::white);
        {
            QPainter painter(&alone);
            painter.setFont(frame.font());
            painter.setPen(Qt::black);
            painter.drawText(QPoint(20, frame.fontMetrics().ascent()), frame.title());
        }
        const std::pair<int, int> whole = inkColumns(alone, rows + 10);
        ASSERT_GE(whole.first, 0);
        ASSERT_GE(drawn.first, 0);
        EXPECT_GE(drawn.second - drawn.first, whole.second - whole.first - 1);  // one column of anti-aliasing
    }
}

// The hints that mix digits, a full-width tilde and kana are drawn in the program's one face, none
// of their characters in a fallback face (where the point of "0.001" looked like a comma).
TEST(Controls, EveryTextIsDrawnInTheProgramsFace) {
    for (const char* text : {"0.001～999.999を入力してください", "係数は 0.000～999.999 を入力してください",
                             "0.000～999.999を入力してください。", "入力例： 2000/4/1", "ｷｬﾝｾﾙ(&C)", "対象者　⇔　配分基準の対応"}) {
        SCOPED_TRACE(text);
        QDialog screen;
        QLabel* label = ui::addLabel(&screen, QStringLiteral("Label1"), QString::fromUtf8(text), 0, 0, 4000, 300);
        QTextLayout layout(label->text(), label->font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        ASSERT_FALSE(runs.isEmpty());
        for (const QGlyphRun& run : runs)
            EXPECT_EQ(run.rawFont().familyName(), core::programFace());
    }
}

}  // namespace
