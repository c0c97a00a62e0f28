/*
 * Lists the columns that hold an employee code and runs the cascade over them one file at a time.
 * Each pass picks its file's entries from kMap and hands them to masters::carryCode or
 * masters::deleteCode, which do the SQL and require the caller's open transaction. The
 * whole-employee functions chain the passes in a fixed order, and the lookup searches the
 * undivided map. The employee record table itself is not in the map, so its row is left to the
 * caller.
 */
#include "personnel/EmployeeCodeMap.h"

#include <vector>

namespace personnel {

namespace {

using masters::CascadeEntry;
using db::CompanyFile;

constexpr CompanyFile W = CompanyFile::Wage;
constexpr CompanyFile E = CompanyFile::Evaluation;
constexpr CompanyFile S = CompanyFile::Bonus;
constexpr CompanyFile P = CompanyFile::Personnel;

// file, table, code column, name column, change order, deletion order
const CascadeEntry kMap[] = {
    {W, "C修正基本給", "社員Code", nullptr, 1, 1},
    {W, "C従前賃金", "社員Code", nullptr, 2, 2},
    {W, "C新賃金体系", "社員Code", nullptr, 3, 3},
    {W, "C新賃金体系基本給", "社員Code", nullptr, 4, 4},
    {W, "C新賃金体系手当", "社員Code", nullptr, 5, 5},
    {W, "C改定シミュレーションテーブル", "社員Code", "氏名", 6, 6},
    {W, "C改定テーブル", "社員Code", "氏名", 7, 7},
    {W, "C改定ベア新賃金体系基本給", "社員Code", nullptr, 8, 11},
    {W, "C改定ベア新賃金体系手当", "社員Code", nullptr, 9, 12},
    {W, "C改定昇給修正基本給", "社員Code", nullptr, 10, 8},
    {W, "C改定昇給新賃金体系基本給", "社員Code", nullptr, 11, 9},
    {W, "C改定昇給新賃金体系手当", "社員Code", nullptr, 12, 10},
    // A deletion removes the whole rows in which the employee is an evaluator.
    {E, "H評価シート対応グループ", "１次評価者", nullptr, 1, 1},
    {E, "H評価シート対応グループ", "２次評価者", nullptr, 2, 2},
    {E, "H評価シート対応グループ", "３次評価者", nullptr, 3, 3},
    {E, "H評価シート対応グループ", "多面評価者１", nullptr, 4, 4},
    {E, "H評価シート対応グループ", "多面評価者２", nullptr, 5, 5},
    {E, "H評価シート対応グループ", "多面評価者３", nullptr, 6, 6},
    {E, "H評価シート対応グループ", "多面評価者４", nullptr, 7, 7},
    {E, "H評価シート対応グループ", "多面評価者５", nullptr, 8, 8},
    {E, "H評価シート対応グループ", "多面評価者６", nullptr, 9, 9},
    {E, "H評価シート対応グループ", "多面評価者７", nullptr, 10, 10},
    {E, "H評価シート対応社員", "社員Code", nullptr, 11, 11},
    {E, "H評価入力", "社員Code", nullptr, 12, 12},
    {E, "H評価入力", "評価者Code", nullptr, 13, 13},
    {E, "H評価入力＿決定", "社員Code", nullptr, 14, 14},
    {E, "H評価入力計得点", "社員Code", nullptr, 15, 15},
    {E, "H評価入力計得点", "評価者Code", nullptr, 16, 16},
    {E, "H評価入力計得点＿決定", "社員Code", nullptr, 17, 17},
    {E, "H評価入力要素グループ得点", "社員Code", nullptr, 18, 18},
    {E, "H評価入力要素グループ得点", "評価者Code", nullptr, 19, 19},
    {E, "H評価入力要素グループ得点＿決定", "社員Code", nullptr, 20, 20},
    {S, "S実行個人別計算", "社員Code", nullptr, 1, 1},
    {S, "S実行個人別計算決定", "社員Code", nullptr, 2, 2},
    {S, "S実行総額配分", "社員Code", nullptr, 3, 3},
    {S, "S実行総額配分決定", "社員Code", nullptr, 4, 4},
    {S, "S配分基準対応社員", "社員Code", nullptr, 5, 5},
    // The employee's own rows in the personnel file follow too, so that the snapshot keeps the
    // employee and no other employee ever inherits them.
    {P, "異動テーブル", "社員Code", nullptr, 1, 1},
    {P, "家族テーブル", "社員Code", nullptr, 2, 2},
    {P, "資格・免許テーブル", "社員Code", nullptr, 3, 3},
    {P, "Ｈ評価実績", "社員Code", nullptr, 4, 4},
    {P, "社員絞込", "社員Code", nullptr, 5, 5},
};

// Copies one file's entries in map order. The order numbers restart at 1 for each file, so a pass
// over the whole map would interleave the files instead of finishing one before the next.
std::vector<CascadeEntry> entriesOf(CompanyFile file) {
    std::vector<CascadeEntry> entries;
    for (const CascadeEntry& e : kMap)
        if (e.file == file)
            entries.push_back(e);
    return entries;
}

}  // namespace

std::span<const masters::CascadeEntry> employeeCodeMap() { return kMap; }

// Only this pass takes a name, since the wage file's two revision tables are the only entries with
// a name column.
void codehenkou1(db::CompanyConnection& connection, const QString& oldCode, const QString& newCode,
                 const QString& name) {
    // The temporary vector lives until carryCode returns, which is long enough for the span made
    // from it.
    masters::carryCode(connection, entriesOf(W), oldCode, newCode, name);
}

void codehenkou2(db::CompanyConnection& connection, const QString& oldCode, const QString& newCode) {
    masters::carryCode(connection, entriesOf(E), oldCode, newCode);
}

void codehenkou4(db::CompanyConnection& connection, const QString& oldCode, const QString& newCode) {
    masters::carryCode(connection, entriesOf(S), oldCode, newCode);
}

// Deletions do not follow the change order here: the three C改定昇給 tables, changed at 10 to 12, are
// deleted at 8 to 10, ahead of the two C改定ベア tables.
void codesakujo1(db::CompanyConnection& connection, const QString& code) {
    masters::deleteCode(connection, entriesOf(W), code);
}

void codesakujo2(db::CompanyConnection& connection, const QString& code) {
    // The group table has ten entries, one per evaluator column. A row naming the employee in
    // several of them goes with the first match, and the later statements no longer find it.
    masters::deleteCode(connection, entriesOf(E), code);
}

void codesakujo4(db::CompanyConnection& connection, const QString& code) {
    masters::deleteCode(connection, entriesOf(S), code);
}

// Without an open transaction the first pass throws before anything is written. An error in a
// later pass leaves the earlier ones done but uncommitted, so the caller must roll back rather
// than go on.
void carryEmployeeCode(db::CompanyConnection& connection, const QString& oldCode, const QString& newCode,
                       const QString& name) {
    codehenkou4(connection, oldCode, newCode);
    codehenkou1(connection, oldCode, newCode, name);
    codehenkou2(connection, oldCode, newCode);
    // No personnel entry has a name column, so the name is not passed.
    masters::carryCode(connection, entriesOf(P), oldCode, newCode);
}

// Uses the same file order as the change, with the same need for a rollback when a pass throws.
void deleteEmployeeRows(db::CompanyConnection& connection, const QString& code) {
    codesakujo4(connection, code);
    codesakujo1(connection, code);
    codesakujo2(connection, code);
    masters::deleteCode(connection, entriesOf(P), code);
}

// Here the whole map is sorted by change order across the files, with ties in map order. A code in
// both C従前賃金 (2) and S実行個人別計算 (1) is therefore reported as the latter, although the wage tables
// are listed first.
std::optional<QString> tableHoldingEmployeeCode(db::CompanyConnection& connection, const QString& code) {
    if (const auto entry = masters::findCode(connection, kMap, code))
        return QString::fromUtf8(entry->table);
    return std::nullopt;
}

}  // namespace personnel
