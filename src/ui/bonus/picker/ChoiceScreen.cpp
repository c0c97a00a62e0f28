#include "ui/bonus/picker/ChoiceScreen.h"

#include "ui/common/Controls.h"
#include "ui/common/Help.h"
#include "ui/common/InputAids.h"
#include "ui/common/Placement.h"

#include <QDialog>
#include <QPushButton>

namespace bonus {

ChoiceButtons finishChoiceScreen(QDialog* screen, int helpContext) {
    QPushButton* next =
        ui::addButton(screen, QStringLiteral("Command1"), QStringLiteral("次へ(&F)"), 5880, 3240, 1575, 495);
    QPushButton* close =
        ui::addButton(screen, QStringLiteral("Command2"), QStringLiteral("閉じる(&Ｃ)"), 5880, 3840, 1575, 495);
    QPushButton* help = ui::makeHelpButton(screen, QString::fromUtf8(ui::kHelpBonus), helpContext,
                                               QStringLiteral("Command3"));
    help->move(ui::twipsToPixels(6900), ui::twipsToPixels(60));
    for (QPushButton* button : {next, close, help})
        button->setFocusPolicy(Qt::ClickFocus);
    ui::InputAids::install(screen);
    ui::InputAids::setExempt(close);
    ui::installPlacement(screen, ui::Placement::Menu);
    return {next, close};
}

}  // namespace bonus
