/*
 * Stands in for the user and for the windows that would wait for one, so that screen tests run
 * unattended. ScriptedMessages, OpenedScreens and ComposingInputMethod install callbacks that
 * capture the object itself and take them out again in their destructors. The destructors put in
 * empty callbacks, not the previous ones, so two objects of one class must not be nested. The
 * helpers that take a control's name look it up through child(), which throws when it is missing.
 */
#include "support/ui/ScreenSupport.h"

#include "ui/common/Help.h"
#include "ui/common/InputAids.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Opener.h"
#include "ui/common/Shell.h"
#include "ui/common/Variables.h"
#include "ui/reports/ReportWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <algorithm>

namespace testing_support {

ScriptedMessages::ScriptedMessages() {
    ui::MessageBox::setHandler([this](const core::Message& m) {
        messages_.push_back(m);
        // A plain notice takes nothing from the script: with a single No queued, an Ok message
        // returns Ok and the next question still gets the No.
        if (m.buttons == core::MsgButtons::Ok)
            return core::MsgResult::Ok;
        if (answers_.empty())
            return m.buttons == core::MsgButtons::YesNo ? core::MsgResult::Yes : core::MsgResult::Ok;
        const core::MsgResult r = answers_.front();
        answers_.pop_front();
        return r;
    });
}

ScriptedMessages::~ScriptedMessages() { ui::MessageBox::setHandler({}); }

QStringList ScriptedMessages::texts() const {
    QStringList list;
    for (const core::Message& m : messages_)
        list << m.text;
    return list;
}

const core::Message& ScriptedMessages::last() const {
    if (messages_.empty())
        throw std::runtime_error("no message was shown");
    // The reference holds only until the next message or clear(), as either can move or destroy
    // the elements.
    return messages_.back();
}

OpenedScreens::OpenedScreens(int result) : result_(result) {
    ui::Opener::setHook([this](QDialog& screen) {
        names_ << screen.objectName();
        if (onOpen)
            onOpen(screen);
        // Read after onOpen has run, so a setResult() made in there already counts for this very
        // screen.
        return result_;
    });
}

OpenedScreens::~OpenedScreens() { ui::Opener::setHook({}); }

void showActive(QWidget* screen) {
    screen->show();
    screen->activateWindow();
    if (!QTest::qWaitFor([screen] { return QApplication::activeWindow() == screen; }, 2000))
        throw std::runtime_error("the screen did not become active");
}

::testing::AssertionResult holdsText(const QWidget* control, const QString& text) {
    int room = 0;
    if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
        // As QLineEdit lays out its text: the style's contents rectangle, the text margins and its
        // own margin of two pixels on either side.
        QStyleOptionFrame option;
        option.initFrom(box);
        option.rect = box->contentsRect();
        option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
        // Contents 100 pixels wide without text margins leave 96: a text of 96 pixels still fits,
        // one of 97 does not.
        room = contents.marginsRemoved(box->textMargins()).width() - 2 * 2;
    } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
        // An unset indent is negative and must not add room, so it counts as 0: 100 pixels with
        // margin 2 and indent -1 leave 96.
        room = label->contentsRect().width() - 2 * label->margin() - std::max(label->indent(), 0);
    } else {
        return ::testing::AssertionFailure() << "not a label or a line edit";
    }
    const int needed = QFontMetrics(control->font()).horizontalAdvance(text);
    if (needed <= room)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << control->objectName().toStdString() << " gives " << room << " pixels, \""
                                         << text.toStdString() << "\" takes " << needed;
}

::testing::AssertionResult holdsText(QWidget* screen, const QString& name, const QString& text) {
    return holdsText(child<QWidget>(screen, name), text);
}

void click(QWidget* screen, const QString& buttonName) {
    auto* button = child<QAbstractButton>(screen, buttonName);
    // A radio button takes clicks only on its mark and caption, so the centre of a wide one can
    // miss both; 8 pixels from the left edge hits the mark.
    const QPoint at = button->inherits("QRadioButton") ? QPoint(8, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

void clickRow(QWidget* screen, const QString& listName, int row) {
    auto* list = child<QListWidget>(screen, listName);
    // Item rectangles are in viewport coordinates, hence the click on the viewport. For row -1 a
    // viewport of 200 by 100 is clicked at (100, 97), which is free only while the rows do not
    // fill the list.
    const QPoint at = row >= 0 ? list->visualItemRect(list->item(row)).center()
                               : QPoint(list->viewport()->width() / 2, list->viewport()->height() - 3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

void clickThroughWindow(QWidget* widget) {
    QWidget* window = widget->window();
    // The widget must be on a shown screen, as the window handle is null until the native window
    // exists.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, widget->rect().center()));
    QCoreApplication::processEvents();
}

bool takesInputMethod(QWidget* box) {
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(box, &query);
    // A box that leaves the query unanswered yields an invalid value, which reads as false.
    return query.value(Qt::ImEnabled).toBool();
}

ComposingInputMethod::ComposingInputMethod() {
    ui::InputAids::setInputMethodCalls({[this] { ++commitCalls_; }, [this] { commitTo(QApplication::focusObject()); }});
    // The old box is served before box_ moves on, so the text lands where it was composed and not
    // in the field gaining the focus. The connection has no context object, so the destructor must
    // cut it or the lambda would outlive this object.
    focusChanges_ = QObject::connect(qApp, &QGuiApplication::focusObjectChanged, [this](QObject* now) {
        commitTo(box_);
        box_ = now;
    });
}

ComposingInputMethod::~ComposingInputMethod() {
    QObject::disconnect(focusChanges_);
    ui::InputAids::setInputMethodCalls({});
}

void ComposingInputMethod::compose(const QString& preedit) {
    // Taken afresh, because the box may have had the focus before this object began to follow
    // focus changes.
    box_ = QApplication::focusObject();
    preedit_ = preedit;
    QInputMethodEvent event(preedit, {});
    QCoreApplication::sendEvent(box_, &event);
}

void ComposingInputMethod::commitTo(QObject* box) {
    if (!box || preedit_.isEmpty())
        return;
    QInputMethodEvent event;
    event.setCommitString(preedit_);
    // Cleared before the event is sent: the commit may itself move the focus and lead back here,
    // and the text would then go in twice.
    preedit_.clear();
    QCoreApplication::sendEvent(box, &event);
}

void resetScreenState() {
    ui::InputAids::setInputMethodCalls({});
    ui::MessageBox::setHandler({});
    ui::Opener::setHook({});
    ui::setHelpViewer(nullptr);
    ui::ReportWindow::setShowHandler({});
    ui::registerMainWindow(nullptr);
    ui::clearStatusPanels();
    ui::resetVariables();
}

}  // namespace testing_support
