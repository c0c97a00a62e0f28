#pragma once

#include "reports/ReportLayout.h"
#include "reports/ReportPreview.h"

#include <QString>
#include <QStringList>

namespace db {
class CompanyConnection;
}

namespace reports {

// The masters of the personnel file in the order the list prints them: 社員区分マスタ and
// 自由マスタ1–5 first, then the others.
const QStringList& listedMasters();

// マスタ一覧: every master one after the other, each headed by its name (a free master by the
// item's display name of 会社テーブル, "未設定" for one not in use) and its column names, then its rows in the order of the code's number:
// 所属大 (for 所属小マスタ), Code, the name and 設定年月日 where the master has one. The company's
// name heads every page.
ReportLayout masterListLayout();

// The rows of the list. The headings fill the columns 見出し, 見出し所属大, 見出しCode, 見出し名称
// and 見出し設定年月日, the rows 所属大, Code, 名称 and 設定年月日 ("yyyy/m/d"); an empty row
// follows each master. Throws db::DbError.
ReportData masterListRows(db::CompanyConnection& connection);

ReportPreview masterListReport(db::CompanyConnection& connection, const QString& companyName);

}  // namespace reports
