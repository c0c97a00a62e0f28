#pragma once

#include "masters/CodeCascade.h"

#include <QString>
#include <span>

namespace db {
class CompanyConnection;
}

// The employee code in the other tables: where it stands, and the passes that carry a changed code
// or remove a deleted employee's rows. Every pass runs on the one connection inside the caller's
// transaction (the employee record editor's), before the employee's own row is written.
namespace personnel {

// Every column of the four files that holds an employee code, with its change and deletion order:
// the wage file's twelve tables (the revision tables also take the name), the evaluation file's
// evaluated employees and evaluators, the bonus runs' five tables, and the personnel file's
// transfers, family, qualifications, evaluation results and the search's list. The work tables of
// the snapshot keep the old code until they are rebuilt.
std::span<const masters::CascadeEntry> employeeCodeMap();

// The passes of one file: 1 wage, 2 evaluation, 4 bonus (kind 3 has no tables). A file that is not
// attached is passed over.
void codehenkou1(db::CompanyConnection& connection, const QString& oldCode, const QString& newCode,
                 const QString& name);
void codehenkou2(db::CompanyConnection& connection, const QString& oldCode, const QString& newCode);
void codehenkou4(db::CompanyConnection& connection, const QString& oldCode, const QString& newCode);
void codesakujo1(db::CompanyConnection& connection, const QString& code);
void codesakujo2(db::CompanyConnection& connection, const QString& code);
void codesakujo4(db::CompanyConnection& connection, const QString& code);

// The whole cascade, in the order bonus, wage, evaluation, then the personnel tables. `name` is
// the employee's name as saved, for the wage file's revision tables.
void carryEmployeeCode(db::CompanyConnection& connection, const QString& oldCode, const QString& newCode,
                       const QString& name);
void deleteEmployeeRows(db::CompanyConnection& connection, const QString& code);

// The first table of the map in which a code already stands (rows left by others), nullopt when
// none: such a code is not taken by a changed employee code, so that no rows are merged.
std::optional<QString> tableHoldingEmployeeCode(db::CompanyConnection& connection, const QString& code);

}  // namespace personnel
