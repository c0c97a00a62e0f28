/*
 * Reduces the coefficient settings to a rule, multiplies base amounts by coefficients under that
 * rule, and stores the decided values beside the results. readDecidedRule gives the flags, which
 * writeDecidedProducts turns into one SQL statement that fills a work table; where a product came
 * out Null, requireDecidedValues reads the row again to name the employee. writeDecidedRows then
 * replaces the method's stored rows for the run. The SQL calls back into C++ functions registered
 * on the connection, so defineCalculationFunctions must run before a statement that uses them.
 */
#include "bonus/calc/DecidedValues.h"

#include "bonus/calc/CalculationError.h"
#include "bonus/calc/RoundByUnit.h"
#include "core/ConversionError.h"
#include "core/Numbers.h"
#include "db/CompanyConnection.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace bonus {

namespace {

// The decided columns, positions 5 to 43, in table order.
QStringList decidedColumns() {
    // The order must match decidedSources entry for entry, because writeDecidedRows pairs the two
    // lists by position. With eighteen kinds this gives 1 + 18 + 1 + 18 + 1 = 39 columns.
    QStringList columns{QStringLiteral("基礎額Ａ")};
    for (const CoefficientKind& k : coefficientKinds())
        columns << k.decided(false);
    columns << QStringLiteral("基礎額Ｂ");
    for (const CoefficientKind& k : coefficientKinds())
        columns << k.decided(true);
    columns << QStringLiteral("評価");
    return columns;
}

// What the run row `r` gives each of those columns under the rule: the one place of the rule.
QStringList decidedSources(const DecidedRule& rule) {
    const auto run = [](const QString& column) { return QStringLiteral("r.") + column; };
    // An unused base amount becomes the literal 0 and a kind that does not multiply the literal 1.
    // A Null in such a column of the run row is therefore never read and cannot count as missing.
    QStringList sources{rule.baseAUsed ? run(QStringLiteral("基礎額Ａ")) : QStringLiteral("0")};
    // Kind numbers count from 1 and the rule's arrays from 0, hence the - 1.
    for (const CoefficientKind& k : coefficientKinds())
        sources << (rule.kindA[k.number - 1] ? run(k.run()) : QStringLiteral("1"));
    sources << (rule.baseBUsed ? run(QStringLiteral("基礎額Ｂ")) : QStringLiteral("0"));
    for (const CoefficientKind& k : coefficientKinds())
        sources << (rule.kindB[k.number - 1] ? run(k.run()) : QStringLiteral("1"));
    sources << run(QStringLiteral("評価"));
    return sources;
}

std::optional<double> numberOf(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toDouble();
    default:
        return core::parseNumber(value.toString());
    }
}

// Turns the conversion's exception into nullopt, so that callers can test an amount the same way
// as a coefficient.
std::optional<double> currencyOf(const QVariant& value) {
    try {
        return core::Currency::fromVariant(value).toDouble();
    } catch (const core::Error&) {
        return std::nullopt;
    }
}

[[noreturn]] void missing(db::CompanyConnection& cn, const QString& employeeCode, const QString& item) {
    throw CalculationError(QStringLiteral("%1の%2に数値がありません。").arg(employeeLabel(cn, employeeCode), item));
}

}  // namespace

// The tables are built on the first call and returned by reference, so the reference stays valid
// afterwards.
const MethodTables& methodTables(CalculationMethod method) {
    static const MethodTables perPerson{QStringLiteral("S実行個人別計算"), QStringLiteral("S実行個人別計算決定"),
                                        QStringLiteral("1")};
    static const MethodTables totalBudget{QStringLiteral("S実行総額配分"), QStringLiteral("S実行総額配分決定"),
                                          QStringLiteral("2")};
    return method == CalculationMethod::PerPerson ? perPerson : totalBudget;
}

DecidedRule readDecidedRule(db::CompanyConnection& cn, const AllocationRun& run, CalculationMethod method) {
    DecidedRule rule;
    QSqlQuery q = cn.exec(QStringLiteral("SELECT 設定名称, 基礎額Ａ, 基礎額Ｂ FROM S係数設定 "
                                         "WHERE 配分区分Code = ? AND 配分基準Code = ? AND 算定方式 = ?"),
                          {run.categoryCode, run.basisCode, methodTables(method).methodCode});
    // Flags are joined with OR, so a later False row cannot clear an earlier True. Two rows of
    // kind "03", one True for A and one True for B, leave both kindA[2] and kindB[2] set.
    while (q.next()) {
        const QString kind = db::fieldText(q, 0);
        const bool a = db::isTrue(q.value(1));
        const bool b = db::isTrue(q.value(2));
        rule.baseAUsed = rule.baseAUsed || a;
        rule.baseBUsed = rule.baseBUsed || b;
        // The kind's code as stored: "01" to "18", compared as text.
        for (const CoefficientKind& k : coefficientKinds()) {
            if (k.code() != kind)
                continue;
            rule.kindA[k.number - 1] = rule.kindA[k.number - 1] || a;
            rule.kindB[k.number - 1] = rule.kindB[k.number - 1] || b;
        }
    }
    return rule;
}

// Selects the same sources as writeDecidedRows, so the literals of unused values pass the checks.
// It returns normally when the row does not exist or when every value can be read.
void requireDecidedValues(db::CompanyConnection& cn, const AllocationRun& run, CalculationMethod method,
                          const DecidedRule& rule, qint64 id) {
    const bool perPerson = method == CalculationMethod::PerPerson;
    QSqlQuery q = cn.exec(QStringLiteral("SELECT r.社員Code, %1%2 FROM %3 r "
                                         "WHERE r.基準日 = ? AND r.配分区分 = ? AND r.配分基準 = ? AND r.ID = ?")
                              .arg(decidedSources(rule).join(QStringLiteral(", ")),
                                   perPerson ? QStringLiteral(", r.支給係数") : QString(), methodTables(method).runTable),
                          run.bound() + QVariantList{id});
    constexpr int kinds = kCoefficientKindCount;
    // Result positions: 0 the employee code, 1 base A, 2 to 19 its coefficients, 20 base B, 21 to
    // 38 its coefficients, 39 評価 and, for the per-person method, 40 支給係数.
    constexpr int baseA = 1, baseB = 2 + kinds, pay = 4 + 2 * kinds;
    if (!q.next())
        return;
    const QString code = q.value(0).toString();
    if (!currencyOf(q.value(baseA)))
        missing(cn, code, QStringLiteral("基礎額Ａ"));
    if (!currencyOf(q.value(baseB)))
        missing(cn, code, QStringLiteral("基礎額Ｂ"));
    // Kind 3 is looked up at positions 4 and 23. Both come from the same run column, so one name
    // serves the message.
    for (const CoefficientKind& k : coefficientKinds())
        if (!numberOf(q.value(baseA + k.number)) || !numberOf(q.value(baseB + k.number)))
            missing(cn, code, k.run());
    if (perPerson && !numberOf(q.value(pay)))
        missing(cn, code, QStringLiteral("支給係数"));
}

void writeDecidedRows(db::CompanyConnection& cn, const AllocationRun& run, CalculationMethod method,
                      const DecidedRule& rule, const QString& resultsTable,
                      const std::vector<std::pair<QString, QString>>& results) {
    const MethodTables& t = methodTables(method);
    QStringList columns = decidedColumns();
    QStringList sources = decidedSources(rule);
    // Each result extends both lists together, which keeps the positions paired.
    for (const auto& [column, result] : results) {
        columns << column;
        sources << QStringLiteral("x.") + result;
    }
    const QVariantList key = run.bound();
    // Without the delete, the rows of an earlier calculation would remain beside the new ones. The
    // inner join below writes nothing for a run row whose employee has no row in the results
    // table.
    cn.exec(QStringLiteral("DELETE FROM %1 WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ?").arg(t.decidedTable), key);
    // Every name and literal comes from the program; the run is bound.
    cn.exec(QStringLiteral("INSERT INTO %1 (社員Code, 配分区分, 配分基準, 基準日, %2) "
                           "SELECT r.社員Code, r.配分区分, r.配分基準, r.基準日, %3 "
                           "FROM %4 r JOIN %5 x ON x.社員Code = r.社員Code "
                           "WHERE r.基準日 = ? AND r.配分区分 = ? AND r.配分基準 = ?")
                .arg(t.decidedTable, columns.join(QStringLiteral(", ")), sources.join(QStringLiteral(", ")), t.runTable,
                     resultsTable),
            key);
}

namespace {

QVariant calcNumber(const QVariantList& a) {
    const std::optional<double> v = numberOf(a.at(0));
    return v ? QVariant(*v) : QVariant();
}

QVariant roundedValue(const QVariantList& a) {
    if (a.at(0).isNull())
        return {};
    const double x = a.at(0).toDouble();
    const std::optional<double> rounded = RoundByUnit(x, a.at(1).toString(), a.at(2).toString());
    if (!rounded || !std::isfinite(x) || !std::isfinite(*rounded))
        return {};
    // An amount beyond the range becomes Null here, so the exception does not leave through the
    // SQL function that called this.
    try {
        return core::Currency::fromDouble(*rounded).toVariant();
    } catch (const core::ConversionError&) {
        return {};
    }
}

// Text that is no number gives 0, and "012" and "12" both give 12; codeOrder adds the text itself
// to separate such ties.
QVariant codeNumber(const QVariantList& a) { return a.at(0).toString().toLongLong(); }

// The amount (argument 0) × the coefficients after it, left to right in double precision; Null where
// a value cannot be read or the product is no number.
QVariant decidedProduct(const QVariantList& a) {
    // Stops at the first value that cannot be read. An amount of 200000 with 1.5 and 0.8 goes
    // through 300000 to 240000. An infinite product is kept, while infinity times 0 is no number
    // and gives Null.
    std::optional<double> product = currencyOf(a.at(0));
    for (qsizetype i = 1; product && i < a.size(); ++i) {
        const std::optional<double> factor = numberOf(a.at(i));
        product = factor ? std::optional<double>(*product * *factor) : std::nullopt;
    }
    return product && !std::isnan(*product) ? QVariant(*product) : QVariant();
}

// A coefficient read in SQL where it is stored as a number (the result is then the same double), by
// the C++ reading otherwise.
QString numberSql(const QString& v) {
    return QStringLiteral("CASE typeof(%1) WHEN 'real' THEN %1 WHEN 'integer' THEN CAST(%1 AS REAL) "
                          "ELSE haibun_calc_number(%1) END")
        .arg(v);
}

// base × the coefficients of the kinds that multiply one base amount; the other kinds are left
// out, as × 1 leaves every double as it is.
QString productSql(bool baseUsed, const QString& base, const std::array<bool, kCoefficientKindCount>& kinds) {
    // readDecidedRule sets the base flag with each kind flag, so an unused base comes with no
    // coefficients and the call is just the product of 0.0, which is 0.
    QStringList arguments{baseUsed ? QStringLiteral("r.") + base : QStringLiteral("0.0")};
    for (const CoefficientKind& k : coefficientKinds())
        if (kinds[k.number - 1])
            arguments << QStringLiteral("r.") + k.run();
    return QStringLiteral("haibun_decided_product(%1)").arg(arguments.join(QStringLiteral(", ")));
}

}  // namespace

void defineCalculationFunctions(db::CompanyConnection& cn) {
    cn.defineFunction("haibun_calc_number", 1, calcNumber);
    // The -1 allows a varying number of arguments, as the rule decides how many coefficients
    // follow the amount.
    cn.defineFunction("haibun_decided_product", -1, decidedProduct);
    cn.defineFunction("haibun_rounded_amount", 3, roundedValue);
    cn.defineFunction("haibun_code_order", 1, codeNumber);
}

QString codeOrder(const QString& codeColumn) {
    return QStringLiteral("haibun_code_order(%1), %1").arg(codeColumn);
}

// SQLite reads 9e999 as infinity, and abs covers the negative one. The Null test makes the result
// false instead of Null.
QString isFinite(const QString& value) { return QStringLiteral("(%1 IS NOT NULL AND abs(%1) <> 9e999)").arg(value); }

int writeDecidedProducts(db::CompanyConnection& cn, db::WorkTables& work, const AllocationRun& run,
                         CalculationMethod method, const DecidedRule& rule) {
    // Registered before the statement below, which calls these functions.
    defineCalculationFunctions(cn);
    const bool perPerson = method == CalculationMethod::PerPerson;
    QStringList columns{QStringLiteral("r.ID AS id"), QStringLiteral("r.社員Code AS 社員Code"),
                        QStringLiteral("COALESCE(CAST(r.評価 AS TEXT), '') AS 評価"),
                        productSql(rule.baseAUsed, QStringLiteral("基礎額Ａ"), rule.kindA) + QStringLiteral(" AS a"),
                        productSql(rule.baseBUsed, QStringLiteral("基礎額Ｂ"), rule.kindB) + QStringLiteral(" AS b")};
    if (perPerson)
        columns << numberSql(QStringLiteral("r.支給係数")) + QStringLiteral(" AS pay");
    work.createAs(kDecidedProducts,
                  QStringLiteral("SELECT %1 FROM %2 r WHERE r.基準日 = ? AND r.配分区分 = ? AND r.配分基準 = ? ORDER BY r.ID")
                      .arg(columns.join(QStringLiteral(", ")), methodTables(method).runTable),
                  run.bound());
    // A Null product is a value that could not be read, or a product that is no number (which the
    // amounts' check names later).
    QSqlQuery unread = cn.exec(QStringLiteral("SELECT id FROM %1 WHERE a IS NULL OR b IS NULL%2 ORDER BY id")
                                   .arg(db::WorkTables::qualified(kDecidedProducts),
                                        perPerson ? QStringLiteral(" OR pay IS NULL") : QString()));
    // The first row in id order with an unreadable value throws and ends the calculation. A row
    // whose values can all be read but whose product is no number passes, and its Null stays in
    // the work table.
    while (unread.next())
        requireDecidedValues(cn, run, method, rule, unread.value(0).toLongLong());
    return cn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::WorkTables::qualified(kDecidedProducts))).toInt();
}

}  // namespace bonus
