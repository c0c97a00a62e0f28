/*
 * Sets up the master editor for the employee classes, with a fixed screen name, caption and item
 * name.
 */
#include "ui/masters/frmMastaSyain.h"

namespace masters {

frmMastaSyain::frmMastaSyain(QWidget* parent, db::CompanyConnection& connection)
    : MasterEditor(employeeClassMaster(), QStringLiteral("frmMastaSyain"), QStringLiteral("社員区分マスタ"),
                   QStringLiteral("社員区分"), connection, parent) {}

}  // namespace masters
