#pragma once

// What the screen tests share: scripted messages, the screens a screen opened, and a user's clicks.

#include "support/TestSupport.h"
#include "core/Message.h"

#include <QDialog>
#include <QMetaObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

class QWidget;

namespace testing_support {

// Records every message and answers questions from a script (Yes when the script is empty).
class ScriptedMessages {
public:
    ScriptedMessages();
    ~ScriptedMessages();
    void answer(core::MsgResult result) { answers_.push_back(result); }
    const std::vector<core::Message>& messages() const { return messages_; }
    QStringList texts() const;
    const core::Message& last() const;
    void clear() { messages_.clear(); }

private:
    std::deque<core::MsgResult> answers_;
    std::vector<core::Message> messages_;
};

// Records the screens opened through the opener instead of running them; each is answered with
// `result`, after `onOpen` has had its look at it.
class OpenedScreens {
public:
    explicit OpenedScreens(int result = QDialog::Rejected);
    ~OpenedScreens();
    const QStringList& names() const { return names_; }
    std::function<void(QDialog&)> onOpen;
    void setResult(int result) { result_ = result; }

private:
    int result_;
    QStringList names_;
};

// A control of a screen, found by name; a missing one fails the test.
template <class Widget>
Widget* child(QWidget* screen, const QString& name) {
    Widget* w = screen->template findChild<Widget*>(name);
    if (!w)
        throw std::runtime_error(("no control " + name).toStdString());
    return w;
}
// Shows a screen and waits until it is the active window, so that the focus and the leaving of a
// field behave as for the user.
void showActive(QWidget* screen);
// A click on a button; an option takes it on its mark or caption, not beside them.
void click(QWidget* screen, const QString& buttonName);
// A click on a row of a list, or on the list below its rows with row -1.
void clickRow(QWidget* screen, const QString& listName, int row);
// A click in the middle of a widget as the pointer gives it: through its window, whose filters see
// the press before the widget takes the focus.
void clickThroughWindow(QWidget* widget);

// Whether a box takes the input method, as the input method asks it (Qt::ImEnabled).
bool takesInputMethod(QWidget* box);

// An input method that commits as fcitx5 does: the open composition goes into its box on a change
// of focus or on reset(), not on commit(). Installed for the input aids while it lives.
class ComposingInputMethod {
public:
    ComposingInputMethod();
    ~ComposingInputMethod();
    // The composition, as the input method shows it in the focused box.
    void compose(const QString& preedit);
    int commitCalls() const { return commitCalls_; }

private:
    void commitTo(QObject* box);

    QPointer<QObject> box_;
    QString preedit_;
    int commitCalls_ = 0;
    QMetaObject::Connection focusChanges_;
};

// Whether a label or a line edit shows `text` whole, measured in the control's font against the
// room it gives its text (a line edit's inside its frame and margins).
::testing::AssertionResult holdsText(const QWidget* control, const QString& text);
// The same for a control of a screen, found by name.
::testing::AssertionResult holdsText(QWidget* screen, const QString& name, const QString& text);

// The screens' process-wide state back to a fresh start: run, personnel and shell variables,
// status panels, message box, opener, help viewer, preview window and main window.
void resetScreenState();

}  // namespace testing_support
