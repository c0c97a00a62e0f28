#include "support/ui/ScreenSupport.h"
#include "ui/common/InputAids.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// A screen with a checked field (refuses "x"), a plain field, a digits box and two buttons, the
// cancel button exempt from the check.
class Screen : public ::testing::Test {
protected:
    void SetUp() override {
        checked = new QLineEdit(&dialog);
        plain = new QLineEdit(&dialog);
        digits = new QLineEdit(&dialog);
        ok = new QPushButton(QStringLiteral("更新(&U)"), &dialog);
        cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ(&C)"), &dialog);
        checked->setGeometry(10, 10, 120, 24);
        plain->setGeometry(10, 40, 120, 24);
        digits->setGeometry(10, 70, 120, 24);
        ok->setGeometry(150, 10, 90, 30);
        cancel->setGeometry(150, 50, 90, 30);
        dialog.resize(260, 110);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okPressed; });
        QObject::connect(cancel, &QPushButton::clicked, [this] { ++cancelPressed; });

        ui::InputAids* aids = ui::InputAids::install(&dialog);
        aids->setCheck(checked, [this] {
            ++checks;
            return checked->text() != QLatin1String("x");
        });
        aids->setDigitsOnly(digits);
        ui::InputAids::setExempt(cancel);

        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &dialog; }, 2000));
        checked->setFocus();
        QCoreApplication::processEvents();
    }

    // A press through the window, as the pointer gives it.
    static void clickOn(QWidget* w) { clickThroughWindow(w); }

    QDialog dialog;
    QLineEdit* checked = nullptr;
    QLineEdit* plain = nullptr;
    QLineEdit* digits = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    int checks = 0;
    int okPressed = 0;
    int cancelPressed = 0;
};

}  // namespace

TEST_F(Screen, RefusedFieldKeepsTheFocusAndSwallowsThePress) {
    checked->setText(QStringLiteral("x"));
    const struct {
        const char* how;
        std::function<void()> leave;
    } ways[] = {
        {"Tab", [&] { QTest::keyClick(checked, Qt::Key_Tab); }},
        {"Enter", [&] { QTest::keyClick(checked, Qt::Key_Return); }},
        {"click on another field", [&] { clickOn(plain); }},
        {"click on a button", [&] { clickOn(ok); }},
        {"access key of a button", [&] {
             QTest::keyClick(&dialog, Qt::Key_U, Qt::AltModifier);
             QTest::qWait(250);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        const int before = checks;
        way.leave();
        EXPECT_EQ(checks, before + 1);
        EXPECT_EQ(QApplication::focusWidget(), checked);
        EXPECT_EQ(okPressed, 0);
    }
}

TEST_F(Screen, ExemptButtonPressesWithoutTheCheck) {
    checked->setText(QStringLiteral("x"));
    clickOn(cancel);
    EXPECT_EQ(cancelPressed, 1);
    EXPECT_EQ(checks, 0);
    checked->setFocus();
    QTest::keyClick(&dialog, Qt::Key_C, Qt::AltModifier);
    QTest::qWait(250);  // an access key presses the button a moment later
    EXPECT_EQ(cancelPressed, 2);
    EXPECT_EQ(checks, 0);
}

TEST_F(Screen, AcceptedFieldLetsTheFocusGoAndEnterMovesOn) {
    checked->setText(QStringLiteral("ok"));
    QTest::keyClick(checked, Qt::Key_Return);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(QApplication::focusWidget(), plain);
    QTest::keyClick(plain, Qt::Key_Enter);  // no check on the plain field, on to the next
    EXPECT_EQ(QApplication::focusWidget(), digits);
    checked->setFocus();
    clickOn(ok);
    EXPECT_EQ(okPressed, 1);
    EXPECT_EQ(checks, 2);
}

TEST_F(Screen, EnteringABoxSelectsItsText) {
    plain->setText(QStringLiteral("山田太郎"));
    clickOn(plain);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), plain);
    EXPECT_EQ(plain->selectedText(), QStringLiteral("山田太郎"));
}

// A screen that opens with the focus in a box selects its text, so that typing replaces it.
TEST(OpeningScreen, FirstBoxHasItsTextSelected) {
    QDialog dialog;
    auto* box = new QLineEdit(QStringLiteral("10,000"), &dialog);
    ui::InputAids::install(&dialog);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 2000));
    QCoreApplication::processEvents();
    EXPECT_EQ(box->selectedText(), QStringLiteral("10,000"));
}

// Typing is filtered; a paste arrives whole, for the box's check to refuse what the box cannot take.
TEST_F(Screen, DigitsBoxFiltersWhatIsTypedAndNothingElse) {
    digits->setFocus();
    QTest::keyClicks(digits, QStringLiteral("1a2-,. "));
    EXPECT_EQ(digits->text(), QStringLiteral("12"));
    QInputMethodEvent ime;  // typed with the input method on
    ime.setCommitString(QStringLiteral("３ａ4"));
    QCoreApplication::sendEvent(digits, &ime);
    EXPECT_EQ(digits->text(), QStringLiteral("1234"));
    for (const char* pasted : {"1.5万", "12a", "abc", "-1,234"}) {
        digits->selectAll();
        QApplication::clipboard()->setText(QString::fromUtf8(pasted));
        digits->paste();
        EXPECT_EQ(digits->text(), QString::fromUtf8(pasted));
    }
}

TEST_F(Screen, DigitsBoxKeepsTheProgramsText) {
    for (const char* text : {"1,234,567", "-5", "1,234.500", "0"}) {
        digits->setText(QString::fromUtf8(text));
        EXPECT_EQ(digits->text(), QString::fromUtf8(text));
    }
}

TEST_F(Screen, TypingLimitCountsTypedDigitsOnly) {
    ui::InputAids::of(&dialog)->setDigitsOnly(digits, {}, 5);
    digits->setText(QStringLiteral("12,345"));  // the formatted text of five digits
    EXPECT_EQ(digits->text(), QStringLiteral("12,345"));
    digits->setFocus();
    digits->setCursorPosition(6);
    QTest::keyClick(digits, Qt::Key_6);  // a sixth digit is refused
    EXPECT_EQ(digits->text(), QStringLiteral("12,345"));
    digits->selectAll();
    QTest::keyClick(digits, Qt::Key_9);  // typing over the selection
    EXPECT_EQ(digits->text(), QStringLiteral("9"));
    digits->clear();
    QTest::keyClicks(digits, QStringLiteral("1234567"));
    EXPECT_EQ(digits->text(), QStringLiteral("12345"));
    digits->clear();
    QInputMethodEvent ime;
    ime.setCommitString(QStringLiteral("１２３４５６"));
    QCoreApplication::sendEvent(digits, &ime);
    EXPECT_EQ(digits->text(), QStringLiteral("12345"));
    digits->selectAll();
    digits->insert(QStringLiteral("123,456"));  // a paste beyond the limit is not cut
    EXPECT_EQ(digits->text(), QStringLiteral("123,456"));
}

// The input method, asked whether the box takes it, hears no from number and date boxes, also
// after the box was made read-only or disabled and back (Qt's QLineEdit turns its own attribute on
// again then); what else it asks is answered as the box would.
TEST_F(Screen, NumberAndDateBoxesTakeNoInputMethod) {
    auto* date = new QLineEdit(QStringLiteral("2000/4/1"), &dialog);
    ui::InputAids::setInputMethodOff(date);
    digits->setText(QStringLiteral("12"));
    EXPECT_TRUE(takesInputMethod(plain));
    for (QLineEdit* box : {digits, date}) {
        SCOPED_TRACE(box->text().toStdString());
        EXPECT_FALSE(takesInputMethod(box));
        box->setReadOnly(true);
        box->setReadOnly(false);
        box->setEnabled(false);
        box->setEnabled(true);
        EXPECT_FALSE(takesInputMethod(box));
        QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImSurroundingText | Qt::ImMaximumTextLength);
        QCoreApplication::sendEvent(box, &query);
        EXPECT_FALSE(query.value(Qt::ImEnabled).toBool());
        EXPECT_EQ(query.value(Qt::ImSurroundingText).toString(), box->text());
        EXPECT_EQ(query.value(Qt::ImMaximumTextLength), box->inputMethodQuery(Qt::ImMaximumTextLength));
    }
}

// A composition still open when the pointer presses elsewhere is committed into the field first,
// once, and the check judges it: the input method commits it only on reset(), which the aids call
// after commit() left it open.
TEST_F(Screen, OpenCompositionIsCommittedBeforeTheCheck) {
    ComposingInputMethod ime;
    const struct {
        const char* composed;
        QWidget* pressed;
        QWidget* focused;  // afterwards
        const char* text;  // of the checked field afterwards
        int checks;
        int okPressed;
    } cases[] = {
        {"x", plain, checked, "x", 1, 0},
        {"x", ok, checked, "x", 1, 0},
        {"ok", ok, ok, "ok", 1, 1},
        {"ok", plain, plain, "ok", 1, 0},
        // A press in the field itself leaves the composition open and checks nothing.
        {"x", checked, checked, "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.composed) + " " + c.pressed->metaObject()->className());
        checked->clear();
        checked->setFocus();
        checks = okPressed = 0;
        ime.compose(QString::fromUtf8(c.composed));
        clickOn(c.pressed);
        EXPECT_EQ(checks, c.checks);
        EXPECT_EQ(QApplication::focusWidget(), c.focused);
        EXPECT_EQ(checked->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(okPressed, c.okPressed);
        plain->setFocus();  // ends a composition left open, as a change of focus does
    }
}

// A window opened over the screen (Qt's file dialog) keeps its own Enter: Enter in its box presses
// its default button instead of moving on to the next box.
TEST_F(Screen, WindowOverTheScreenKeepsItsOwnEnter) {
    QDialog over(&dialog);
    auto* name = new QLineEdit(&over);
    auto* next = new QLineEdit(&over);
    auto* save = new QPushButton(QStringLiteral("保存(&S)"), &over);
    save->setDefault(true);
    name->setGeometry(10, 10, 120, 24);
    next->setGeometry(10, 40, 120, 24);
    save->setGeometry(150, 10, 90, 30);
    int accepted = 0;
    QObject::connect(&over, &QDialog::accepted, [&accepted] { ++accepted; });
    QObject::connect(save, &QPushButton::clicked, &over, &QDialog::accept);
    over.show();
    over.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&over] { return QApplication::activeWindow() == &over; }, 2000));
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(accepted, 1);
    EXPECT_NE(QApplication::focusWidget(), next);
}
