#pragma once

#include "bonus/run/AllocationRun.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <vector>

namespace db {
class CompanyConnection;
}

namespace bonus {

// The tables that hold one row per employee of a run.
enum class RunTable {
    PerPerson,        // S実行個人別計算, calculation method "1"
    TotalAllocation,  // S実行総額配分, calculation method "2"
    Assignment,       // S配分基準対応社員, the special amounts of methods "3" and "4"
};

QString runTableName(RunTable table);
// The run table of calculation method "1" or "2"; nullopt for any other code.
std::optional<RunTable> runTableOfMethod(const QString& calcMethodCode);

// One column of a run table. The name is always one of ours, never a user's text: it is checked
// against the table's definition before it goes into a statement.
struct RunColumn {
    RunTable table;
    QString name;
};

// Rebuilds the run roster IdoChuusyutsuMax3 of a run: one row per employee who has a row of the
// source table for the run and a row in the snapshot IdoChuusyutsuMax2, with the snapshot's values
// (its first row where there are several), the department and post names from their masters and
// the name from 履歴書テーブル. A missing code or master row gives an empty name. Every earlier
// row is gone afterwards. All or nothing; errors reach the caller.
void BuildRunRoster(db::CompanyConnection& connection, RunTable source, const AllocationRun& run);

// One row of a per-person page: a run row of the run whose employee is on the roster.
struct PageRow {
    QString employeeCode;
    QString name;
    QString department;
    QString post;
    QVariant value;  // the run column's value; null when the row holds none
};

// The page of a per-person screen: the run's rows of the column's table joined with the roster,
// in the order of the employee code taken as a number. Missing names read as empty text.
std::vector<PageRow> ReadRunPage(db::CompanyConnection& connection, const RunColumn& column,
                                 const AllocationRun& run);

// The column's name after checking it against the table's definition; throws DbError otherwise.
QString checkedColumn(const RunColumn& column);

}  // namespace bonus
