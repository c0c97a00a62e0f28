#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <initializer_list>

class QEvent;
class QLineEdit;
class QWidget;
class QWindow;

namespace ui {

// A key press of Return or of the keypad's Enter.
bool isEnterKey(const QEvent* event);

// The digits of a text, full-width ones among them.
int digitCount(const QString& text);

// The input aids of one screen, in one event filter: Enter moves to the next field, entering a text
// box selects its whole text, digits-only boxes take digits only when typed (a paste goes in as it
// is, for the box's check to judge), and the check of a field runs when the focus is about to leave
// it for another field or a button of the screen is pressed. A refused check keeps the focus in the
// field and swallows the key or the press.
// Widgets marked exempt (cancel, close and help buttons) are reached without the check. A
// composition of the input method still open in the field is committed into it before the check.
class InputAids : public QObject {
    Q_OBJECT

public:
    // True when the field's content is accepted; a check that refuses shows its own message.
    using Check = std::function<bool()>;

    // The aids of a screen, installed on it and on every child it has or gets.
    static InputAids* install(QWidget* screen);
    // The aids of the screen a widget belongs to, nullptr when it has none.
    static InputAids* of(const QWidget* widget);

    void setCheck(QWidget* field, Check check);
    // Marks a widget (and what it holds) as reached without the check; may be called before install.
    static void setExempt(QWidget* widget, bool exempt = true);
    // The box takes no input method: it answers the input method's question with no (Qt asks the
    // box and does not look at Qt::WA_InputMethodEnabled). For boxes of digits, amounts,
    // coefficients and dates (setDigitsOnly does it too); may be called before install.
    static void setInputMethodOff(QWidget* box);
    // Digits 0-9 typed only; full-width digits are taken as digits. alsoAllowed adds characters
    // ("."). maxTyped > 0 refuses a typed digit beyond that many in the box. Neither filter touches
    // what arrives otherwise: a paste or a drop goes in whole and unchanged, so that the box's check
    // refuses what the box cannot take instead of a silently different value; the program's own
    // text stays as it is set ("1,234,567").
    void setDigitsOnly(QLineEdit* box, const QString& alsoAllowed = {}, int maxTyped = 0);

    // For the screens where Enter moves nothing and entering a box selects nothing: both aids off,
    // but the boxes named still select their text on entry. The digit filters and the checks stay.
    void keepEnterAndSelection(std::initializer_list<QLineEdit*> selectingBoxes = {});
    // Enter moves on from a widget that keeps its own Enter otherwise (a multi-line box).
    static void setEnterMovesOn(QWidget* widget);

    // Runs the check of the field that has the focus, as leaving it would.
    bool checkFocusedField();

    // How an open composition is committed before a check: Qt's QInputMethod::commit(), then
    // reset() when the composition is still open (fcitx5 commits only on reset() or a change of
    // focus). Tests put in a stand-in; an empty call is Qt's again.
    struct InputMethodCalls {
        std::function<void()> commit;
        std::function<void()> reset;
    };
    static void setInputMethodCalls(InputMethodCalls calls);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit InputAids(QWidget* screen);
    void watch(QObject* object);
    void watchWindow();
    QWidget* fieldOf(QWidget* widget) const;
    bool leaveAllowed(QWidget* target);
    bool runCheck(QWidget* field);
    void commitComposition(QWidget* field);
    bool handleKey(QWidget* widget, QEvent* event);
    bool handleWindowPress(QEvent* event);
    void moveToNextField(QWidget* from);

    QWidget* screen_;
    QPointer<QWindow> window_;
    QPointer<QWidget> lastFocused_;
    QPointer<QWidget> composing_;  // the widget with an open composition
    QHash<QObject*, Check> checks_;
    bool checking_ = false;
    bool enterMovesOn_ = true;
    bool selectOnEntry_ = true;
    QList<QPointer<QLineEdit>> selectingBoxes_;
    bool movingOn_ = false;
};

}  // namespace ui
