#pragma once

#include "bonus/run/AllocationRun.h"
#include "bonus/run/RunRoster.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace db {
class CompanyConnection;
}

// What the procedures of one automatic input run share: the run rows in the order of the employee
// code, and what each procedure decided for each of them. The procedures only decide; the run
// writes every decision into the run rows and the judgement table at its end, pairing each with
// its own run row.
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

// One run row of the run.
struct AutoInputRow {
    qint64 id = 0;  // the run row's ID
    QString employeeCode;
    QVariant grade;  // its 評価
};

class AutoInputWork {
public:
    // Reads the run rows of the run in the method's table ("1" or "2"), ordered by the employee
    // code as a number.
    AutoInputWork(db::CompanyConnection& connection, const AllocationRun& run, const QString& methodCode);

    db::CompanyConnection& connection() const { return cn_; }
    const AllocationRun& run() const { return run_; }
    const QString& methodCode() const { return methodCode_; }
    RunTable table() const { return table_; }
    // The bound values of the run's rows: 基準日, 配分区分, 配分基準.
    QVariantList runKey() const { return run_.bound(); }
    // "… WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ?": the employee codes of the run rows.
    QString runEmployeesSql() const;

    const std::vector<AutoInputRow>& rows() const { return rows_; }
    std::size_t rowCount() const { return rows_.size(); }

    KindLists kinds;
    ItemProducedFlags flags;

    // The decisions for one run column, one per row: the value written, null where the run row keeps
    // its own. A later decision for a row replaces an earlier one.
    std::vector<QVariant>& writes(const QString& runColumn);
    // The marks of one judgement column, one per row; a column no procedure marks stays null.
    std::vector<QVariant>& marks(const QString& judgementColumn);
    static QVariant mark(bool found);

    // The value a kind is looked up by, for every run row, paired by employee code: the kind's
    // column of the run roster IdoChuusyutsuMax3 (its first row of a code) or of 履歴書テーブル (the
    // free items); nullopt for a run row whose employee the table lacks. Each table is read once,
    // with the columns of every kind of its source.
    const std::vector<std::optional<QVariant>>& sourceValues(const CoefficientKind& kind);

    // Writes every decision: the run rows' columns (a run row keeps a column nothing was decided
    // for), then S実行自動入力判定 emptied and refilled with one row per run row holding its marks.
    void store();

private:
    db::CompanyConnection& cn_;
    AllocationRun run_;
    QString methodCode_;
    RunTable table_;
    std::vector<AutoInputRow> rows_;
    std::map<QString, std::vector<QVariant>> writes_;  // run column → value per row (null: keep)
    std::map<QString, std::vector<QVariant>> marks_;   // judgement column → mark per row (null: none)
    using ColumnValues = std::map<QString, std::vector<std::optional<QVariant>>>;  // column → value per row
    void readByEmployee(const QString& sql, const QVariantList& values, const QStringList& columns,
                        ColumnValues& into) const;
    ColumnValues roster_;
    ColumnValues records_;
};

// The first column of the only row of a query: nullopt when it returns no row or several (a setting
// that does not apply).
std::optional<QVariant> onlyRowValue(db::CompanyConnection& connection, const QString& sql, const QVariantList& values);

// A value read as a whole number: an integer, a real without fraction, or a text of digits with an
// optional sign, blanks around ignored. nullopt for anything else, Null and the empty text included.
std::optional<qint64> wholeNumber(const QVariant& value);

}  // namespace bonus
