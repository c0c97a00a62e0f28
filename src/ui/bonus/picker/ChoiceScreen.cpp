/*
 * Gives the choice screens one common set of buttons and one common setup, and hands the next and
 * close buttons back unconnected.
 */
#include "ui/bonus/picker/ChoiceScreen.h"

#include "ui/common/Controls.h"
#include "ui/common/Help.h"
#include "ui/common/ScreenSetup.h"

#include <QDialog>
#include <QPushButton>

namespace bonus {

ChoiceButtons finishChoiceScreen(QDialog* screen, const QString& objectName, const QString& caption, int helpContext) {
    QPushButton* next =
        ui::addButton(screen, QStringLiteral("Command1"), QStringLiteral("次へ(&F)"), 5880, 3240, 1575, 495);
    QPushButton* close =
        ui::addButton(screen, QStringLiteral("Command2"), QStringLiteral("閉じる(&Ｃ)"), 5880, 3840, 1575, 495);
    ui::ScreenSetup setup{objectName, caption, ui::Placement::Menu, QString::fromUtf8(ui::kHelpBonus), helpContext};
    setup.helpName = QStringLiteral("Command3");
    // The help button exists only after this call, so the focus policy of all three is set below
    // it; ClickFocus keeps them out of the tab order.
    QPushButton* help = ui::setUpScreen(screen, setup, {close});
    for (QPushButton* button : {next, close, help})
        button->setFocusPolicy(Qt::ClickFocus);
    return {next, close};
}

}  // namespace bonus
