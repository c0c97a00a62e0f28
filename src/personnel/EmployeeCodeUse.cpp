/*
 * Answers with a single query whether an employee code stands in the listed wage, evaluation or
 * bonus tables. Each table present adds one EXISTS test, and the tests are joined with OR. The
 * personnel file's own tables are not in the list.
 */
#include "personnel/EmployeeCodeUse.h"

#include "db/CompanyConnection.h"

#include <QStringList>

namespace personnel {

namespace {

// The array behind an initializer_list lives as long as the object it initializes, here kHolders;
// copying an element elsewhere does not extend it.
struct CodeColumns {
    const char* table;
    std::initializer_list<const char*> columns;
};

const CodeColumns kHolders[] = {
    {"C修正基本給", {"社員Code"}},
    {"C従前賃金", {"社員Code"}},
    {"C新賃金体系", {"社員Code"}},
    {"C新賃金体系基本給", {"社員Code"}},
    {"C新賃金体系手当", {"社員Code"}},
    {"C改定シミュレーションテーブル", {"社員Code"}},
    {"C改定テーブル", {"社員Code"}},
    {"C改定ベア新賃金体系基本給", {"社員Code"}},
    {"C改定ベア新賃金体系手当", {"社員Code"}},
    {"C改定昇給修正基本給", {"社員Code"}},
    {"C改定昇給新賃金体系基本給", {"社員Code"}},
    {"C改定昇給新賃金体系手当", {"社員Code"}},
    {"H評価シート対応グループ",
     {"１次評価者", "２次評価者", "３次評価者", "多面評価者１", "多面評価者２", "多面評価者３", "多面評価者４",
      "多面評価者５", "多面評価者６", "多面評価者７"}},
    {"H評価シート対応社員", {"社員Code"}},
    {"H評価入力", {"社員Code", "評価者Code"}},
    {"H評価入力＿決定", {"社員Code"}},
    {"H評価入力計得点", {"社員Code", "評価者Code"}},
    {"H評価入力計得点＿決定", {"社員Code"}},
    {"H評価入力要素グループ得点", {"社員Code", "評価者Code"}},
    {"H評価入力要素グループ得点＿決定", {"社員Code"}},
    {"S実行個人別計算", {"社員Code"}},
    {"S実行個人別計算決定", {"社員Code"}},
    {"S実行総額配分", {"社員Code"}},
    {"S実行総額配分決定", {"社員Code"}},
    {"S配分基準対応社員", {"社員Code"}},
};

}  // namespace

bool employeeCodeInOtherFiles(db::CompanyConnection& cn, const QString& code) {
    QStringList tests;
    QVariantList values;
    for (const CodeColumns& holder : kHolders) {
        const QString table = QString::fromUtf8(holder.table);
        // All tests share one statement, so a single missing table would make the whole query
        // fail.
        if (!cn.tableExists(table))
            continue;
        QStringList conditions;
        for (const char* column : holder.columns) {
            conditions << QString::fromUtf8(column) + QStringLiteral(" = ?");
            // One value per placeholder, in the same order; the group table alone adds ten.
            values << code;
        }
        tests << QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2)").arg(table, conditions.join(QStringLiteral(" OR ")));
    }
    // With no table present there is nothing to select, and the answer is false without a query.
    return !tests.isEmpty() && db::isTrue(cn.scalar(QStringLiteral("SELECT ") + tests.join(QStringLiteral(" OR ")), values));
}

}  // namespace personnel
