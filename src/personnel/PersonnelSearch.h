#pragma once

#include "db/CodeList.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace db {
class CompanyConnection;
class RecordSet;
}  // namespace db

// The personnel search: its master lists, its conditions and the list of employees found.
namespace personnel {

// The six master lists of the search, in list order: 社員区分, 所属大, 所属小, 役職, 職種, コース.
inline constexpr int kSearchMasterCount = 6;
inline constexpr int kSectionList = 2;
// The master's table and its name column, which is also the column of the code in the transfers.
struct SearchMaster {
    const char* table;
    const char* column;
};
const std::array<SearchMaster, kSearchMasterCount>& searchMasters();

// The entries of a master list as the screen opens: every entry, the section list every section
// of every department.
std::vector<db::CodeName> searchMasterEntries(db::CompanyConnection& connection, int list);
// The entries of a master list as the user enters it: those in force on `asOf` (every entry for a
// null date); the section list holds the sections of `department` only (none without one).
std::vector<db::CodeName> searchMasterEntries(db::CompanyConnection& connection, int list, const QDate& asOf,
                                              const QString& department);

// A typed employee code completed to six characters with leading zeros; six or more stay as they
// are.
QString PadEmployeeCode(const QString& code);

// The conditions of a search; empty texts and absent numbers are no condition.
struct SearchConditions {
    QString employeeCode;  // given: the code lookup, every other condition ignored
    QString reading;       // a prefix of フリガナ, compared as full-width katakana
    QString gender;        // 性別 "1", "2" or "3"
    std::array<QString, kSearchMasterCount> masterCodes;
    // Some master list shows an entry: the transfers are searched, even when its code is empty.
    bool masterShown = false;
    std::optional<int> ageFrom, ageTo, serviceFrom, serviceTo;  // inclusive
};

// The form the search takes: the code lookup, no condition (the records alone), conditions on the
// records and ages (IdoChuusyutsuNen rebuilt), or on the transfers in force (the whole snapshot
// rebuilt).
enum class SearchForm { CodeLookup, Plain, Ages, Transfers };
SearchForm searchForm(const SearchConditions& conditions);

// Lists the current employees who meet the conditions and joined on or before the base date
// (the code lookup: the one current employee of that code, whatever the date), in the order of
// the code as a number, into `list`; column 0 is 社員Code, and 氏名 is among the columns. Rebuilds
// the snapshot the form reads (Null age and length of service for a record without its dates,
// who then meets no such condition). Every value is bound.
SearchForm searchEmployees(db::CompanyConnection& connection, const SearchConditions& conditions,
                           const QDate& baseDate, db::RecordSet& list);

}  // namespace personnel
