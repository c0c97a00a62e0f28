#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace ui {

// The common check of a text field (core::textFieldRefusal), its refusal shown. True when the
// text passes.
bool CheckTextField(const QString& text, int maxBytes, bool emptyAllowed, const QString& itemSuffix,
                    QWidget* parent = nullptr);

// Selects the whole text of the box, as entering a box does.
void SelectAllText(QLineEdit* box);

}  // namespace ui
