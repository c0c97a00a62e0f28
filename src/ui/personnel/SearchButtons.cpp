/*
 * Turns a list of button descriptions into menu buttons that record their purpose and then open
 * the search.
 */
#include "ui/personnel/SearchButtons.h"

#include "ui/common/Controls.h"

#include <QPushButton>

namespace personnel {

void addSearchButtons(QWidget* menu, std::initializer_list<SearchButton> buttons,
                      const std::function<void(ui::SearchPurpose)>& openSearch) {
    for (const SearchButton& b : buttons) {
        QPushButton* button = ui::addWrappingButton(menu, QString::fromUtf8(b.name), QString::fromUtf8(b.caption),
                                                    b.left, b.top, 1455, b.height);
        const ui::SearchPurpose purpose = b.purpose;
        // The purpose and the callback are copied into the slot, because the button outlives the
        // list and the reference passed in.
        QObject::connect(button, &QPushButton::clicked, menu, [purpose, openSearch] {
            // The purpose is set first, so that the opened search finds it in personnelVars().
            ui::personnelVars().chooseSearch(purpose);
            openSearch(purpose);
        });
        button->setEnabled(b.built);
    }
}

}  // namespace personnel
