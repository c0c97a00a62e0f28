#pragma once

#include "reports/ReportLayout.h"
#include "reports/ReportPreview.h"

class QWidget;

namespace db {
class CompanyConnection;
}

namespace reports {

// The list of the base dates taken in, with their age and service calculation dates and the
// description of the bonus, in date order.
ReportLayout takeInDateListLayout();

// The list bound to the rows of Sデータ取込年月日運用. Throws db::DbError and ReportError.
ReportPreview takeInDateListReport(db::CompanyConnection& connection);

// The top menu's list of take-in dates: previews it modally; an error is shown in a message box.
void showTakeInDateList(db::CompanyConnection& connection, QWidget* parent = nullptr);

}  // namespace reports
