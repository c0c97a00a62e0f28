#pragma once

#include "bonus/run/AllocationRun.h"
#include "bonus/run/RunRoster.h"
#include "db/WorkTables.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace db {
class CompanyConnection;
}

// What the procedures of one automatic input run share: the run rows in the order of the employee
// code, and what each procedure decided for them. The procedures only decide, as SQL over the run
// rows; the run makes every decision in one statement at its end and writes them into the run rows
// and the judgement table, pairing each with its own run row.
namespace bonus {

struct CoefficientKind;

// The marks of S実行自動入力判定: a value was found and written, or none was found.
QString foundMark();     // "○"
QString notFoundMark();  // "×"

// The coefficient kinds (設定名称) set for base amount A (KA) and for base amount B (KB) under the
// run's category, basis and method, whatever their input kind, in ascending order of the code's
// number.
struct KindLists {
    QStringList a;
    QStringList b;

    bool inA(const QString& code) const { return a.contains(code); }
    bool inB(const QString& code) const { return b.contains(code); }
    bool operator==(const KindLists&) const = default;
};

// Which items of the judgement list a run produced (entries 1 to 17): 1 base amount A, 2 base
// amount B, 3 to 16 the kinds "01" to "04" and "06" to "15", 17 the pay coefficient.
class ItemProducedFlags {
public:
    static constexpr int kCount = 17;
    static constexpr int BaseAmountA = 1;
    static constexpr int BaseAmountB = 2;
    static constexpr int PayCoefficient = 17;

    bool operator[](int entry) const { return entries_.at(static_cast<std::size_t>(entry)); }
    void set(int entry) { entries_.at(static_cast<std::size_t>(entry)) = true; }
    bool operator==(const ItemProducedFlags&) const = default;

private:
    std::array<bool, kCount + 1> entries_{};  // entry 0 is not used
};

// A piece of SQL with the values bound to its placeholders, in their order.
struct SqlPart {
    QString text;
    QVariantList values;
};

// The run row a check stopped at.
struct StoppedRow {
    qint64 position;       // 1 for the first run row
    QString employeeCode;  // its 社員Code (Null as the empty text)
};

class AutoInputWork {
public:
    // Lists the run rows of the run in the method's table ("1" or "2"), ordered by the employee
    // code as a number, in a work table: r.n (1, 2, …), r.id, r.社員Code, r.評価.
    AutoInputWork(db::CompanyConnection& connection, const AllocationRun& run, const QString& methodCode);

    db::CompanyConnection& connection() const { return cn_; }
    const AllocationRun& run() const { return run_; }
    const QString& methodCode() const { return methodCode_; }
    RunTable table() const { return table_; }
    // The bound values of the run's rows: 基準日, 配分区分, 配分基準.
    QVariantList runKey() const { return run_.bound(); }
    std::size_t rowCount() const { return rowCount_; }
    // The employee codes of the run rows, as a statement without values.
    static QString runEmployeesSql();

    KindLists kinds;
    ItemProducedFlags flags;

    // The work tables of the run, for the lookup tables of the procedures (their names are listed in
    // AutoInputWork.cpp).
    db::WorkTables& workTables() { return work_; }

    // The run rows are joined once to `join` ("LEFT JOIN … alias ON …", over r) when an alias is
    // first asked for; the values are its placeholders'.
    void join(const QString& alias, const SqlPart& join);
    // A value worked out once per run row and kept as x.name for the decisions and checks (an
    // expression kept before keeps its first name): an expression over r and the joins, names and
    // text of the program's own.
    QString keep(const QString& name, const QString& expression);

    // The decision for one run column: the value written (Null where the run row keeps its own) and
    // the mark of the judgement column of the same name, expressions over x; it replaces an earlier
    // decision for the column.
    void decide(const QString& runColumn, const SqlPart& value, const SqlPart& mark);
    static QString mark(const QString& condition);  // "○" where the condition holds, "×" elsewhere
    // haibun_whole_number(value), with integers and plain digits taken in SQL.
    static QString wholeNumberSql(const QString& value);

    // The failures, in the order the procedures meet them: a run row where `condition` (over x)
    // holds, the first in order, makes `raise` throw; an error of a setting stops the run where it
    // stands, after the rows of the earlier procedures. Nothing is decided after an error.
    void check(const QString& condition, std::function<void(const StoppedRow&)> raise);
    // For a raise: an expression over the stopped row's run row (r) and decisions (x).
    QVariant valueAt(const StoppedRow& row, const QString& expression);
    void fail(std::exception_ptr error);
    bool failed() const { return failed_; }

    // Works every decision out, meets the failures in their order, and writes: the run rows'
    // columns (a run row keeps a column where no value was decided), then S実行自動入力判定 emptied and
    // refilled with one row per run row holding its marks.
    void store();

private:
    struct Check {
        QString condition;
        std::function<void(const StoppedRow&)> raise;
        std::exception_ptr error;
    };

    void raiseFirstFailure();

    db::CompanyConnection& cn_;
    AllocationRun run_;
    QString methodCode_;
    RunTable table_;
    db::WorkTables work_;
    std::size_t rowCount_ = 0;
    std::vector<std::pair<QString, SqlPart>> joins_;
    std::vector<std::pair<QString, QString>> kept_;
    std::map<QString, std::pair<SqlPart, SqlPart>> decisions_;  // run column → value, mark
    std::vector<Check> checks_;
    bool failed_ = false;
};

// The first column of the only row of a query: nullopt when it returns no row or several (a setting
// that does not apply).
std::optional<QVariant> onlyRowValue(db::CompanyConnection& connection, const QString& sql, const QVariantList& values);

// A value read as a whole number: an integer, a real without fraction, or a text of digits with an
// optional sign, blanks around ignored. nullopt for anything else, Null and the empty text included.
std::optional<qint64> wholeNumber(const QVariant& value);

// The SQL functions of the automatic input, so that its statements read values as wholeNumber,
// reports::numberOf and core::Currency do:
// - haibun_whole_number(v): wholeNumber, Null for none;
// - haibun_number(v): reports::numberOf, Null for none;
// - haibun_wage_sum(count1, amount1, count2, amount2, …): the sum in ten-thousandths of the amounts
//   whose count is 1, in their order, as core::Currency adds them; the text of the conversion error
//   where one cannot be added;
// - haibun_currency_add(a, b): two such sums added, an error text passed on.
void defineAutoInputFunctions(db::CompanyConnection& connection);

}  // namespace bonus
