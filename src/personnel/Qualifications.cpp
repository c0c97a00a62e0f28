/*
 * Supplies the queries and checks behind qualification entry, keeping no state between calls. Both
 * row queries bind one 社員Code and sort by the same keys, so their rows correspond while each
 * qualification code occurs once. The date check takes the birth date as text and does not query
 * the database itself; storedBirthDate reads the stored one separately.
 */
#include "personnel/Qualifications.h"

#include "core/Dates.h"
#include "db/CompanyConnection.h"
#include "personnel/EmployeeRows.h"

namespace personnel {

namespace {

core::Message refusal(const QString& text) { return {text, QStringLiteral("入力エラー"), core::MsgIcon::Critical}; }

}  // namespace

QString qualificationRowsSql() {
    // The CAST puts code 2 before 10, which text order would reverse; the text then settles codes
    // of equal number, such as 1 and 01.
    return QStringLiteral("SELECT 社員Code,資格・免許,業務必要性,取得年月日 FROM 資格・免許テーブル "
                          "WHERE 社員Code = ? ORDER BY CAST(資格・免許 AS INTEGER), 資格・免許");
}

QString qualificationListSql() {
    // One name per code, so that a code the master holds twice does not list its row twice.
    return QStringLiteral(
        "SELECT q.社員Code, m.資格・免許, n.業務必要性, q.取得年月日, q.資格・免許 AS 資格・免許Code "
        "FROM 資格・免許テーブル q "
        "LEFT JOIN (SELECT Code, MIN(資格・免許) AS 資格・免許 FROM 資格・免許マスタ GROUP BY Code) m ON m.Code = q.資格・免許 "
        "LEFT JOIN (SELECT Code, MIN(業務必要性) AS 業務必要性 FROM 業務必要性マスタ GROUP BY Code) n "
        "ON n.Code = q.業務必要性 "
        "WHERE q.社員Code = ? ORDER BY CAST(q.資格・免許 AS INTEGER), q.資格・免許");
}

bool qualificationTaken(db::CompanyConnection& connection, const QString& employeeCode, const QString& qualification) {
    return employeeHasRow(connection, QStringLiteral("資格・免許テーブル"), QStringLiteral("資格・免許"), employeeCode,
                          qualification);
}

QDate storedBirthDate(db::CompanyConnection& connection, const QString& employeeCode) {
    return core::dateFromSql(
        connection.scalar(QStringLiteral("SELECT 生年月日 FROM 履歴書テーブル WHERE 社員Code = ?"), {employeeCode}));
}

std::optional<core::Message> acquisitionDateRefusal(const QString& text, const QString& birthDateText) {
    if (text.isEmpty())
        return refusal(QStringLiteral("取得年月日を入力してください。"));
    const QDate date = core::parseDate(text);
    if (!date.isValid())
        return refusal(QStringLiteral("日付の入力が正しくありません。･･･取得年月日"));
    const QDate birth = core::parseDate(birthDateText);
    // Equal dates pass. The message quotes the birth date as it was passed in, not as it was
    // parsed.
    if (birth.isValid() && date < birth)
        return refusal(QStringLiteral("生年月日") + birthDateText + QStringLiteral("より古い日付はありえません。･･･取得年月日"));
    return std::nullopt;
}

}  // namespace personnel
