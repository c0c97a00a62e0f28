#pragma once

#include "ui/common/Placement.h"

#include <QPoint>
#include <QString>
#include <initializer_list>
#include <utility>

class QDialog;
class QPushButton;
class QWidget;

namespace ui {

class InputAids;

// What every screen is given when it is built.
struct ScreenSetup {
    ScreenSetup(QString objectName, QString caption, Placement placement = Placement::Screen,
                QString helpFamily = {}, int helpContext = 0, QPoint helpAtTwips = {6900, 60},
                QString helpName = QStringLiteral("Command11"))
        : objectName(std::move(objectName)),
          caption(std::move(caption)),
          placement(placement),
          helpFamily(std::move(helpFamily)),
          helpContext(helpContext),
          helpAtTwips(helpAtTwips),
          helpName(std::move(helpName)) {}

    QString objectName;  // the form's name: frmMenuSJikkou
    QString caption;     // the window's caption
    Placement placement;
    // The help button: its family (kHelpMenu, kHelpPersonnel, kHelpBonus) and context number; no
    // button without a family.
    QString helpFamily;
    int helpContext;
    QPoint helpAtTwips;  // where the button stands
    QString helpName;    // its object name
};

// Sets a screen up as every screen is set up, once its controls exist (the end of its
// constructor): its name and caption, no context-help flag, the input aids (Enter moves on, a box
// selects its text on entry, field checks) with the given widgets reached without the checks
// (cancel, close), the help button, and the placement convention. Returns the help button,
// nullptr without one; the screen's input aids are InputAids::of(screen).
QPushButton* setUpScreen(QDialog* screen, const ScreenSetup& setup, std::initializer_list<QWidget*> exempt = {});

}  // namespace ui
