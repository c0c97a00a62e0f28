#include "bonus/auto/Coefficients.h"

#include "bonus/auto/AutoInputWork.h"
#include "bonus/settings/CoefficientKinds.h"
#include "db/CompanyConnection.h"
#include "reports/ValueFormat.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace bonus {

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

const QString kPayCoefficient = QStringLiteral("支給係数");

// What a run row's lookup came to: the states below 10 decide, those from 10 stop the run.
enum LookupState {
    NotLookedUp = 0,   // an empty code: "×" without a lookup
    NotFound = 1,      // "×", the run row keeps its coefficient
    Found = 2,         // "○" and the coefficient written
    NoSourceRow = 10,  // the employee is missing from the roster or the records
    NoWholeNumber = 11,
    BadTableKey = 12,
    NoCoefficient = 13,
};

// Exactly one setting of the kind as automatic input for the base amount, under the run's method,
// and the kind among those listed for that base amount.
bool setAutomatic(AutoInputWork& work, const QString& code, bool baseAmountB) {
    if (!(baseAmountB ? work.kinds.inB(code) : work.kinds.inA(code)))
        return false;
    const AllocationRun& run = work.run();
    return work.connection()
               .scalar(QStringLiteral("SELECT COUNT(*) FROM S係数設定 WHERE 配分区分Code = ? AND 配分基準Code = ? "
                                      "AND 設定名称 = ? AND 入力区分Code = '2' AND 算定方式 = ? AND %1 <> 0")
                           .arg(baseAmountB ? QStringLiteral("基礎額Ｂ") : QStringLiteral("基礎額Ａ")),
                       {run.categoryCode, run.basisCode, code, work.methodCode()})
               .toInt() == 1;
}

// Where a kind's value comes from.
QString sourceTable(const CoefficientKind& kind) {
    return kind.source == KindSource::FreeItem ? QStringLiteral("履歴書テーブル") : QStringLiteral("IdoChuusyutsuMax3");
}

// The decision and the check of a kind whose run rows came to a LookupState `state` (over x), the
// coefficient of those Found being `value`.
void decideLookup(AutoInputWork& work, const QString& column, const QString& state, const QString& value,
                  std::function<void(const StoppedRow&, int state)> raise) {
    work.check(QStringLiteral("%1 >= %2").arg(state).arg(NoSourceRow), [&work, state, raise](const StoppedRow& row) {
        raise(row, work.valueAt(row, state).toInt());
    });
    work.decide(column, {QStringLiteral("CASE WHEN %1 = %2 THEN %3 END").arg(state).arg(Found).arg(value), {}},
                {AutoInputWork::mark(QStringLiteral("%1 = %2").arg(state).arg(Found)), {}});
}

// A kind looked up by key: the employee's roster value or free code, read as a whole number, finds
// the first row of that key (in the table's order) among the kind's rows for the category and
// basis, in auto_keys_NN.
void byKey(AutoInputWork& work, const CoefficientKind& kind) {
    db::CompanyConnection& cn = work.connection();
    const QString table = u(kind.table);
    const QString keyColumn = u(kind.keyColumn);
    const QString keys = QStringLiteral("auto_keys_") + kind.code();
    const QVariantList basis{work.run().categoryCode, work.run().basisCode};
    // The coefficients read as numbers once: ok is 0 where one is not.
    work.workTables().create(keys, QStringLiteral("k INTEGER PRIMARY KEY, v REAL, ok INTEGER"));
    cn.exec(QStringLiteral("INSERT OR IGNORE INTO temp.%1 (k, v, ok) SELECT haibun_whole_number(%2), haibun_number(係数値), "
                           "haibun_number(係数値) IS NOT NULL FROM %3 "
                           "WHERE 配分区分 = ? AND 配分基準 = ? AND haibun_whole_number(%2) IS NOT NULL ORDER BY ID")
                .arg(keys, keyColumn, table),
            basis);
    // A key that is no whole number stops the run at the first lookup.
    const std::optional<QVariant> badKey =
        onlyRowValue(cn, QStringLiteral("SELECT %1 FROM %2 WHERE 配分区分 = ? AND 配分基準 = ? "
                                        "AND haibun_whole_number(%1) IS NULL ORDER BY ID LIMIT 1")
                             .arg(keyColumn, table),
                     basis);

    const bool record = kind.source == KindSource::FreeItem;
    const QString source = record ? QStringLiteral("person") : QStringLiteral("roster");
    work.join(source, {record ? QStringLiteral("LEFT JOIN 履歴書テーブル person ON person.社員Code = r.社員Code")
                              : QStringLiteral("LEFT JOIN IdoChuusyutsuMax3 roster ON roster.社員Code = r.社員Code"),
                       {}});
    const QString value = source + QLatin1Char('.') + keyColumn;
    const QString key = AutoInputWork::wholeNumberSql(value);
    const QString found = QStringLiteral("key") + kind.code();
    work.join(found, {QStringLiteral("LEFT JOIN temp.%1 %2 ON %2.k = %3").arg(keys, found, key), {}});
    QStringList cases{QStringLiteral("WHEN %1.社員Code IS NULL THEN %2").arg(source).arg(NoSourceRow)};
    if (kind.keyType == KeyType::Code)
        cases << QStringLiteral("WHEN COALESCE(CAST(%1 AS TEXT), '') = '' THEN %2").arg(value).arg(NotLookedUp);
    if (badKey) {
        cases << QStringLiteral("WHEN %1 IS NULL THEN %2").arg(key).arg(NoWholeNumber)
              << QStringLiteral("WHEN 1 THEN %1").arg(BadTableKey);
    } else {
        // A row found had a whole number: the number is read again only where none was found.
        cases << QStringLiteral("WHEN %1.k IS NOT NULL THEN CASE WHEN %1.ok THEN %2 ELSE %3 END").arg(found).arg(Found).arg(NoCoefficient)
              << QStringLiteral("WHEN %1 IS NULL THEN %2").arg(key).arg(NoWholeNumber);
    }
    cases << QStringLiteral("WHEN %1.k IS NULL THEN %2").arg(found).arg(NotFound)
          << QStringLiteral("WHEN %1.ok = 0 THEN %2").arg(found).arg(NoCoefficient);
    const QString state = work.keep(QStringLiteral("state_") + kind.code(),
                                    QStringLiteral("CASE %1 ELSE %2 END").arg(cases.join(QLatin1Char(' '))).arg(Found));
    const QString coefficient = work.keep(QStringLiteral("value_") + kind.code(), found + QStringLiteral(".v"));

    decideLookup(work, kind.run(), state, coefficient, [&work, &kind, badKey](const StoppedRow& row, int stop) {
        const QString employee = row.employeeCode;
        const QString item = u(kind.item);
        const QVariant value = work.connection().scalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE 社員Code = ? ORDER BY rowid LIMIT 1").arg(u(kind.keyColumn), sourceTable(kind)),
            {employee});
        switch (stop) {
        case NoSourceRow:
            throw core::Error(QStringLiteral("社員Code %1 が %2 にありません。").arg(employee, sourceTable(kind)));
        case NoWholeNumber:
            throw core::Error(value.isNull() ? QStringLiteral("社員Code %1 の%2がありません。").arg(employee, item)
                                             : QStringLiteral("社員Code %1 の%2「%3」は整数ではありません。")
                                                   .arg(employee, item, value.toString()));
        case BadTableKey:
            throw core::Error(QStringLiteral("%1 の %2「%3」は整数ではありません。")
                                  .arg(u(kind.table), u(kind.keyColumn), badKey->toString()));
        default:
            throw core::Error(QStringLiteral("%1 の %2 %3 の係数値が数値ではありません。")
                                  .arg(u(kind.table), item)
                                  .arg(*wholeNumber(value)));
        }
    });
}

// A grade table (S係数評価, S支給係数評価あり) of the run's category and basis, read once: the rows
// in the order of 評価Code as a number (ties in the table's order), the last row of a grade giving
// its value. A value that is no number is kept as nullopt, a failure once an employee matches it.
// A row without a grade matches nobody.
QHash<QString, std::optional<double>> gradeValues(AutoInputWork& work, const QString& table, const QString& valueColumn) {
    QSqlQuery q = work.connection().exec(
        QStringLiteral("SELECT 評価Code, 評価, %1 FROM %2 WHERE 配分区分 = ? AND 配分基準 = ? ORDER BY ID").arg(valueColumn, table),
        {work.run().categoryCode, work.run().basisCode});
    struct Row {
        qint64 order;
        QVariant grade;
        QVariant value;
    };
    std::vector<Row> rows;
    while (q.next()) {
        const std::optional<qint64> order = wholeNumber(q.value(0));
        if (!order)
            throw core::Error(QStringLiteral("%1 の評価Code「%2」は整数ではありません。").arg(table, q.value(0).toString()));
        rows.push_back({*order, q.value(1), q.value(2)});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.order < b.order; });
    QHash<QString, std::optional<double>> byGrade;
    for (const Row& r : rows) {
        if (r.grade.isNull())
            continue;
        // Every matching row is read: one whose value is no number fails even when a later one decides.
        const auto earlier = byGrade.constFind(r.grade.toString());
        if (earlier == byGrade.constEnd() || *earlier)
            byGrade.insert(r.grade.toString(), reports::numberOf(r.value));
    }
    return byGrade;
}

// Every run row's own 評価 (none: the empty text) compared exactly with the grades of the table,
// kept in auto_grades_<name>.
void byGrade(AutoInputWork& work, const QString& table, const QString& valueColumn, const QString& column,
             const QString& name) {
    if (work.rowCount() == 0)
        return;
    QHash<QString, std::optional<double>> values;
    try {
        values = gradeValues(work, table, valueColumn);
    } catch (const core::Error&) {
        work.fail(std::current_exception());
        return;
    }
    const QString grades = QStringLiteral("auto_grades_") + name;
    work.workTables().create(grades, QStringLiteral("g TEXT PRIMARY KEY, v REAL, ok INTEGER"));
    QSqlQuery insert = work.connection().prepare(QStringLiteral("INSERT INTO temp.%1 (g, v, ok) VALUES (?, ?, ?)").arg(grades));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        db::CompanyConnection::run(insert, {it.key(), it.value() ? QVariant(*it.value()) : QVariant(), it.value().has_value()});

    const QString alias = QStringLiteral("grade_") + name;
    work.join(alias, {QStringLiteral("LEFT JOIN temp.%1 %2 ON %2.g = COALESCE(CAST(r.評価 AS TEXT), '')").arg(grades, alias), {}});
    const QString state =
        work.keep(QStringLiteral("state_") + name, QStringLiteral("CASE WHEN %1.g IS NULL THEN %2 WHEN %1.ok = 0 THEN %3 ELSE %4 END")
                                                      .arg(alias)
                                                      .arg(NotFound)
                                                      .arg(NoCoefficient)
                                                      .arg(Found));
    const QString value = work.keep(QStringLiteral("value_") + name, alias + QStringLiteral(".v"));
    decideLookup(work, column, state, value, [&work, table, valueColumn](const StoppedRow& row, int) {
        const QVariant grade = work.valueAt(row, QStringLiteral("COALESCE(CAST(r.評価 AS TEXT), '')"));
        throw core::Error(QStringLiteral("%1 の評価「%2」の%3が数値ではありません。").arg(table, grade.toString(), valueColumn));
    });
}

// 一律係数 of the one pay-coefficient setting of a method; nullopt when there is no row or more than one.
std::optional<QVariant> onlyPaySetting(AutoInputWork& work, const char* how) {
    return onlyRowValue(work.connection(),
                        QStringLiteral("SELECT 一律係数 FROM S支給係数設定 WHERE 配分区分 = ? AND 配分基準 = ? AND 設定方法 = ?"),
                        {work.run().categoryCode, work.run().basisCode, QString::fromLatin1(how)});
}

}  // namespace

void keisuu(AutoInputWork& work, const CoefficientKind& kind) {
    if (work.failed() || kind.source == KindSource::HandEntry)
        return;
    const QString code = kind.code();
    if (!setAutomatic(work, code, false) && !setAutomatic(work, code, true))
        return;
    if (kind.source == KindSource::Evaluation)
        byGrade(work, QStringLiteral("S係数評価"), QStringLiteral("係数値"), kind.run(), code);
    else
        byKey(work, kind);
}

void keisuu_shikyuu(AutoInputWork& work) {
    if (work.failed())
        return;
    if (onlyPaySetting(work, "3")) {
        work.flags.set(ItemProducedFlags::PayCoefficient);
        byGrade(work, QStringLiteral("S支給係数評価あり"), kPayCoefficient, kPayCoefficient, QStringLiteral("pay"));
    }
    if (work.failed())
        return;
    // The uniform value wins over the grades.
    const std::optional<QVariant> uniform = onlyPaySetting(work, "2");
    if (!uniform)
        return;
    work.flags.set(ItemProducedFlags::PayCoefficient);
    if (uniform->isNull()) {
        // Nothing found, nothing written: the rows keep their coefficients, also those the grades gave.
        work.decide(kPayCoefficient, {QStringLiteral("NULL"), {}}, {QStringLiteral("?"), {notFoundMark()}});
        return;
    }
    const std::optional<double> value = reports::numberOf(*uniform);
    if (!value) {
        work.fail(std::make_exception_ptr(
            core::Error(QStringLiteral("S支給係数設定 の一律係数「%1」が数値ではありません。").arg(uniform->toString()))));
        return;
    }
    work.decide(kPayCoefficient, {QStringLiteral("?"), {*value}},
                {QStringLiteral("?"), {*value != 0.0 ? foundMark() : notFoundMark()}});
}

}  // namespace bonus
