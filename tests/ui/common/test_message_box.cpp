#include "support/ui/ScreenSupport.h"
#include "ui/common/MessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The width of the box the program shows for a message, closed as soon as it is up.
int shownWidth(const core::Message& message) {
    int width = 0;
    QTimer::singleShot(0, [&width] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            width = box->width();
            box->accept();
        }
    });
    ui::MessageBox::show(message);
    return width;
}

// A window manager draws the title in a font of its own, bold and often larger, beside the icon
// and the buttons of the title bar: a box with a short text is still that wide, whatever its icon
// and buttons.
TEST(MessageBoxes, AreWideEnoughForTheirTitles) {
    const core::Message messages[] = {
        {QStringLiteral("配分区分を指定してください。"), QStringLiteral("対象者　⇔　配分基準の対応"), core::MsgIcon::Critical},
        {QStringLiteral("『総額配分』を指定します。"), QStringLiteral("算定方式指定の確認"), core::MsgIcon::Information},
        {QStringLiteral("よろしいですか。"), QStringLiteral("基礎額・係数の入力状況チェックの確認"), core::MsgIcon::Question,
         core::MsgButtons::YesNo},
        {QStringLiteral("OK"), QStringLiteral("処理終了の確認"), core::MsgIcon::None},
    };
    for (const core::Message& message : messages) {
        SCOPED_TRACE(message.title.toStdString());
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        const int title = QFontMetrics(titleFont).horizontalAdvance(message.title);
        EXPECT_GE(shownWidth(message), title + 100);
    }
}

}  // namespace
