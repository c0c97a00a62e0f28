/*
 * Supplies the query for an employee's transfers and checks the typed date and grade, returning a
 * refusal as a message for the caller to show. The query is built from transferColumns, so a
 * column's position in that list is also its position in the result row.
 */
#include "personnel/Transfers.h"

#include "core/Dates.h"
#include "core/Numbers.h"
#include "db/CompanyConnection.h"
#include "personnel/EmployeeRows.h"

namespace personnel {

namespace {

core::Message refusal(const QString& text) { return {text, QStringLiteral("入力エラー"), core::MsgIcon::Critical}; }

}  // namespace

const QStringList& transferColumns() {
    static const QStringList columns =
        QStringLiteral("社員Code,異動日,異動事由,社員区分,所属大,所属小,役職,職種,コース,等級,号俸,評語,コメント")
            .split(QLatin1Char(','));
    return columns;
}

QString transferRowsSql() {
    return QStringLiteral("SELECT %1 FROM 異動テーブル WHERE 社員Code = ? ORDER BY 異動日 DESC")
        .arg(transferColumns().join(QLatin1Char(',')));
}

bool transferDateTaken(db::CompanyConnection& connection, const QString& employeeCode, const QDate& date) {
    return employeeHasRow(connection, QStringLiteral("異動テーブル"), QStringLiteral("異動日"), employeeCode,
                          core::isoDate(date));
}

std::optional<core::Message> transferDateRefusal(const QString& text, const QString& hireDateText, QDate& date) {
    if (text.isEmpty())
        return refusal(QStringLiteral("未入力は許されません。･･･異動日"));
    // The caller's date is overwritten before the later checks, so it can be invalid or too early
    // after a refusal, and it is untouched when the text is empty. Use it only when nullopt comes
    // back.
    date = core::parseDate(text);
    if (!date.isValid())
        return refusal(QStringLiteral("日付の入力が正しくありません。･･･異動日"));
    const QDate hired = core::parseDate(hireDateText);
    // A transfer on the hire date itself passes.
    if (hired.isValid() && date < hired)
        return refusal(QStringLiteral("入社日より古い日付はありえません。･･･異動日"));
    return std::nullopt;
}

GradeCheck checkGrade(const QString& text) {
    if (text.isEmpty())
        return {text, refusal(QStringLiteral("未入力は許されません。･･･等級"))};
    const std::optional<double> n = core::parseNumber(text);
    if (!n)
        return {text, refusal(QStringLiteral("数字以外は許されません。 "))};
    // Both bounds are allowed: 1 and 20 pass, 0 and 21 are refused.
    if (*n < 1 || *n > 20)
        return {text, refusal(QStringLiteral("1～20を入力してください。･･･等級"))};
    return {core::formatNumber(*n, 0), std::nullopt};
}

}  // namespace personnel
