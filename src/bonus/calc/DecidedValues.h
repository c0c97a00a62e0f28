#pragma once

#include "bonus/run/AllocationRun.h"
#include "bonus/settings/CoefficientKinds.h"
#include "db/WorkTables.h"

#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class CompanyConnection;
}

// The decided values of a calculation: for every run row of the method, the base amounts and
// coefficients that the coefficient settings let take part, as the arithmetic reads them and as the
// method's decided table keeps them. One builder serves both methods.
namespace bonus {

// The two calculation methods that compute amounts: 算定方式 "1" and "2".
enum class CalculationMethod { PerPerson, TotalBudget };

// The tables of a method: its run table, its decided table and its 算定方式 code.
struct MethodTables {
    QString runTable;      // S実行個人別計算, S実行総額配分
    QString decidedTable;  // S実行個人別計算決定, S実行総額配分決定
    QString methodCode;    // "1", "2"
};
const MethodTables& methodTables(CalculationMethod method);

// Which base amounts and kinds take part, by the S係数設定 rows of the run's category, basis and
// method: kind nn multiplies base amount A when some row of kind nn has 基礎額Ａ True (Null is not
// True), and base amount A is used when some row of any 設定名称 has it; likewise for B.
struct DecidedRule {
    bool baseAUsed = false;
    bool baseBUsed = false;
    std::array<bool, kCoefficientKindCount> kindA{};
    std::array<bool, kCoefficientKindCount> kindB{};
};
DecidedRule readDecidedRule(db::CompanyConnection& connection, const AllocationRun& run, CalculationMethod method);

// Throws CalculationError naming the employee of the run row `id` when a value the rule uses is
// missing or not a number (base amounts A and B, the coefficients of their kinds, for the per-person
// method 支給係数), the first in the order of the columns.
void requireDecidedValues(db::CompanyConnection& connection, const AllocationRun& run, CalculationMethod method,
                          const DecidedRule& rule, qint64 id);

// The work table of the decided products, temp.calc_values: per run row of the method its id,
// 社員Code, 評価 (Null as the empty text), a = base amount A × the eighteen coefficients for A and b
// likewise (base 0 when unused, a coefficient 1 where its kind does not multiply; multiplied left to
// right in double precision, Null where the product is no number) and, for the per-person method,
// pay, the run row's 支給係数. One statement; a row with a value that cannot be read is read again
// by requireDecidedValues, which names it. Returns the number of rows.
inline const QString kDecidedProducts = QStringLiteral("calc_values");
int writeDecidedProducts(db::CompanyConnection& connection, db::WorkTables& work, const AllocationRun& run,
                         CalculationMethod method, const DecidedRule& rule);

// The SQL functions of the calculations, so that their statements read and round values as the C++
// code does: haibun_calc_number(v), a coefficient as the program reads it (Null where there is
// none); haibun_decided_product(amount, coefficient…), the amount as the program reads it times the
// coefficients left to right (Null where a value cannot be read or the product is no number);
// haibun_rounded_amount(x, unit, mode), x rounded by RoundByUnit as an amount is bound (Null where x
// or the result is no number or beyond the range of an amount); haibun_code_order(code), the
// employee code as the number the rows are ordered by.
void defineCalculationFunctions(db::CompanyConnection& connection);
// The order of the rows by employee code: the code as a number, then as a text, over a column.
QString codeOrder(const QString& codeColumn);
// A value that is a finite number, in SQL.
QString isFinite(const QString& value);

// Replaces the run's decided rows of the method by one row per run row: the keys and the decided
// values as stored (Null included), and the employee's results of the calculation, each (column,
// result) pair taking the result from `resultsTable` (keyed by 社員Code). Runs inside the caller's
// transaction.
void writeDecidedRows(db::CompanyConnection& connection, const AllocationRun& run, CalculationMethod method,
                      const DecidedRule& rule, const QString& resultsTable,
                      const std::vector<std::pair<QString, QString>>& results);

}  // namespace bonus
