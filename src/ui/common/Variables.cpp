#include "ui/common/Variables.h"

namespace ui {

RunVariables& runVars() {
    static RunVariables v;
    return v;
}

PersonnelVariables& personnelVars() {
    static PersonnelVariables v;
    return v;
}

ShellVariables& shellVars() {
    static ShellVariables v;
    return v;
}

void resetVariables() {
    runVars() = RunVariables{};
    personnelVars() = PersonnelVariables{};
    shellVars() = ShellVariables{};
}

}  // namespace ui
