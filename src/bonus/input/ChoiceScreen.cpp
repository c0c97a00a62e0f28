/*
 * Finishes a choice dialog by adding the next, close and help buttons at fixed positions,
 * installing the input aids and the menu placement, and handing next and close back to the caller.
 */
#include "bonus/input/ChoiceScreen.h"

#include "common/Controls.h"
#include "common/Help.h"
#include "common/InputAids.h"
#include "common/Placement.h"

#include <QDialog>
#include <QPushButton>

namespace bonus {

ChoiceButtons finishChoiceScreen(QDialog* screen, int helpContext) {
    QPushButton* next =
        common::addButton(screen, QStringLiteral("Command1"), QStringLiteral("次へ(&F)"), 5880, 3240, 1575, 495);
    QPushButton* close =
        common::addButton(screen, QStringLiteral("Command2"), QStringLiteral("閉じる(&Ｃ)"), 5880, 3840, 1575, 495);
    QPushButton* help = common::makeHelpButton(screen, QString::fromUtf8(common::kHelpBonus), helpContext,
                                               QStringLiteral("Command3"));
    help->move(common::twipsToPixels(6900), common::twipsToPixels(60));
    // ClickFocus leaves the three buttons out of the Tab order, while a mouse click still moves
    // the focus to them.
    for (QPushButton* button : {next, close, help})
        button->setFocusPolicy(Qt::ClickFocus);
    common::InputAids::install(screen);
    common::InputAids::setExempt(close);
    common::installPlacement(screen, common::Placement::Menu);
    return {next, close};
}

}  // namespace bonus
