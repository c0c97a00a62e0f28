#pragma once

#include "bonus/run/AllocationRun.h"
#include "db/WorkTables.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class CompanyConnection;
}

namespace bonus {

// The per-employee results of a calculation step on their way into the run's tables: a TEMP table
// keyed by 社員Code, filled by one statement and written into each table by one UPDATE joined on
// 社員Code, so that every value reaches its own employee's row. Beside the results each row holds
// `stop`, what stops the calculation at the employee (0 for nothing). The work tables of the step
// (the decided products and the like) are held with it; all are dropped whatever happens.
class RunResults {
public:
    // `columns`: the names of the results with their types (names of ours).
    RunResults(db::CompanyConnection& connection, const QStringList& columns);
    RunResults(const RunResults&) = delete;
    RunResults& operator=(const RunResults&) = delete;

    db::WorkTables& work() { return work_; }
    // Adds the rows of `select`: 社員Code, the results in their order, stop.
    void fill(const QString& select, const QVariantList& values);
    // The first employee, by the code as a number, whom a row stops at, with its stop.
    std::optional<std::pair<QString, int>> firstStop();
    // The name of the table, for a statement that joins it on 社員Code.
    static QString table();

    // Sets table.column := result for each (column, result) pair in the run's rows of `table`.
    // Returns the number of rows changed.
    int writeTo(const QString& table, const std::vector<std::pair<QString, QString>>& assignments,
                const AllocationRun& run);

private:
    db::CompanyConnection& cn_;
    db::WorkTables work_;
    QStringList names_;
};

// The check that every one of `runRows` rows of the run's run table found its employee's row of the
// assignment table and the reverse, after `paired` rows of the assignment table were written from
// them: throws CalculationError naming the first employee (by code as a number) who has a row of
// the run in one table and none in the other, and how the assignment screen mends it.
void requirePartnerRows(db::CompanyConnection& connection, const AllocationRun& run, const QString& runTable,
                        const QString& assignmentTable, int runRows, int paired);

}  // namespace bonus
