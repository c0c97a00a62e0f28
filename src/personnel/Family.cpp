/*
 * Builds the SQL texts for family entry and judges its input, holding no state between calls. Both
 * queries take one bound 社員Code and sort by the same keys, so their rows correspond while each
 * relationship code occurs once. The duplicate test reads the database, while the birth date check
 * works on the passed text and date alone.
 */
#include "personnel/Family.h"

#include "core/Dates.h"
#include "db/CompanyConnection.h"
#include "personnel/EmployeeRows.h"

namespace personnel {

namespace {

core::Message refusal(const QString& text) { return {text, QStringLiteral("入力エラー"), core::MsgIcon::Critical}; }

}  // namespace

QString familyRowsSql() {
    return QStringLiteral("SELECT 社員Code,氏名,フリガナ,続柄,性別,生年月日,扶養,同居,障害 FROM 家族テーブル "
                          "WHERE 社員Code = ? ORDER BY CAST(続柄 AS INTEGER), 続柄");
}

QString familyListSql() {
    // One name per code, so that a code the master holds twice does not list its row twice.
    const auto master = [](const char* table, const char* column, const char* alias) {
        // %2 is both the master's name column and the column of f that holds the code: for r this
        // joins 続柄マスタ on r.Code = f.続柄.
        return QStringLiteral(" LEFT JOIN (SELECT Code, MIN(%2) AS %2 FROM %1 GROUP BY Code) %3 ON %3.Code = f.%2")
            .arg(QString::fromUtf8(table), QString::fromUtf8(column), QString::fromUtf8(alias));
    };
    return QStringLiteral("SELECT f.社員Code, f.フリガナ, f.氏名, r.続柄, s.性別, f.生年月日, d.扶養, l.同居, h.障害, "
                          "f.続柄 AS 続柄Code FROM 家族テーブル f") +
           master("続柄マスタ", "続柄", "r") + master("性別マスタ", "性別", "s") + master("扶養マスタ", "扶養", "d") +
           master("同居マスタ", "同居", "l") + master("障害マスタ", "障害", "h") +
           QStringLiteral(" WHERE f.社員Code = ? ORDER BY CAST(f.続柄 AS INTEGER), f.続柄");
}

bool relationTaken(db::CompanyConnection& connection, const QString& employeeCode, const QString& relation) {
    return employeeHasRow(connection, QStringLiteral("家族テーブル"), QStringLiteral("続柄"), employeeCode, relation);
}

std::optional<core::Message> familyBirthDateRefusal(const QString& text, const QDate& today) {
    if (text.isEmpty())
        return refusal(QStringLiteral("生年月日を入力してください。"));
    const QDate date = core::parseDate(text);
    if (!date.isValid())
        return refusal(QStringLiteral("日付の入力が正しくありません。･･･生年月日"));
    // Today itself passes; a later date is refused.
    if (date > today)
        return refusal(QStringLiteral("現在の日付より古い日付を入力してください。･･･生年月日"));
    return std::nullopt;
}

}  // namespace personnel
