#pragma once

#include "bonus/run/AllocationRun.h"
#include "db/WorkTables.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <utility>
#include <vector>

namespace db {
class CompanyConnection;
}

namespace bonus {

// The per-employee results of a calculation step on their way into the run's tables: a TEMP table
// keyed by 社員Code, filled by one prepared statement and written into each table by one UPDATE
// joined on 社員Code, so that every value reaches its own employee's row. Dropped whatever happens.
class RunResults {
public:
    // `columns`: the names of the results (names of ours).
    RunResults(db::CompanyConnection& connection, const QStringList& columns);
    RunResults(const RunResults&) = delete;
    RunResults& operator=(const RunResults&) = delete;

    void add(const QString& employeeCode, const QVariantList& values);
    // The name of the table, for a statement that joins it on 社員Code.
    static QString table();

    // Sets table.column := result for each (column, result) pair in the run's rows of `table`.
    // Returns the number of rows changed.
    int writeTo(const QString& table, const std::vector<std::pair<QString, QString>>& assignments,
                const AllocationRun& run);

private:
    db::CompanyConnection& cn_;
    db::WorkTables work_;
    QSqlQuery insert_;
};

// The check that every one of `runRows` rows of the run's run table found its employee's row of the
// assignment table and the reverse, after `paired` rows of the assignment table were written from
// them: throws CalculationError naming the first employee (by code as a number) who has a row of
// the run in one table and none in the other, and how the assignment screen mends it.
void requirePartnerRows(db::CompanyConnection& connection, const AllocationRun& run, const QString& runTable,
                        const QString& assignmentTable, int runRows, int paired);

}  // namespace bonus
