/*
 * Builds a sheet showing, for each listed employee of a run, the base amounts and coefficients
 * that the settings use, with a Null coefficient left as an empty cell. inputCheckItems chooses
 * the columns; inputStatusCheck copies them into the work table SJCheck, keeps their headings in
 * SJCheck2 and reads both back into cells. The item list sets the order of the table's columns,
 * the headings, the final SELECT and the cell rules, so these must keep following the same list.
 * kojinbetsu and sougaku run the check for a fixed method code and show the sheet.
 */
#include "bonus/check/InputStatusCheck.h"

#include "bonus/run/RunRoster.h"
#include "bonus/settings/CoefficientKinds.h"
#include "core/Error.h"
#include "db/CompanyConnection.h"
#include "db/Schema.h"
#include "db/WorkTables.h"
#include "reports/ValueFormat.h"

#include <map>
#include <set>

namespace bonus {

namespace {

const QString kCheck = QStringLiteral("SJCheck");
const QString kTitles = QStringLiteral("SJCheck2");
const char* const kCoefficientFormat = "#,##0.000";

// What the two checks differ in.
struct CheckMethod {
    RunTable table;
    QString coefficient;  // the column after the grade: 支給係数 or 賞与係数
    QString caption;      // 個人別計算 or 総額配分, in the title
};

CheckMethod checkMethodOf(const QString& methodCode) {
    // A code without a run table is refused here, before the caller has created a work table or
    // read a setting.
    const std::optional<RunTable> table = runTableOfMethod(methodCode);
    if (!table)
        throw core::Error(QStringLiteral("算定方式 %1 の入力状況チェックはありません。").arg(methodCode));
    if (*table == RunTable::PerPerson)
        return {*table, QStringLiteral("支給係数"), QStringLiteral("個人別計算")};
    return {*table, QStringLiteral("賞与係数"), QStringLiteral("総額配分")};
}

// "name TYPE" as the stored table declares the column.
QString declaration(const db::TableDef& table, const QString& column) {
    // An unknown column raises a clear error instead of ending up in the SQL. Copying the declared
    // type gives the work table's column the same affinity, so SQLite does not convert the values
    // differently from the source.
    const int position = table.position(column);
    if (position < 0)
        throw db::DbError(QStringLiteral("テーブル %1 に項目 %2 がありません。").arg(table.name, column));
    return column + QLatin1Char(' ') + table.columns[static_cast<std::size_t>(position)].type;
}

// Null gives an empty cell, 1.2 a number shown as 1.200, and a value that is not a number is shown
// as its text, so that a wrong entry stays visible.
reports::CellValue coefficientCell(const QVariant& value) {
    if (value.isNull())
        return {};
    static const QString format = QString::fromLatin1(kCoefficientFormat);
    if (const std::optional<double> n = reports::numberOf(value))
        return reports::CellValue::ofNumber(*n, format);
    return reports::CellValue::textOf(value);
}

}  // namespace

// Puts the base amounts first and then the coefficient kinds in the order of coefficientKinds(),
// not in the order of the settings. A kind that the settings name but that list does not hold gets
// no column.
std::vector<CheckItem> inputCheckItems(db::CompanyConnection& cn, const QString& categoryCode,
                                       const QString& basisCode, const QString& methodCode) {
    const QString where = QStringLiteral(" FROM S係数設定 WHERE 配分区分Code = ? AND 配分基準Code = ? AND 算定方式 = ?");
    const QVariantList key{categoryCode, basisCode, methodCode};
    // The comparison yields 1 or 0 per row, so values of 0, 0 and 500 give a maximum of 1: one
    // setting with an amount is enough to show the column. An aggregate without GROUP BY returns
    // one row even when nothing matches, which is why next() is called without a test.
    QSqlQuery amounts = cn.exec(QStringLiteral("SELECT MAX(基礎額Ａ <> 0), MAX(基礎額Ｂ <> 0)") + where, key);
    amounts.next();
    const bool usesA = db::isTrue(amounts.value(0));
    const bool usesB = db::isTrue(amounts.value(1));

    std::set<QString> kinds;
    QSqlQuery named = cn.exec(QStringLiteral("SELECT DISTINCT 設定名称") + where, key);
    while (named.next())
        kinds.insert(named.value(0).toString());

    // The display name stands at position 3; the first row of a code decides.
    std::map<QString, QString> displayNames;
    // The display name is read by position from SELECT *, so it depends on the column order of the
    // table. emplace keeps the entry already present, which together with the order by ID lets the
    // lowest ID win.
    QSqlQuery names = cn.exec(QStringLiteral("SELECT * FROM S係数名称設定 ORDER BY ID"));
    while (names.next())
        displayNames.emplace(db::fieldText(names, QStringLiteral("Code")), db::fieldText(names, 3));

    std::vector<CheckItem> items;
    if (usesA)
        items.push_back({QStringLiteral("基礎額Ａ"), QStringLiteral("基礎額Ａ"), true});
    if (usesB)
        items.push_back({QStringLiteral("基礎額Ｂ"), QStringLiteral("基礎額Ｂ"), true});
    for (const CoefficientKind& k : coefficientKinds()) {
        if (!kinds.count(k.code()))
            continue;
        // A kind without a name is headed by its column, so that every heading stays over its column.
        const auto name = displayNames.find(k.code());
        const QString title = name == displayNames.end() || name->second.isEmpty() ? k.run() : name->second;
        items.push_back({k.run(), title, false});
    }
    return items;
}

reports::SpreadsheetExport inputStatusCheck(db::CompanyConnection& cn, const QString& methodCode,
                                            const AllocationRun& run, const QString& categoryName,
                                            const QString& basisName) {
    const CheckMethod method = checkMethodOf(methodCode);
    const QVariantList runKey = run.bound();
    const std::vector<CheckItem> items = inputCheckItems(cn, run.categoryCode, run.basisCode, methodCode);
    const QString runTable = runTableName(method.table);
    const db::TableDef& source = db::tableDef(runTable);
    const db::TableDef& records = db::tableDef(QStringLiteral("履歴書テーブル"));

    db::WorkTables tables(cn, {kCheck, kTitles});

    // SJCheck: code, name, the used items, grade, coefficient, total; the columns named from the
    // item list only.
    QStringList columns = {QStringLiteral("社員Code"), QStringLiteral("氏名")};
    QStringList declarations = {declaration(source, columns[0]), declaration(records, columns[1])};
    QStringList selected = {QStringLiteral("r.社員Code"), QStringLiteral("p.氏名")};
    QStringList tail;
    for (const CheckItem& item : items)
        tail << item.column;
    tail << QStringLiteral("評価") << method.coefficient << QStringLiteral("合計");
    for (const QString& column : tail) {
        columns << column;
        declarations << declaration(source, column);
        selected << QStringLiteral("r.") + column;
    }
    // ID is declared but left out of the INSERT, so SQLite numbers the rows itself.
    declarations << QStringLiteral("ID INTEGER PRIMARY KEY");
    tables.create(kCheck, declarations.join(QStringLiteral(", ")));
    // The inner join leaves out a run row whose employee has no record row, so such an employee
    // does not appear on the sheet.
    cn.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 r INNER JOIN 履歴書テーブル p ON r.社員Code = p.社員Code "
                           "WHERE r.基準日 = ? AND r.配分区分 = ? AND r.配分基準 = ?")
                .arg(db::WorkTables::qualified(kCheck), columns.join(QStringLiteral(", ")),
                     selected.join(QStringLiteral(", ")), runTable),
            runKey);

    // SJCheck2: the headings of the items, in item order.
    tables.create(kTitles, QStringLiteral("係数名称 TEXT, ID INTEGER PRIMARY KEY"));
    {
        // ID is assigned in ascending order on insertion into the new table, so reading by ID
        // below returns the headings in item order.
        QSqlQuery insert = cn.prepare(QStringLiteral("INSERT INTO %1 (係数名称) VALUES (?)").arg(db::WorkTables::qualified(kTitles)));
        for (const CheckItem& item : items)
            db::CompanyConnection::run(insert, {item.title});
    }

    reports::SpreadsheetExport sheet(QStringLiteral("基礎額・係数の入力状況チェック【%1】").arg(method.caption));
    sheet.setCell(1, 1, QStringLiteral("◆%1／%2◆基礎額・係数の入力状況チェック【%3】").arg(categoryName, basisName, method.caption));

    // C: the grade's column, after the headings of the items.
    const int gradeColumn = 3 + static_cast<int>(items.size());
    sheet.setCell(3, 1, QStringLiteral("社員Code"));
    sheet.setCell(3, 2, QStringLiteral("氏名"));
    {
        QSqlQuery titles = cn.exec(QStringLiteral("SELECT 係数名称 FROM %1 ORDER BY ID").arg(db::WorkTables::qualified(kTitles)));
        for (int c = 3; titles.next(); ++c)
            sheet.setCell(3, c, titles.value(0).toString());
    }
    sheet.setCell(3, gradeColumn, QStringLiteral("評価"));
    sheet.setCell(3, gradeColumn + 1, method.coefficient);
    sheet.setCell(3, gradeColumn + 2, QStringLiteral("合計"));

    // The per-person check shows the pay coefficient that the last calculation decided: the first
    // decided row of each employee by ID, read in one pass with the rows.
    QString coefficient = QStringLiteral("j.") + method.coefficient;
    // Both stay empty for the budget method: its coefficient is read from SJCheck itself and the
    // query has no placeholders to bind.
    QString decided;
    QVariantList values;
    if (method.table == RunTable::PerPerson) {
        coefficient = QStringLiteral("d.支給係数");
        // MIN(ID) is not read outside but must stay: SQLite takes the bare column 支給係数 from the
        // row that holds the minimum, and without it the row would be arbitrary. The LEFT JOIN
        // keeps employees that have no decided row yet, with an empty coefficient cell.
        decided = QStringLiteral(" LEFT JOIN (SELECT 社員Code, 支給係数, MIN(ID) FROM S実行個人別計算決定 "
                                 "WHERE 基準日 = ? AND 配分区分 = ? AND 配分基準 = ? GROUP BY 社員Code) d "
                                 "ON d.社員Code = j.社員Code");
        values = runKey;
    }
    QStringList read = {QStringLiteral("j.社員Code"), QStringLiteral("j.氏名")};
    for (const CheckItem& item : items)
        read << QStringLiteral("j.") + item.column;
    read << QStringLiteral("j.評価") << coefficient << QStringLiteral("j.合計");
    {
        // The aliases matter because both sides of the join have a 社員Code. The cast sorts codes by
        // number, and the text sorts codes of equal number.
        QSqlQuery rows = cn.exec(QStringLiteral("SELECT %1 FROM %2 j%3 ORDER BY CAST(j.社員Code AS INTEGER), j.社員Code")
                                     .arg(read.join(QStringLiteral(", ")), db::WorkTables::qualified(kCheck), decided),
                                 values);
        // Rules apply by position, so they repeat the order of the SELECT: code, name, the items,
        // grade, coefficient, total.
        std::vector<reports::SpreadsheetExport::CellRule> rules{reports::CellValue::textOf, reports::CellValue::textOf};
        for (const CheckItem& item : items)
            rules.push_back(item.baseAmount ? reports::CellValue::amount : coefficientCell);
        rules.insert(rules.end(), {reports::CellValue::textOf, coefficientCell, reports::CellValue::amount});
        sheet.setRows(4, reports::ReportData::fromQuery(rows), std::move(rules));
    }
    // The queries reading the work tables sit in inner blocks and have ended by now; SQLite
    // refuses to drop a table while a statement is still reading it.
    tables.drop();
    return sheet;
}

QString kojinbetsu(db::CompanyConnection& cn, const AllocationRun& run, const QString& categoryName,
                   const QString& basisName) {
    // Method "1" shows the pay coefficient of the decided rows, so the column stays empty until
    // the run has been calculated.
    return inputStatusCheck(cn, QStringLiteral("1"), run, categoryName, basisName).show();
}

QString sougaku(db::CompanyConnection& cn, const AllocationRun& run, const QString& categoryName,
                const QString& basisName) {
    // Method "2" takes 賞与係数 from the run row, where the budget division writes the unit price.
    return inputStatusCheck(cn, QStringLiteral("2"), run, categoryName, basisName).show();
}

}  // namespace bonus
