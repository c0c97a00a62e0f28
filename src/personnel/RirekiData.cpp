/*
 * Prepares the queries of the employee record and judges its code and dates. rirekiColumns fixes
 * the field order that the three load queries share, so rows can be read by position whichever
 * mode chose them. The code check queries the database only after the text has passed its form and
 * range tests. The date checks share one pattern: empty or unreadable text first, then the
 * comparison with today or the birth date, and last the range 1900 to 2099. Refusals come back as
 * values, and nothing here writes to the database.
 */
#include "personnel/RirekiData.h"

#include "core/Dates.h"
#include "core/Numbers.h"
#include "db/CompanyConnection.h"

#include <QRegularExpression>

namespace personnel {

const QStringList& rirekiColumns() {
    static const QStringList columns = QStringLiteral(
        "社員Code,氏名,フリガナ,性別,婚姻区分,世帯主区分,生年月日,入社日,最終学歴,郵便番号,住所1,住所2,電話番号,"
        "fax番号,出身地,住宅区分,採用区分,自由1,自由2,自由3,自由4,自由5,退職フラグ").split(QLatin1Char(','));
    return columns;
}

RirekiQuery rirekiQuery(RirekiLoadMode mode, const QString& employeeCode) {
    switch (mode) {
    case RirekiLoadMode::AllEmployees:
        return {QStringLiteral("SELECT %1 FROM 履歴書テーブル WHERE COALESCE(退職フラグ, 0) = 0 "
                               "ORDER BY CAST(社員Code AS INTEGER)")
                    .arg(rirekiColumns().join(QLatin1Char(','))),
                {}};
    case RirekiLoadMode::Narrowed: {
        QStringList qualified;
        // 社員Code stands in both joined tables, so the names need the r. prefix. ID goes last and
        // leaves positions 0 to 22 as in the other modes.
        for (const QString& c : rirekiColumns())
            qualified << QStringLiteral("r.") + c;
        return {QStringLiteral("SELECT %1, n.ID FROM 履歴書テーブル r INNER JOIN 社員絞込 n ON n.社員Code = r.社員Code "
                               "WHERE COALESCE(r.退職フラグ, 0) = 0 ORDER BY CAST(r.社員Code AS INTEGER)")
                    .arg(qualified.join(QLatin1Char(','))),
                {}};
    }
    case RirekiLoadMode::OneEmployee:
        break;
    }
    // 退職フラグ is not tested here: a retired employee is found by his code too, unlike in the two
    // list modes.
    return {QStringLiteral("SELECT %1 FROM 履歴書テーブル WHERE 社員Code = ? ORDER BY CAST(社員Code AS INTEGER)")
                .arg(rirekiColumns().join(QLatin1Char(','))),
            {employeeCode}};
}

const std::array<MasterList, 9>& rirekiMasters() {
    static const std::array<MasterList, 9> masters = {{
        {"最終学歴マスタ", "最終学歴"},
        {"出身地マスタ", "出身地"},
        {"住宅区分マスタ", "住宅区分"},
        {"採用区分マスタ", "採用区分"},
        {"自由マスタ1", "自由1"},
        {"自由マスタ2", "自由2"},
        {"自由マスタ3", "自由3"},
        {"自由マスタ4", "自由4"},
        {"自由マスタ5", "自由5"},
    }};
    return masters;
}

namespace {

bool isDigits(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

}  // namespace

std::optional<std::array<QString, 3>> optionCodesOf(db::CompanyConnection& connection, const QString& code) {
    // A code that is empty or not all digits ends here without a query.
    if (!isDigits(code))
        return std::nullopt;
    QSqlQuery q =
        connection.exec(QStringLiteral("SELECT 性別, 婚姻区分, 世帯主区分 FROM 履歴書テーブル WHERE 社員Code = ?"), {code});
    if (!q.next())
        return std::nullopt;
    return std::array<QString, 3>{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

EmployeeCodeCheck checkEmployeeCode(db::CompanyConnection& connection, const QString& text, bool adding,
                                    const QString& oldCode) {
    const QString suffix = QStringLiteral("･･･社員Code");
    // Trimmed before the test, so a text of spaces alone counts as missing.
    const QString digits = core::toNarrowAscii(text).trimmed();
    if (digits.isEmpty())
        return {text, QStringLiteral("未入力は許されません。") + suffix};
    const QString range = QStringLiteral("1～999999を入力してください。") + suffix;
    if (!isDigits(digits))
        return {text, range};
    // Leading zeros aside, more than six digits is beyond 999999.
    QString significant = digits;
    // Stops at one digit, so 000 becomes 0 and is refused by the number test below.
    while (significant.size() > 1 && significant.startsWith(QLatin1Char('0')))
        significant.remove(0, 1);
    // One to five digits are completed to six.
    const QString completed = core::PadEmployeeCode(digits);
    if (significant.size() > 6)
        return {completed, range + QStringLiteral(" ")};
    // At most six digits are left by now, so toInt cannot overflow.
    const int number = significant.toInt();
    if (number < 1)
        return {completed, range};
    // Rebuilt from the number, so 42 and 0000042 both become 000042 and meet the same duplicate
    // test.
    const QString code = QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0'));
    // An edited record may keep its own code: with oldCode 000042 an unchanged 000042 skips the
    // count, while adding always counts.
    if ((adding || code != oldCode) &&
        connection.scalar(QStringLiteral("SELECT count(*) FROM 履歴書テーブル WHERE 社員Code = ?"), {code}).toInt() > 0)
        return {code, QStringLiteral("社員Codeが重複しています。")};
    return {code, {}};
}

namespace {

core::Message dateRefusal(const QString& text, const char* item) {
    return {text + QStringLiteral("･･･") + QString::fromUtf8(item), QStringLiteral("入力エラー"), core::MsgIcon::Critical};
}

const QDate kFirstDate(1900, 1, 1);
const QDate kLastDate(2099, 12, 31);

// Empty, no date, before 1900/1/1, after 2099/12/31; the date itself when it passes these.
std::optional<core::Message> dateBoxRefusal(const QString& text, const char* item, QDate& date) {
    // Only emptiness and form are tested here; the range is left to rangeRefusal, so callers can
    // place their own comparison in between.
    if (text.isEmpty())
        return dateRefusal(QStringLiteral("未入力は許されません。"), item);
    date = core::parseDate(text);
    if (!date.isValid())
        return dateRefusal(QStringLiteral("日付の入力が正しくありません。"), item);
    return std::nullopt;
}

std::optional<core::Message> rangeRefusal(const QDate& date, const char* item) {
    // Both bounds are themselves accepted: 1900/1/1 passes, 1899/12/31 is refused.
    if (date < kFirstDate)
        return dateRefusal(QStringLiteral("1900年1月1日以降の日付を入力してください。"), item);
    if (date > kLastDate)
        return dateRefusal(QStringLiteral("2099年12月31日以前の日付を入力してください。"), item);
    return std::nullopt;
}

}  // namespace

std::optional<core::Message> birthDateRefusal(const QString& text, const QDate& today) {
    QDate date;
    if (auto refusal = dateBoxRefusal(text, "生年月日", date))
        return refusal;
    // Comes before the range test, so a date beyond both today and 2099 is reported as later than
    // today.
    if (date > today)
        return dateRefusal(QStringLiteral("現在の日付より古い日付を入力してください。"), "生年月日");
    return rangeRefusal(date, "生年月日");
}

std::optional<core::Message> hireDateRefusal(const QString& text, const QString& birthText) {
    QDate date;
    if (auto refusal = dateBoxRefusal(text, "入社日", date))
        return refusal;
    const QDate birth = core::parseDate(birthText);
    // A birth text that is no date is not compared, and a hire date equal to the birth date
    // passes.
    if (birth.isValid() && date < birth)
        return dateRefusal(QStringLiteral("生年月日より古い日付はありえません。"), "入社日");
    return rangeRefusal(date, "入社日");
}

}  // namespace personnel
