/*
 * Applies a ScreenSetup to a finished dialog, creating any help button before the input aids are
 * installed.
 */
#include "ui/common/ScreenSetup.h"

#include "ui/common/Help.h"
#include "ui/common/InputAids.h"

#include <QDialog>
#include <QPushButton>

namespace ui {

QPushButton* setUpScreen(QDialog* screen, const ScreenSetup& setup, std::initializer_list<QWidget*> exempt) {
    screen->setObjectName(setup.objectName);
    screen->setWindowTitle(setup.caption);
    // Qt hides a visible window when its flags change, so setup belongs before the screen is
    // shown.
    screen->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QPushButton* help = nullptr;
    // With an empty family the help context, position and name go unused.
    if (!setup.helpFamily.isEmpty()) {
        help = makeHelpButton(screen, setup.helpFamily, setup.helpContext, setup.helpName);
        help->move(twipsToPixels(setup.helpAtTwips.x()), twipsToPixels(setup.helpAtTwips.y()));
    }
    InputAids::install(screen);
    for (QWidget* widget : exempt)
        InputAids::setExempt(widget);
    installPlacement(screen, setup.placement);
    return help;
}

}  // namespace ui
