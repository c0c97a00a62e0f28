#include "ui/common/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace ui {

namespace {
MessageBox::Handler& handler() {
    static MessageBox::Handler h;
    return h;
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
    // A short text makes a narrow box, whose title the window manager would cut ("算定方式…の確認"):
    // the box is kept wide enough for its title and the title bar's buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(box.fontMetrics().horizontalAdvance(title) + 120, 0, QSizePolicy::Minimum,
                                      QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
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
