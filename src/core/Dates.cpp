/*
 * Converts dates between typed text, QDate and the database's ISO text, and counts whole years
 * between two dates. Text input goes through parseDate, which tries the stored form first and the
 * wider patterns after it; isDate, toDate, rewriteAsSlashDate and sqlDate differ just in what they
 * do with a null result. The formatters return an empty string for an invalid date.
 */
#include "core/Dates.h"

#include "core/ConversionError.h"
#include "core/Numbers.h"

#include <QRegularExpression>
#include <optional>

namespace core {

namespace {

// The stored form "2024-06-30", read without the expressions below: reports and sheets read one
// for every row.
std::optional<QDate> plainIsoDate(const QString& text) {
    // No value means that the form differs and the patterns should be tried. A text of the right
    // form with an impossible day, such as 2000-02-30, gives a value holding an invalid date,
    // which ends the parsing.
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    int fields[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8}, ends[3] = {4, 7, 10};
    for (int f = 0; f < 3; ++f) {
        for (int i = starts[f]; i < ends[f]; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return std::nullopt;
            fields[f] = fields[f] * 10 + (c - u'0');
        }
    }
    return QDate(fields[0], fields[1], fields[2]);
}

}  // namespace

QDate parseDate(const QString& text) {
    if (const std::optional<QDate> iso = plainIsoDate(text))
        return *iso;
    // The \2 demands the same sign twice: 2024/6/30 matches, 2024/6-30 does not. The sign itself
    // is group 2, so month and day are groups 3 and 4.
    static const QRegularExpression numeric(QStringLiteral("^([0-9]{4})([/.-])([0-9]{1,2})\\2([0-9]{1,2})$"));
    static const QRegularExpression kanji(
        QStringLiteral("^([0-9]{4}) *年 *([0-9]{1,2}) *月 *([0-9]{1,2}) *日$"));
    const QString t = toNarrowAscii(text).trimmed();
    int y = 0, m = 0, d = 0;
    if (const auto match = numeric.match(t); match.hasMatch()) {
        y = match.captured(1).toInt();
        m = match.captured(3).toInt();
        d = match.captured(4).toInt();
    } else if (const auto match = kanji.match(t); match.hasMatch()) {
        y = match.captured(1).toInt();
        m = match.captured(2).toInt();
        d = match.captured(3).toInt();
    } else {
        return {};
    }
    // QDate refuses a day the month does not have.
    return QDate(y, m, d);
}

bool isDate(const QString& text) { return parseDate(text).isValid(); }

QDate toDate(const QString& text) {
    const QDate date = parseDate(text);
    if (!date.isValid())
        throw ConversionError(QStringLiteral("『%1』は日付に変換できません。").arg(text));
    return date;
}

QString slashDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("yyyy/M/d")) : QString();
}

QString rewriteAsSlashDate(const QString& text) {
    const QDate date = parseDate(text);
    return date.isValid() ? slashDate(date) : text;
}

QString longDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("yyyy年M月d日")) : QString();
}

QString isoDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// An empty text throws too, so a column that may be null needs its own check before this call.
QVariant sqlDate(const QString& text) { return isoDate(toDate(text)); }

QDate dateFromSql(const QVariant& value) {
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate();
    case QMetaType::QDateTime: return value.toDateTime().date();
    // The format must match the whole text, so a text that also carries a time gives a null date.
    default: return QDate::fromString(value.toString(), QStringLiteral("yyyy-MM-dd"));
    }
}

int completedYears(const QDate& from, const QDate& at) {
    if (!from.isValid() || !at.isValid())
        throw ConversionError(QStringLiteral("日付がありません。"));
    // The anniversary in at's year; a day that year lacks runs on into the next month.
    const QDate anniversary = QDate(at.year(), from.month(), 1).addDays(from.day() - 1);
    return at.year() - from.year() - (anniversary > at ? 1 : 0);
}

QString CalcAge(const QDate& from, const QDate& at) { return QString::number(completedYears(from, at)); }

QString CalcServiceYears(const QDate& from, const QDate& at) { return CalcAge(from, at); }

}  // namespace core
