/*
 * Turns a set of search conditions into one bound SELECT and loads its rows into the caller's
 * record set. searchForm picks one of four query shapes; two of them read a snapshot table,
 * IdoChuusyutsuNen or IdoChuusyutsuMax2, which must be rebuilt for the base date before the load.
 * Conditions and their values are gathered side by side in a Where, so that placeholders and
 * values keep one order. The reading is the one condition tested outside SQL, by a row filter. The
 * list of masters feeds both the selection lists and the column names of the transfer conditions.
 */
#include "personnel/PersonnelSearch.h"

#include "core/Kana.h"
#include "db/CompanyConnection.h"
#include "db/RecordSet.h"
#include "personnel/SearchSnapshot.h"

#include <QStringList>
#include <QVariantList>

namespace personnel {

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// The conditions of a statement, each with its bound values, joined by AND.
struct Where {
    // The two lists grow together: the n-th ? belongs to the n-th value, which holds only while
    // each part has exactly one placeholder.
    QStringList parts;
    QVariantList values;
    void add(const QString& part, const QVariant& value) {
        parts << part;
        values << value;
    }
    // " AND …" after a condition of the statement's own, " WHERE …" in place of one.
    QString andSql() const { return parts.isEmpty() ? QString() : QStringLiteral(" AND ") + parts.join(QStringLiteral(" AND ")); }
    QString whereSql() const { return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND ")); }
};

// Either end may be absent. From 30 to 39 on n.年齢 gives n.年齢 >= ? AND n.年齢 <= ? with the values 30
// and 39.
void addRange(Where& where, const QString& column, const std::optional<int>& from, const std::optional<int>& to) {
    if (from)
        where.add(column + QStringLiteral(" >= ?"), *from);
    if (to)
        where.add(column + QStringLiteral(" <= ?"), *to);
}

}  // namespace

const std::array<SearchMaster, kSearchMasterCount>& searchMasters() {
    static const std::array<SearchMaster, kSearchMasterCount> masters = {{
        {"社員区分マスタ", "社員区分"},
        {"所属大マスタ", "所属大"},
        {"所属小マスタ", "所属小"},
        {"役職マスタ", "役職"},
        {"職種マスタ", "職種"},
        {"コースマスタ", "コース"},
    }};
    return masters;
}

std::vector<db::CodeName> searchMasterEntries(db::CompanyConnection& cn, int list) {
    // at() throws for a list number outside 0 to 5.
    const SearchMaster& m = searchMasters().at(static_cast<size_t>(list));
    return db::readCodeList(cn, QStringLiteral("SELECT Code, %1 FROM %2 ORDER BY CAST(Code AS INTEGER)")
                                    .arg(u(m.column), u(m.table)));
}

std::vector<db::CodeName> searchMasterEntries(db::CompanyConnection& cn, int list, const QDate& asOf,
                                              const QString& department) {
    const SearchMaster& m = searchMasters().at(static_cast<size_t>(list));
    Where where;
    // Only the section list is narrowed by 所属大. The department is bound even when empty, so an
    // empty one does not widen the list to every section.
    if (list == kSectionList)
        where.add(QStringLiteral("所属大 = ?"), department);
    if (asOf.isValid())
        where.add(QStringLiteral("設定年月日 <= ?"), asOf);
    return db::readCodeList(cn, QStringLiteral("SELECT Code, %1 FROM %2%3 ORDER BY CAST(Code AS INTEGER)")
                                    .arg(u(m.column), u(m.table), where.whereSql()),
                            where.values);
}

// 42 becomes 000042; an empty text stays empty, so that it still counts as no condition in
// searchForm.
QString PadEmployeeCode(const QString& code) {
    if (code.isEmpty() || code.size() >= 6)
        return code;
    return QString(6 - code.size(), QLatin1Char('0')) + code;
}

SearchForm searchForm(const SearchConditions& c) {
    if (!c.employeeCode.isEmpty())
        return SearchForm::CodeLookup;
    bool masterCode = false;
    for (const QString& code : c.masterCodes)
        masterCode = masterCode || !code.isEmpty();
    const bool anyCondition = !c.reading.isEmpty() || !c.gender.isEmpty() || masterCode || c.ageFrom || c.ageTo ||
                              c.serviceFrom || c.serviceTo;
    if (!anyCondition)
        return SearchForm::Plain;
    // masterShown alone does not get this far, as it is no condition; together with a gender, say,
    // it moves the search from the ages to the transfers.
    return c.masterShown || masterCode ? SearchForm::Transfers : SearchForm::Ages;
}

SearchForm searchEmployees(db::CompanyConnection& cn, const SearchConditions& c, const QDate& baseDate,
                           db::RecordSet& list) {
    const SearchForm form = searchForm(c);
    // Comes before the base date check, so a code is looked up even when the date is invalid.
    if (form == SearchForm::CodeLookup) {
        list.load(cn, QStringLiteral("SELECT 社員Code, 氏名 FROM 履歴書テーブル WHERE COALESCE(退職フラグ, 0) = 0 "
                                     "AND 社員Code = ? ORDER BY CAST(社員Code AS INTEGER)"),
                  {c.employeeCode});
        return form;
    }
    if (!baseDate.isValid())
        throw db::DbError(QStringLiteral("日付の形式が正しくありません。"));
    if (form == SearchForm::Plain) {
        list.load(cn, QStringLiteral("SELECT 社員Code, フリガナ, 氏名, 性別, 婚姻区分, 世帯主区分, 生年月日, 入社日, "
                                     "最終学歴, 郵便番号, 住所1, 住所2, 電話番号, fax番号, 出身地, 住宅区分, 採用区分, "
                                     "自由1, 自由2, 自由3, 自由4, 自由5 FROM 履歴書テーブル "
                                     "WHERE COALESCE(退職フラグ, 0) = 0 AND 入社日 <= ? ORDER BY CAST(社員Code AS INTEGER)"),
                  {baseDate});
        return form;
    }

    // Records and ages, or records and the transfers in force (an employee without one has no
    // master codes, age or service there, so meets no such condition).
    Where where;
    if (!c.gender.isEmpty())
        where.add(QStringLiteral("r.性別 = ?"), c.gender);
    QString sql;
    QString years;
    if (form == SearchForm::Ages) {
        // Must run before the load below, which joins the table it rebuilds.
        SelectIntoY(cn, baseDate);
        sql = QStringLiteral("SELECT r.社員Code, r.氏名, r.フリガナ, r.性別, n.年齢, n.勤続年数 "
                             "FROM 履歴書テーブル r JOIN IdoChuusyutsuNen n ON n.社員Code = r.社員Code");
        years = QStringLiteral("n.");
    } else {
        SelectIntoX(cn, baseDate);
        for (int i = 0; i < kSearchMasterCount; ++i)
            if (!c.masterCodes[static_cast<size_t>(i)].isEmpty())
                where.add(QStringLiteral("m.%1 = ?").arg(u(searchMasters()[static_cast<size_t>(i)].column)),
                          c.masterCodes[static_cast<size_t>(i)]);
        // The LEFT JOIN keeps an employee without a transfer when only gender or reading is given;
        // a condition on a column of m drops him, as a comparison with Null is not true.
        sql = QStringLiteral("SELECT r.社員Code, r.氏名, r.フリガナ, r.性別, m.社員区分, m.所属大, m.所属小, m.役職, "
                             "m.職種, m.コース, m.MAXIdoubi, m.年齢, m.勤続年数 "
                             "FROM 履歴書テーブル r LEFT JOIN IdoChuusyutsuMax2 m ON m.社員Code = r.社員Code");
        years = QStringLiteral("m.");
    }
    addRange(where, years + QStringLiteral("年齢"), c.ageFrom, c.ageTo);
    addRange(where, years + QStringLiteral("勤続年数"), c.serviceFrom, c.serviceTo);
    QVariantList values = where.values;
    // The placeholder of 入社日 follows the gathered conditions, so its value goes last: gender 1 and
    // an age from 30 bind 1, 30 and the base date.
    values << baseDate;
    sql += QStringLiteral(" WHERE COALESCE(r.退職フラグ, 0) = 0%1 AND r.入社日 <= ? ORDER BY CAST(r.社員Code AS INTEGER)")
               .arg(where.andSql());

    db::RecordSet::RowFilter keep;
    if (!c.reading.isEmpty()) {
        // Readings are stored in the capture's form: compared in one form, so that ﾀ is no prefix of
        // ﾀﾞ, ヤ finds やまだ and a space typed full-width finds one stored half-width.
        const QString prefix = core::comparableReading(c.reading);
        // Column 2 is フリガナ in both joined SELECTs above and must stay so for this filter.
        keep = [prefix](const QVariantList& row) {
            return core::comparableReading(row.at(2).toString()).startsWith(prefix);
        };
    }
    list.load(cn, sql, values, keep);
    return form;
}

}  // namespace personnel
