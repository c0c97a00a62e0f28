#pragma once

class QDialog;
class QPushButton;
class QString;

namespace bonus {

// The buttons of the choice screens of a run (the pickers and the item choice): "次へ(&F)" above
// "閉じる(&Ｃ)" at the bottom right and the help button of the context at the top right, none in
// the tab order, so that Enter walks through the lists and options only; the close button passes
// without field checks. Sets the screen up (ui::setUpScreen) with its name and caption, placed and
// sized as the menus. The screen connects both buttons.
struct ChoiceButtons {
    QPushButton* next;
    QPushButton* close;
};
ChoiceButtons finishChoiceScreen(QDialog* screen, const QString& objectName, const QString& caption, int helpContext);

}  // namespace bonus
