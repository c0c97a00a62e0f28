/*
 * Checks and reads date boxes, reporting bad input in a message box over the given screen.
 * checkDateBox only judges a box, whereas settleDateBox delivers the date a command goes on with.
 */
#include "ui/personnel/DateBoxes.h"

#include "core/Dates.h"
#include "ui/common/MessageBox.h"

#include <QLineEdit>

namespace personnel {

namespace {

QString inputErrorTitle() { return QStringLiteral("入力エラー"); }

}  // namespace

void showBadDate(QWidget* screen) {
    ui::MessageBox::critical(QStringLiteral("日付の入力が正しくありません。"), inputErrorTitle(), screen);
}

bool checkDateBox(QLineEdit* box, bool required, QWidget* screen) {
    if (box->text().isEmpty()) {
        if (!required)
            return true;
        ui::MessageBox::critical(QStringLiteral("未入力は許されません。"), inputErrorTitle(), screen);
        return false;
    }
    // The rewriting comes before the test, so its result stays in the box even when the date is
    // refused.
    box->setText(core::rewriteAsSlashDate(box->text()));
    if (!core::isDate(box->text())) {
        showBadDate(screen);
        return false;
    }
    return true;
}

std::optional<QDate> settleDateBox(QLineEdit* box, QWidget* screen) {
    // Blanks alone count as empty here; checkDateBox treats them as text to be tested.
    if (box->text().trimmed().isEmpty())
        box->setText(core::slashDate(QDate::currentDate()));
    const QDate date = core::parseDate(box->text());
    if (!date.isValid()) {
        showBadDate(screen);
        // A disabled box cannot take the focus.
        if (box->isEnabled())
            box->setFocus();
        return std::nullopt;
    }
    return date;
}

}  // namespace personnel
