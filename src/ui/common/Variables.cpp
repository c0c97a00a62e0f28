/*
 * Holds one instance of each variable group, created on first use and handed out by reference. A
 * reset assigns fresh values to the same objects, so references taken earlier stay valid.
 */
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

void PersonnelVariables::chooseSearch(SearchPurpose purpose) {
    Search = purpose;
    if (purpose != SearchPurpose::RetireeList && purpose != SearchPurpose::RetireeRestore)
        ShowAllEmployees = false;
}

void resetVariables() {
    runVars() = RunVariables{};
    personnelVars() = PersonnelVariables{};
    shellVars() = ShellVariables{};
}

}  // namespace ui
