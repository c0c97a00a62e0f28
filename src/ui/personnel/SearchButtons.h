#pragma once

#include "ui/common/Variables.h"

#include <functional>
#include <initializer_list>

class QWidget;

namespace personnel {

// A button of the personnel menus that opens a search for its purpose, 1455 twips wide, placed in
// twips. `built` says whether its search screen exists; until it does the button stays disabled.
struct SearchButton {
    const char* name;
    const char* caption;
    int left;
    int top;
    int height;
    ui::SearchPurpose purpose;
    bool built;
};

// Places the buttons on the menu; a press sets its purpose (PersonnelVariables::chooseSearch)
// and then opens the search.
void addSearchButtons(QWidget* menu, std::initializer_list<SearchButton> buttons,
                      const std::function<void(ui::SearchPurpose)>& openSearch);

}  // namespace personnel
