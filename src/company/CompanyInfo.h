#pragma once

#include <QString>
#include <array>

namespace db {
class CompanyConnection;
}

namespace company {

// The one row of 会社テーブル as the company information screen edits it.
struct CompanyInfo {
    QString name;                             // 会社名
    std::array<QString, 5> freeMasterNames;  // 自由マスタ1 … 自由マスタ5; "未設定": not in use
};

inline constexpr int kCompanyNameBytes = 40;
inline constexpr int kFreeMasterNameBytes = 12;
inline const char* const kFreeMasterUnused = "未設定";

// The first row; throws DbError when the table has none.
CompanyInfo readCompanyInfo(db::CompanyConnection& connection);
// Writes the first row, or adds the row when the table has none.
void writeCompanyInfo(db::CompanyConnection& connection, const CompanyInfo& info);

}  // namespace company
