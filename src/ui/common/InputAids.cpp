#include "ui/common/InputAids.h"

#include "core/TextCheck.h"
#include "ui/common/TextFields.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QChildEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace ui {

namespace {

const char* const kAidsProperty = "haibunInputAids";
const char* const kExemptProperty = "haibunNoValidation";

const char* const kTypedProperty = "haibunTypedCharacters";
const char* const kTypedLimitProperty = "haibunTypedDigits";
const char* const kEnterMovesOnProperty = "haibunEnterMovesOn";

QChar narrowDigit(QChar c) {
    if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19)  // full-width digits
        return QChar(c.unicode() - 0xFF10 + '0');
    return c;
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Typing in a number box: digits and the box's own extra characters only.
bool typedAllowed(const QString& text, const QString& alsoAllowed) {
    for (QChar c : text) {
        c = narrowDigit(c);
        if (c.isPrint() && !isDigit(c) && !alsoAllowed.contains(c))
            return false;
    }
    return true;
}

// The text up to the digit after the first `count` ones, as typing it key by key would leave it.
QString firstDigits(const QString& text, int count) {
    for (int i = 0; i < text.size(); ++i)
        if (isDigit(narrowDigit(text.at(i))) && count-- <= 0)
            return text.left(i);
    return text;
}

// The digits that may still be typed into a box with a limit: typing replaces the selection.
int digitsLeftToType(const QLineEdit* box, int limit) {
    QString kept = box->text();
    if (box->hasSelectedText())
        kept.remove(box->selectionStart(), box->selectedText().size());
    return limit - digitCount(kept);
}

// Answers every query as the box would, but that it takes no input method.
class InputMethodOff : public QObject {
public:
    explicit InputMethodOff(QWidget* box) : QObject(box) { setObjectName(QStringLiteral("InputMethodOff")); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::InputMethodQuery)
            return false;
        auto* query = static_cast<QInputMethodQueryEvent*>(event);
        if (!(query->queries() & Qt::ImEnabled))
            return false;
        const auto* box = static_cast<QWidget*>(watched);
        for (int bit = 0; bit < 32; ++bit) {
            const auto q = static_cast<Qt::InputMethodQuery>(1u << bit);
            if (query->queries() & q)
                query->setValue(q, q == Qt::ImEnabled ? QVariant(false) : box->inputMethodQuery(q));
        }
        query->accept();
        return true;
    }
};

InputAids::InputMethodCalls& inputMethodCalls() {
    static InputAids::InputMethodCalls calls;
    return calls;
}

// The fields where Enter moves on; buttons, lists and multi-line boxes keep their own Enter unless
// they are marked.
bool entersMoveOn(const QWidget* w) {
    return w->property(kEnterMovesOnProperty).toBool() || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QCheckBox*>(w) ||
           qobject_cast<const QRadioButton*>(w);
}

bool isEnter(const QKeyEvent* key) {
    return isEnterKey(key) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// The widget a press on w would give the focus to, or the button it would press.
QWidget* pressTarget(QWidget* w, const QWidget* screen) {
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (qobject_cast<QAbstractButton*>(p) || ((p->focusPolicy() & Qt::ClickFocus) && p->isEnabled()))
            return p;
        if (p == screen)
            break;
    }
    return nullptr;
}

// A window opened over the screen (Qt's file dialog, a message, another screen) keeps its own keys.
bool watchedChild(const QObject* child) {
    return child->isWidgetType() && !static_cast<const QWidget*>(child)->isWindow();
}

}  // namespace

int digitCount(const QString& text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](QChar c) { return isDigit(narrowDigit(c)); }));
}

bool isEnterKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

InputAids* InputAids::install(QWidget* screen) {
    if (InputAids* existing = of(screen))
        return existing;
    return new InputAids(screen);
}

InputAids* InputAids::of(const QWidget* widget) {
    if (!widget)
        return nullptr;
    return qobject_cast<InputAids*>(widget->window()->property(kAidsProperty).value<QObject*>());
}

InputAids::InputAids(QWidget* screen) : QObject(screen), screen_(screen) {
    screen->setProperty(kAidsProperty, QVariant::fromValue<QObject*>(this));
    watch(screen);
    watchWindow();
}

void InputAids::watch(QObject* object) {
    object->installEventFilter(this);
    for (QObject* child : object->children())
        if (watchedChild(child))
            watch(child);
}

// Presses are taken at the window, before the widget under the pointer takes the focus.
void InputAids::watchWindow() {
    QWindow* window = screen_->windowHandle();
    if (!window || window == window_)
        return;
    if (window_)
        window_->removeEventFilter(this);
    window_ = window;
    window->installEventFilter(this);
}

void InputAids::setCheck(QWidget* field, Check check) {
    if (!field)
        return;
    if (!checks_.contains(field))
        connect(field, &QObject::destroyed, this, [this](QObject* o) { checks_.remove(o); });
    checks_[field] = std::move(check);
}

void InputAids::setExempt(QWidget* widget, bool exempt) {
    if (widget)
        widget->setProperty(kExemptProperty, exempt);
}

void InputAids::setEnterMovesOn(QWidget* widget) {
    if (widget)
        widget->setProperty(kEnterMovesOnProperty, true);
}

void InputAids::setInputMethodOff(QWidget* box) {
    if (!box || box->findChild<InputMethodOff*>(QStringLiteral("InputMethodOff"), Qt::FindDirectChildrenOnly))
        return;
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->installEventFilter(new InputMethodOff(box));
}

void InputAids::setInputMethodCalls(InputMethodCalls calls) { inputMethodCalls() = std::move(calls); }

void InputAids::setDigitsOnly(QLineEdit* box, const QString& alsoAllowed, int maxTyped) {
    if (!box)
        return;
    setInputMethodOff(box);
    box->setProperty(kTypedProperty, alsoAllowed);
    box->setProperty(kTypedLimitProperty, maxTyped);
    box->setInputMethodHints(box->inputMethodHints() | Qt::ImhPreferNumbers);
}

QWidget* InputAids::fieldOf(QWidget* widget) const {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (checks_.contains(w))
            return w;
        if (w == screen_)
            break;
    }
    return nullptr;
}

bool InputAids::runCheck(QWidget* field) {
    const auto it = checks_.constFind(field);
    if (it == checks_.constEnd() || !*it)
        return true;
    checking_ = true;
    const Check check = *it;  // the check may change the table
    const bool ok = check();
    checking_ = false;
    if (!ok && field->isVisible() && field->isEnabled()) {
        field->setFocus(Qt::OtherFocusReason);
        // The refused text is selected, so that the next typing replaces it.
        SelectAllText(qobject_cast<QLineEdit*>(field));
    }
    return ok;
}

// The input method puts the composition into the box when the focus moves, after the check: the
// check would judge the text without it. The box gets the commit as from the input method, never
// a copy of ours.
void InputAids::commitComposition(QWidget* field) {
    const auto open = [this, field] { return composing_ && (composing_ == field || field->isAncestorOf(composing_)); };
    if (!open())
        return;
    const InputMethodCalls& calls = inputMethodCalls();
    calls.commit ? calls.commit() : QGuiApplication::inputMethod()->commit();
    if (open())
        calls.reset ? calls.reset() : QGuiApplication::inputMethod()->reset();
}

// Leaving the focused field for target (a field, a button or nothing): the field's check decides.
bool InputAids::leaveAllowed(QWidget* target) {
    QWidget* field = fieldOf(QApplication::focusWidget());
    if (!field || (target && (target == field || field->isAncestorOf(target))))
        return true;
    for (QWidget* w = target; w && w != screen_; w = w->parentWidget())
        if (w->property(kExemptProperty).toBool())
            return true;
    commitComposition(field);
    return runCheck(field);
}

bool InputAids::checkFocusedField() { return leaveAllowed(nullptr); }

void InputAids::keepEnterAndSelection(std::initializer_list<QLineEdit*> selectingBoxes) {
    enterMovesOn_ = false;
    selectOnEntry_ = false;
    for (QLineEdit* box : selectingBoxes)
        selectingBoxes_ << box;
}

void InputAids::moveToNextField(QWidget* from) {
    // A Tab takes the same road as the user's Tab, focus proxies and skipped widgets included.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    movingOn_ = true;
    QCoreApplication::sendEvent(from, &tab);
    movingOn_ = false;
}

bool InputAids::handleKey(QWidget* widget, QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (movingOn_ || widget != QApplication::focusWidget())
        return false;
    const QVariant typed = widget->property(kTypedProperty);
    if (typed.isValid() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (!typedAllowed(key->text(), typed.toString()))
            return true;
        const int limit = widget->property(kTypedLimitProperty).toInt();
        auto* box = qobject_cast<QLineEdit*>(widget);
        const int digits = digitCount(key->text());
        if (box && limit > 0 && digits > 0 && digits > digitsLeftToType(box, limit))
            return true;
    }
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    const bool enter = enterMovesOn_ && isEnter(key) && entersMoveOn(widget);
    if (!tab && !enter)
        return false;
    if (!checkFocusedField())
        return true;
    if (enter) {
        moveToNextField(widget);
        return true;
    }
    return false;
}

bool InputAids::handleWindowPress(QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    QWidget* under = screen_->childAt(mouse->position().toPoint());
    QWidget* target = pressTarget(under ? under : screen_, screen_);
    if (!target)
        return false;
    return !leaveAllowed(target);
}

bool InputAids::eventFilter(QObject* watched, QEvent* event) {
    if (checking_)
        return false;
    if (watched == window_) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            return handleWindowPress(event);
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    switch (event->type()) {
    case QEvent::ChildAdded: {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (watchedChild(child))
            watch(child);
        break;
    }
    case QEvent::Show:
    case QEvent::WinIdChange:
        if (widget == screen_)
            watchWindow();
        break;
    case QEvent::FocusIn: {
        // Entering the box, not the window coming back to it or a context menu closing over it.
        // The first box of a screen that opens is entered too.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        auto* box = qobject_cast<QLineEdit*>(widget);
        const bool cameBack = (reason == Qt::ActiveWindowFocusReason && lastFocused_ == widget) ||
                              reason == Qt::PopupFocusReason;
        lastFocused_ = widget;
        if (box && !cameBack) {
            // After the press that brought the focus has placed the cursor; without the aid, the
            // box's own selection on a Tab is undone too.
            const bool select = selectOnEntry_ || selectingBoxes_.contains(box);
            QTimer::singleShot(0, box, [box, select] {
                if (!box->hasFocus())
                    return;
                if (select)
                    ui::SelectAllText(box);
                else
                    box->deselect();
            });
        }
        auto* multiLine = qobject_cast<QPlainTextEdit*>(widget);
        if (multiLine && !cameBack && selectOnEntry_) {
            QTimer::singleShot(0, multiLine, [multiLine] {
                if (multiLine->hasFocus())
                    multiLine->selectAll();
            });
        }
        break;
    }
    case QEvent::KeyPress:
        return handleKey(widget, event);
    case QEvent::InputMethod: {
        const QVariant typed = widget->property(kTypedProperty);
        auto* ime = static_cast<QInputMethodEvent*>(event);
        if (!ime->preeditString().isEmpty())
            composing_ = widget;
        else if (composing_ == widget)
            composing_ = nullptr;
        if (typed.isValid()) {
            QString kept;
            for (QChar c : ime->commitString())
                if (typedAllowed(QString(c), typed.toString()))
                    kept.append(narrowDigit(c));
            const int limit = widget->property(kTypedLimitProperty).toInt();
            if (auto* box = qobject_cast<QLineEdit*>(widget); box && limit > 0)
                kept = firstDigits(kept, digitsLeftToType(box, limit));
            if (kept != ime->commitString())
                ime->setCommitString(kept, ime->replacementStart(), ime->replacementLength());
        }
        break;
    }
    case QEvent::Shortcut:
        // A button pressed by its access key.
        if (qobject_cast<QAbstractButton*>(widget))
            return !leaveAllowed(widget);
        break;
    default:
        break;
    }
    return false;
}

}  // namespace ui
