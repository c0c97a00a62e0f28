/*
 * Runs the shared text check, shows its refusal in a message box, and selects the text of a box
 * from its start.
 */
#include "ui/common/TextFields.h"

#include "core/TextCheck.h"
#include "ui/common/MessageBox.h"

#include <QLineEdit>

namespace ui {

bool CheckTextField(const QString& text, int maxBytes, bool emptyAllowed, const QString& itemSuffix,
                    QWidget* parent) {
    const std::optional<core::Message> refusal = core::textFieldRefusal(text, maxBytes, emptyAllowed, itemSuffix);
    if (refusal)
        MessageBox::show(*refusal, parent);
    return !refusal;
}

void SelectAllText(QLineEdit* box) {
    // A null box is ignored.
    if (box)
        box->setSelection(0, static_cast<int>(box->text().size()));
}

}  // namespace ui
