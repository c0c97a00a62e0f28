/*
 * Collects what the automatic input decides for a run and writes it with a few set-based
 * statements. The constructor copies the run's rows to a numbered work table. The procedures then
 * register joins, kept expressions, checks and decisions, which are mostly SQL text that is not
 * yet executed. store turns them into one table of decisions, raises the first failure, updates
 * the run table and refills the judgement table. SQL functions registered on the connection supply
 * the number and currency rules that SQL lacks.
 */
#include "bonus/auto/AutoInputWork.h"

#include "bonus/settings/CoefficientKinds.h"
#include "core/Numbers.h"
#include "db/CompanyConnection.h"
#include "db/Schema.h"
#include "reports/ValueFormat.h"

#include <QSqlQuery>
#include <cmath>

namespace bonus {

namespace {

const QString kJudgementTable = QStringLiteral("S実行自動入力判定");
const QString kRows = QStringLiteral("auto_rows");
const QString kDecisions = QStringLiteral("auto_x");

// The name is later pasted into SQL, so an unknown column is reported here by name and not as a
// syntax error from a long statement.
QString judgementColumn(const QString& name) {
    if (db::tableDef(kJudgementTable).position(name) < 0)
        throw db::DbError(QStringLiteral("%1 に項目 %2 はありません。").arg(kJudgementTable, name));
    return name;
}

// The work tables of a run: the rows, the decisions, and the lookup tables the procedures make.
QStringList workTableNames() {
    QStringList names{kRows, kDecisions, QStringLiteral("auto_wage_dates"), QStringLiteral("auto_wages"), QStringLiteral("auto_allowances"),
                      QStringLiteral("auto_grades_04"), QStringLiteral("auto_grades_pay")};
    for (const CoefficientKind& k : coefficientKinds())
        if (k.table)
            names << QStringLiteral("auto_keys_%1").arg(k.code());
    return names;
}

QString joined(const QStringList& parts, const char* separator = ", ") {
    return parts.join(QString::fromLatin1(separator));
}

// "No whole number" becomes Null in SQL. The other functions here follow the same pattern of
// taking the argument list and returning one value.
QVariant wholeNumberOf(const QVariantList& a) {
    const std::optional<qint64> n = wholeNumber(a.at(0));
    return n ? QVariant(*n) : QVariant();
}

QVariant numberOf(const QVariantList& a) {
    const std::optional<double> n = reports::numberOf(a.at(0));
    return n ? QVariant(*n) : QVariant();
}

// The currency functions return an integer when they succeed and the error's description as text
// when they fail. The type of the value alone therefore tells the two apart, and an error can
// travel through a query as data.
bool isError(const QVariant& sum) { return sum.typeId() == QMetaType::QString; }

// The arguments come in pairs of a flag and an amount, and an amount counts only when its flag is
// 1. The pairs (1, 200000), (0, 5000), (1, 3000) add up to 203000, returned in the raw form of the
// currency. No pairs give 0, and an unpaired last argument is ignored.
QVariant wageSum(const QVariantList& a) {
    core::Currency sum;
    try {
        for (qsizetype i = 0; i + 1 < a.size(); i += 2)
            if (!a[i].isNull() && a[i].toLongLong() == 1)
                sum += core::Currency::fromVariant(a[i + 1]);
    } catch (const core::Error& e) {
        return e.description();
    }
    return sum.raw();
}

// An error from either side is handed on unchanged, the left one first, so the first message
// survives a chain of additions. An addition that throws becomes such a text as well.
QVariant currencyAdd(const QVariantList& a) {
    if (isError(a.at(0)))
        return a.at(0);
    if (isError(a.at(1)))
        return a.at(1);
    try {
        return (core::Currency::fromRaw(a.at(0).toLongLong()) + core::Currency::fromRaw(a.at(1).toLongLong())).raw();
    } catch (const core::Error& e) {
        return e.description();
    }
}

}  // namespace

QString foundMark() { return QString(QChar(0x25CB)); }
QString notFoundMark() { return QString(QChar(0x00D7)); }

// The count of -1 registers haibun_wage_sum for any number of arguments.
void defineAutoInputFunctions(db::CompanyConnection& cn) {
    cn.defineFunction("haibun_whole_number", 1, wholeNumberOf);
    cn.defineFunction("haibun_number", 1, numberOf);
    cn.defineFunction("haibun_wage_sum", -1, wageSum);
    cn.defineFunction("haibun_currency_add", 2, currencyAdd);
}

AutoInputWork::AutoInputWork(db::CompanyConnection& connection, const AllocationRun& run, const QString& methodCode)
    : cn_(connection), run_(run), methodCode_(methodCode), work_(connection, workTableNames()) {
    const std::optional<RunTable> table = runTableOfMethod(methodCode);
    if (!table)
        throw core::Error(QStringLiteral("算定方式 %1 に自動入力はありません。").arg(methodCode));
    table_ = *table;
    defineAutoInputFunctions(cn_);
    // n is left out of the INSERT below, so SQLite numbers the rows in the order of the SELECT:
    // the codes "10" and "9" get n = 2 and n = 1. That number decides which employee a failure
    // names first, and id leads back to the row in the run table.
    work_.create(kRows, QStringLiteral("n INTEGER PRIMARY KEY, id INTEGER, 社員Code TEXT, 評価"));
    // A code read as text, Null as the empty text, as every lookup by employee takes it.
    QSqlQuery q = cn_.exec(QStringLiteral("INSERT INTO %1 (id, 社員Code, 評価) SELECT ID, COALESCE(社員Code, ''), 評価 FROM %2 "
                                          "WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ? "
                                          "ORDER BY CAST(社員Code AS INTEGER), 社員Code, ID")
                               .arg(db::WorkTables::qualified(kRows), runTableName(table_)),
                           runKey());
    // A driver that cannot tell the count returns -1, which is taken as 0.
    rowCount_ = static_cast<std::size_t>(std::max(0, q.numRowsAffected()));
}

QString AutoInputWork::runEmployeesSql() {
    return QStringLiteral("SELECT 社員Code FROM %1").arg(db::WorkTables::qualified(kRows));
}

// The first join under an alias wins and later ones are dropped without comparison. An alias must
// therefore stand for the same join wherever it is used.
void AutoInputWork::join(const QString& alias, const SqlPart& join) {
    for (const auto& [known, part] : joins_)
        if (known == alias)
            return;
    joins_.emplace_back(alias, join);
}

// Callers have to use the returned name and not the one they passed in, since the value may
// already be kept under another name.
QString AutoInputWork::keep(const QString& name, const QString& expression) {
    // An expression kept already (both base amounts from the same items) is worked out once.
    for (const auto& [known, kept] : kept_)
        if (kept == expression)
            return QStringLiteral("x.") + known;
    kept_.emplace_back(name, expression);
    return QStringLiteral("x.") + name;
}

void AutoInputWork::decide(const QString& runColumn, const SqlPart& value, const SqlPart& mark) {
    if (failed_)
        return;
    // The same column name serves the run table, which takes the value, and the judgement table,
    // which takes the mark, so it is checked against both. A second decision for a column replaces
    // the first.
    decisions_[checkedColumn({table_, runColumn})] = {value, mark};
    judgementColumn(runColumn);
}

// A condition that comes out Null falls to ELSE and gets the not-found mark.
QString AutoInputWork::mark(const QString& condition) {
    return QStringLiteral("CASE WHEN %1 THEN '%2' ELSE '%3' END").arg(condition, foundMark(), notFoundMark());
}

// Integers and plain digit strings are handled in SQL itself, and only the rest, such as signs,
// blanks, reals and Null, costs a call of the function. Eighteen digits always fit in 64 bits. The
// expression is repeated several times, so it should be a plain column or a kept name.
QString AutoInputWork::wholeNumberSql(const QString& value) {
    // Up to 18 digits, as wholeNumber reads them; CAST gives the same number.
    return QStringLiteral("CASE WHEN typeof(%1) = 'integer' THEN %1 "
                          "WHEN typeof(%1) = 'text' AND length(%1) BETWEEN 1 AND 18 AND %1 NOT GLOB '*[^0-9]*' "
                          "THEN CAST(%1 AS INTEGER) ELSE haibun_whole_number(%1) END")
        .arg(value);
}

// The condition is tested against the table of decisions under the alias x, not at the time of
// this call. The order of the calls matters, because an earlier check is raised before a later
// one.
void AutoInputWork::check(const QString& condition, std::function<void(const StoppedRow&)> raise) {
    if (!failed_)
        checks_.push_back({condition, std::move(raise), nullptr});
}

// Reads the table of decisions, so it works only once store has created it, as is the case when a
// check's raise function runs.
QVariant AutoInputWork::valueAt(const StoppedRow& row, const QString& expression) {
    return cn_.scalar(QStringLiteral("SELECT %1 FROM %2 r JOIN %3 x ON x.n = r.n WHERE r.n = ?")
                          .arg(expression, db::WorkTables::qualified(kRows), db::WorkTables::qualified(kDecisions)),
                      {row.position});
}

// The error is queued behind the checks registered so far and not thrown at once, so that a row
// failing one of those is still reported first. After it, further checks, decisions and errors are
// ignored.
void AutoInputWork::fail(std::exception_ptr error) {
    if (!failed_)
        checks_.push_back({{}, {}, error});
    failed_ = true;
}

// Reports what a step-by-step run would have met first: the checks in the order of registration,
// and within a check the lowest row. If row 1 breaks check B and row 2 breaks the earlier check A,
// then A is raised for row 2. One query tests all conditions, and a condition that is Null does
// not hold.
void AutoInputWork::raiseFirstFailure() {
    QStringList conditions;
    for (const Check& c : checks_)
        if (!c.error)
            conditions << QStringLiteral("(%1)").arg(c.condition);
    std::vector<std::pair<StoppedRow, std::vector<bool>>> stopped;  // rows where a check holds
    if (!conditions.isEmpty()) {
        QSqlQuery q = cn_.exec(QStringLiteral("SELECT n, 社員Code, %1 FROM %2 x WHERE %3 ORDER BY n")
                                   .arg(joined(conditions), db::WorkTables::qualified(kDecisions),
                                        joined(conditions, " OR ")));
        while (q.next()) {
            std::vector<bool> holds;
            for (int i = 0; i < conditions.size(); ++i)
                holds.push_back(q.value(2 + i).toInt() != 0);
            stopped.push_back({{q.value(0).toLongLong(), q.value(1).toString()}, std::move(holds)});
        }
    }
    // Counts only the checks that have a condition, to match the positions in holds. A queued
    // error has no column in the query, but it throws before the count could slip.
    std::size_t rowCheck = 0;
    for (const Check& c : checks_) {
        if (c.error)
            std::rethrow_exception(c.error);
        for (const auto& [row, holds] : stopped) {
            if (holds[rowCheck]) {
                c.raise(row);
                // Reached only when the raise function returns without throwing; a row that was
                // stopped must never be stored.
                throw db::DbError(QStringLiteral("社員Code %1 で自動入力が止まりました。").arg(row.employeeCode));
            }
        }
        ++rowCheck;
    }
}

void AutoInputWork::store() {
    QStringList columns{QStringLiteral("r.n AS n"), QStringLiteral("r.id AS id"), QStringLiteral("r.社員Code AS 社員Code")};
    for (const auto& [name, expression] : kept_)
        columns << QStringLiteral("%1 AS %2").arg(expression, name);
    QStringList joins;
    QVariantList joinValues;
    // Texts and values are added in step, because the placeholders are filled by position. The
    // kept expressions stand before the joins in the statement and bring no values, so a
    // placeholder inside one would shift all the others.
    for (const auto& [alias, part] : joins_) {
        joins << part.text;
        joinValues << part.values;
    }
    work_.createAs(kDecisions,
                   QStringLiteral("SELECT %1 FROM %2 r %3 ORDER BY r.n")
                       .arg(joined(columns), db::WorkTables::qualified(kRows), joined(joins, " ")),
                   joinValues);
    // Runs before the first write to the run table, while the raise functions can already read the
    // new table.
    raiseFirstFailure();

    const QString runTable = runTableName(table_);
    const QString decisions = db::WorkTables::qualified(kDecisions);
    if (!decisions_.empty() && rowCount_ > 0) {
        QStringList sets;
        QVariantList values;
        for (const auto& [column, decision] : decisions_) {
            // A decision that is Null for a row leaves the present content of that column in
            // place.
            sets << QStringLiteral("%1 = COALESCE(%2, %3.%1)").arg(column, decision.first.text, runTable);
            values << decision.first.values;
        }
        QSqlQuery update = cn_.exec(QStringLiteral("UPDATE %1 SET %2 FROM %3 x WHERE %1.ID = x.id")
                                        .arg(runTable, joined(sets), decisions),
                                    values);
        // Every copied row has to be updated. A smaller count means that a row has gone from the
        // run table since the constructor read it, and the first such employee is named.
        if (update.numRowsAffected() != static_cast<int>(rowCount_)) {
            const QVariant missing = cn_.scalar(
                QStringLiteral("SELECT 社員Code FROM %1 x WHERE NOT EXISTS (SELECT 1 FROM %2 t WHERE t.ID = x.id) ORDER BY n")
                    .arg(decisions, runTable));
            throw db::DbError(QStringLiteral("社員Code %1 の %2 の行がありません。").arg(missing.toString(), runTable));
        }
    }

    // The table is emptied completely, not just for this run's key, so it holds the judgement of
    // the latest run only. Without any decision the new rows carry just the employee codes.
    cn_.exec(QStringLiteral("DELETE FROM %1").arg(kJudgementTable));
    QStringList judged{QStringLiteral("社員Code")};
    QStringList marks{QStringLiteral("x.社員Code")};
    QVariantList values;
    for (const auto& [column, decision] : decisions_) {
        judged << column;
        marks << decision.second.text;
        values << decision.second.values;
    }
    cn_.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 x ORDER BY x.n")
                 .arg(kJudgementTable, joined(judged), joined(marks), decisions),
             values);
}

// No row and several rows both give nullopt. A single row holding Null gives a value that is
// itself Null, so callers can tell the cases apart.
std::optional<QVariant> onlyRowValue(db::CompanyConnection& cn, const QString& sql, const QVariantList& values) {
    QSqlQuery q = cn.exec(sql, values);
    if (!q.next())
        return std::nullopt;
    const QVariant value = q.value(0);
    if (q.next())
        return std::nullopt;
    return value;
}

std::optional<qint64> wholeNumber(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return value.toLongLong();
    case QMetaType::Double: {
        const double d = value.toDouble();
        // Up to this limit, which lies below 2^53, a double holds whole numbers exactly. So 3.0
        // gives 3, while 3.5, infinity and larger values give nothing.
        if (!std::isfinite(d) || std::abs(d) > 9.0e15 || d != std::trunc(d))
            return std::nullopt;
        return static_cast<qint64>(d);
    }
    default: break;
    }
    const QString text = value.toString().trimmed();
    // One sign is allowed in front of the digits and is not counted among the 18. " +12 " gives
    // 12, while "+", "12.0" and an empty text give nothing.
    int start = text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.size() <= start || text.size() - start > 18)
        return std::nullopt;
    for (int i = start; i < text.size(); ++i)
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return std::nullopt;
    return text.toLongLong();
}

}  // namespace bonus
