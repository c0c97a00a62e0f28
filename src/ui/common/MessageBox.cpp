#include "ui/common/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace ui {

namespace {
MessageBox::Handler& handler() {
    static MessageBox::Handler h;
    return h;
}
// A short text makes a narrow box, whose title the window manager cuts ("対象者 ⇔ … 基準の対応"): it
// draws the title in a face and size of its own, often bold and larger than the program's, beside
// the window's icon and its buttons. Added last, since setting the icon or the buttons lays the box
// out anew.
void keepWideEnoughForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    constexpr int kTitleBarButtons = 120;  // the icon and three buttons of a title bar
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarButtons;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

}  // namespace

void MessageBox::setHandler(Handler h) { handler() = std::move(h); }

core::MsgResult MessageBox::show(const core::Message& message, QWidget* parent) {
    if (handler())
        return handler()(message);

    QMessageBox box(parent ? parent : QApplication::activeWindow());
    const QString title = message.title.isEmpty() ? core::applicationTitle() : message.title;
    box.setWindowTitle(title);
    box.setText(message.text);
    switch (message.icon) {
    case core::MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case core::MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case core::MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case core::MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case core::MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    }
    switch (message.buttons) {
    case core::MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case core::MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(message.defaultNo ? QMessageBox::No : QMessageBox::Yes);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
        box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
        break;
    case core::MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
        break;
    }
    keepWideEnoughForTitle(box);
    // A message is shown with the normal pointer even during long work.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    switch (answer) {
    case QMessageBox::Yes: return core::MsgResult::Yes;
    case QMessageBox::No: return core::MsgResult::No;
    case QMessageBox::Cancel: return core::MsgResult::Cancel;
    default: return core::MsgResult::Ok;
    }
}

core::MsgResult MessageBox::show(const QString& text, core::MsgButtons buttons, core::MsgIcon icon, const QString& title,
                           QWidget* parent) {
    return show(core::Message{text, title, icon, buttons, false}, parent);
}

void MessageBox::critical(const QString& text, const QString& title, QWidget* parent) {
    show(text, core::MsgButtons::Ok, core::MsgIcon::Critical, title, parent);
}

void MessageBox::information(const QString& text, const QString& title, QWidget* parent) {
    show(text, core::MsgButtons::Ok, core::MsgIcon::Information, title, parent);
}

void MessageBox::exclamation(const QString& text, const QString& title, QWidget* parent) {
    show(text, core::MsgButtons::Ok, core::MsgIcon::Exclamation, title, parent);
}

void MessageBox::plain(const QString& text, const QString& title, QWidget* parent) {
    show(text, core::MsgButtons::Ok, core::MsgIcon::None, title, parent);
}

bool MessageBox::question(const QString& text, const QString& title, QWidget* parent, core::MsgIcon icon) {
    return show(text, core::MsgButtons::YesNo, icon, title, parent) == core::MsgResult::Yes;
}

}  // namespace ui
