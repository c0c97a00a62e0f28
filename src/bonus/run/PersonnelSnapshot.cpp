#include "bonus/run/PersonnelSnapshot.h"

#include "core/Dates.h"
#include "db/CompanyConnection.h"

namespace bonus {

namespace {

QVariant isoOrNull(const QDate& date) { return date.isValid() ? QVariant(core::isoDate(date)) : QVariant(); }

// A date column in the form the program writes ("YYYY-MM-DD", a day that exists): the whole years
// can then be counted on the text, with the same result as core::completedYears.
QString isPlainDate(const QString& column) {
    return QStringLiteral("(typeof(%1) = 'text' AND %1 GLOB '[1-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' "
                          "AND date(%1) = %1)")
        .arg(column);
}

// Whole years from a plain date column to a date bound as its year and its "MM-DD": the anniversary
// in that year is compared as text, 29 February falling after 28 February as 1 March does.
QString yearsTo(const QString& column) {
    return QStringLiteral("(? - CAST(substr(%1, 1, 4) AS INTEGER) - (substr(%1, 6) > ?))").arg(column);
}

QVariantList yearAndDay(const QDate& at) {
    return {at.year(), at.toString(QStringLiteral("MM-dd"))};
}

// IdoChuusyutsuNen: the employees with age and length of service in whole years. One statement when
// every date is plain; otherwise row by row, the dates read as the program reads them.
void takeInEmployees(db::CompanyConnection& cn, const QDate& baseDate, const QDate& ageCalcDate,
                     const QDate& serviceCalcDate, const SnapshotOptions& options) {
    cn.exec(QStringLiteral("DELETE FROM IdoChuusyutsuNen"));
    const bool current = options.employees == SnapshotEmployees::Current;
    const QString employed = current ? QStringLiteral("COALESCE(退職フラグ, 0) = 0")
                                     : QStringLiteral("(COALESCE(退職フラグ, 0) = 0 OR (退職フラグ <> 0 AND 退職日 >= ?))");
    const QVariantList employedValues = current ? QVariantList() : QVariantList{baseDate};
    const QString ageIso = core::isoDate(ageCalcDate);
    const QString serviceIso = core::isoDate(serviceCalcDate);
    const bool allPlain =
        cn.scalar(QStringLiteral("SELECT NOT EXISTS (SELECT 1 FROM 履歴書テーブル WHERE %1 AND NOT (%2 AND %3))")
                      .arg(employed, isPlainDate(QStringLiteral("生年月日")), isPlainDate(QStringLiteral("入社日"))),
                  employedValues)
            .toInt() != 0;
    if (allPlain) {
        cn.exec(QStringLiteral("INSERT INTO IdoChuusyutsuNen (社員Code, 生年月日, 入社日, 年齢算出年月日, 勤続年数算出年月日, "
                               "年齢, 勤続年数) SELECT 社員Code, 生年月日, 入社日, ?, ?, %1, %2 FROM 履歴書テーブル WHERE %3")
                    .arg(yearsTo(QStringLiteral("生年月日")), yearsTo(QStringLiteral("入社日")), employed),
                QVariantList{ageIso, serviceIso} + yearAndDay(ageCalcDate) + yearAndDay(serviceCalcDate) +
                    employedValues);
        return;
    }
    QSqlQuery employees =
        cn.exec(QStringLiteral("SELECT 社員Code, 生年月日, 入社日 FROM 履歴書テーブル WHERE %1").arg(employed), employedValues);
    QSqlQuery insert = cn.prepare(QStringLiteral(
        "INSERT INTO IdoChuusyutsuNen (社員Code, 生年月日, 入社日, 年齢算出年月日, 勤続年数算出年月日, 年齢, 勤続年数) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    while (employees.next()) {
        const QString code = employees.value(0).toString();
        const QDate birth = core::dateFromSql(employees.value(1));
        const QDate hired = core::dateFromSql(employees.value(2));
        if (options.missingDateStops && (!birth.isValid() || !hired.isValid()))
            throw db::DbError(QStringLiteral("社員コード %1 の生年月日または入社日がありません。").arg(code));
        const QVariant age = birth.isValid() ? QVariant(core::completedYears(birth, ageCalcDate)) : QVariant();
        const QVariant service =
            hired.isValid() ? QVariant(core::completedYears(hired, serviceCalcDate)) : QVariant();
        db::CompanyConnection::run(insert, {code, isoOrNull(birth), isoOrNull(hired), ageIso, serviceIso, age, service});
    }
}

// IdoChuusyutsuMax: the transfer in force, the latest one dated on or before the base date.
void findTransfersInForce(db::CompanyConnection& cn, const QDate& baseDate, TransferEmployees employees) {
    cn.exec(QStringLiteral("DELETE FROM IdoChuusyutsuMax"));
    const QString listed = employees == TransferEmployees::Listed
                               ? QStringLiteral(" AND 社員Code IN (SELECT 社員Code FROM 社員絞込)")
                               : QString();
    cn.exec(QStringLiteral("INSERT INTO IdoChuusyutsuMax (社員Code, MAXIdoubi) "
                           "SELECT 社員Code, MAX(異動日) FROM 異動テーブル WHERE 異動日 <= ?%1 GROUP BY 社員Code")
                .arg(listed),
            {baseDate});
}

// Positions 13–18: the names of the six codes of a row (alias), each the name of the first master
// row of its code; an empty or unknown code leaves its name empty.
const char* const kNameColumns[] = {"社員区分名", "所属大名", "所属小名", "役職名", "職種名", "コース名"};
QStringList nameLookups(const QString& row) {
    return {QStringLiteral("(SELECT 社員区分 FROM 社員区分マスタ WHERE Code = %1.社員区分 LIMIT 1)").arg(row),
            QStringLiteral("(SELECT 所属大 FROM 所属大マスタ WHERE Code = %1.所属大 LIMIT 1)").arg(row),
            QStringLiteral("(SELECT 所属小 FROM 所属小マスタ WHERE 所属大 = %1.所属大 AND Code = %1.所属小 LIMIT 1)").arg(row),
            QStringLiteral("(SELECT 役職 FROM 役職マスタ WHERE Code = %1.役職 LIMIT 1)").arg(row),
            QStringLiteral("(SELECT 職種 FROM 職種マスタ WHERE Code = %1.職種 LIMIT 1)").arg(row),
            QStringLiteral("(SELECT コース FROM コースマスタ WHERE Code = %1.コース LIMIT 1)").arg(row)};
}

// The masters of the six names as joins of a row (alias): the first master row of each code (by
// its place in the table, as the lookups find it).
QString nameJoins(const QString& row) {
    const auto master = [&](const char* alias, const char* table, const char* name, const char* code) {
        return QStringLiteral("LEFT JOIN (SELECT Code, %3 AS name, MIN(rowid) FROM %2 GROUP BY Code) %1 ON %1.Code = %4.%5 ")
            .arg(QString::fromLatin1(alias), QString::fromUtf8(table), QString::fromUtf8(name), row, QString::fromUtf8(code));
    };
    return master("n1", "社員区分マスタ", "社員区分", "社員区分") + master("n2", "所属大マスタ", "所属大", "所属大") +
           QStringLiteral("LEFT JOIN (SELECT 所属大, Code, 所属小 AS name, MIN(rowid) FROM 所属小マスタ GROUP BY 所属大, Code) n3 "
                          "ON n3.所属大 = %1.所属大 AND n3.Code = %1.所属小 ")
               .arg(row) +
           master("n4", "役職マスタ", "役職", "役職") + master("n5", "職種マスタ", "職種", "職種") +
           master("n6", "コースマスタ", "コース", "コース");
}

// IdoChuusyutsuMax2 positions 0–12 from the transfer in force; with ages, only the employees of
// IdoChuusyutsuNen and their age and length of service; with names, positions 13–18 as well.
void fillSnapshotRows(db::CompanyConnection& cn, bool withAges, bool withNames = false) {
    cn.exec(QStringLiteral("DELETE FROM IdoChuusyutsuMax2"));
    if (withAges) {
        cn.exec(QStringLiteral(
            "INSERT INTO IdoChuusyutsuMax2 (社員Code, MAXIdoubi, 社員区分, 所属大, 所属小, 役職, 職種, コース, "
            "年齢, 勤続年数, 等級, 号俸, 評語) "
            "SELECT m.社員Code, m.MAXIdoubi, i.社員区分, i.所属大, i.所属小, i.役職, i.職種, i.コース, "
            "n.年齢, n.勤続年数, i.等級, i.号俸, i.評語 "
            "FROM IdoChuusyutsuMax m "
            "JOIN 異動テーブル i ON i.社員Code = m.社員Code AND i.異動日 = m.MAXIdoubi "
            "JOIN IdoChuusyutsuNen n ON n.社員Code = i.社員Code"));
        return;
    }
    QStringList names;
    for (const char* column : kNameColumns)
        names << QString::fromUtf8(column);
    cn.exec(QStringLiteral(
                "INSERT INTO IdoChuusyutsuMax2 (社員Code, MAXIdoubi, 社員区分, 所属大, 所属小, 役職, 職種, コース, "
                "等級, 号俸, 評語%1) "
                "SELECT m.社員Code, m.MAXIdoubi, i.社員区分, i.所属大, i.所属小, i.役職, i.職種, i.コース, "
                "i.等級, i.号俸, i.評語%2 "
                "FROM IdoChuusyutsuMax m "
                "JOIN 異動テーブル i ON i.社員Code = m.社員Code AND i.異動日 = m.MAXIdoubi %3"
                "ORDER BY m.rowid")
                .arg(withNames ? QStringLiteral(", ") + names.join(QStringLiteral(", ")) : QString(),
                     withNames ? QStringLiteral(", n1.name, n2.name, n3.name, n4.name, n5.name, n6.name") : QString(),
                     withNames ? nameJoins(QStringLiteral("i")) : QString()));
}

// The names of one employee's row.
void fillNames(db::CompanyConnection& cn, const QString& employee) {
    const QStringList lookups = nameLookups(QStringLiteral("IdoChuusyutsuMax2"));
    QStringList sets;
    for (int i = 0; i < lookups.size(); ++i)
        sets << QStringLiteral("%1 = %2").arg(QString::fromUtf8(kNameColumns[i]), lookups[i]);
    cn.exec(QStringLiteral("UPDATE IdoChuusyutsuMax2 SET %1 WHERE 社員Code = ?").arg(sets.join(QStringLiteral(", "))),
            {employee});
}

}  // namespace

void BuildPersonnelSnapshot(db::CompanyConnection& cn, const QDate& baseDate, const QDate& ageCalcDate,
                            const QDate& serviceCalcDate, const SnapshotOptions& options) {
    if (!baseDate.isValid() || !ageCalcDate.isValid() || !serviceCalcDate.isValid())
        throw db::DbError(QStringLiteral("日付の形式が正しくありません。"));

    // One transaction: a failed build leaves the previous snapshot whole, and one commit is much
    // faster than one per statement.
    db::Transaction tx(cn);
    takeInEmployees(cn, baseDate, ageCalcDate, serviceCalcDate, options);
    if (!options.agesOnly) {
        findTransfersInForce(cn, baseDate, TransferEmployees::All);
        fillSnapshotRows(cn, true);
    }
    tx.commit();
}

void BuildTransferSnapshot(db::CompanyConnection& cn, const QDate& baseDate, TransferEmployees employees,
                           const std::optional<QString>& namedEmployee) {
    if (!baseDate.isValid())
        throw db::DbError(QStringLiteral("日付の形式が正しくありません。"));
    db::Transaction tx(cn);
    findTransfersInForce(cn, baseDate, employees);
    fillSnapshotRows(cn, false, !namedEmployee);
    if (namedEmployee)
        fillNames(cn, *namedEmployee);
    tx.commit();
}

}  // namespace bonus
