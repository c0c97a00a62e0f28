#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// Dates in their three forms: in memory the text "yyyy/m/d" (2024/6/30), in the database the ISO
// text "YYYY-MM-DD", on screen also the long form "2024年6月30日". A null QDate stands for no date.
namespace core {

// A date typed by the user or kept as text: "2024/6/30", "2024/06/30", "2024-06-30", "2024.6.30",
// "2024年6月30日", with full-width digits and signs read as ASCII and blanks around ignored. The
// year has four digits. Returns a null date for any other text, for an empty one and for a day that
// does not exist (2000/2/30).
QDate parseDate(const QString& text);
bool isDate(const QString& text);
// The same, for a conversion that must succeed; throws ConversionError.
QDate toDate(const QString& text);

// "yyyy/m/d", without leading zeros; empty for a null date.
QString slashDate(const QDate& date);
// A typed date rewritten as "yyyy/m/d"; a text that is not a date stays as it is.
QString rewriteAsSlashDate(const QString& text);
// "yyyy年M月d日", the long date of the status bar and the exports; empty for a null date.
QString longDate(const QDate& date);

// The SQL boundary. isoDate: "YYYY-MM-DD", empty for a null date. sqlDate: the bound value of a date
// kept as text (RunBaseDate and the like); throws ConversionError when the text is not a date.
// dateFromSql: a date column as read (ISO text, or null); a null date for null or other values.
QString isoDate(const QDate& date);
QVariant sqlDate(const QString& text);
QDate dateFromSql(const QVariant& value);

// Whole years from `from` to `at`: the difference of the years, less one while the anniversary in
// the year of `at` lies after `at`. 29 February counts as 1 March in a year without it; the
// anniversary itself counts as reached. Negative when `at` lies before `from`. Throws
// ConversionError for a null date.
int completedYears(const QDate& from, const QDate& at);
// The same as text, as the snapshot and the editors store and show it.
QString CalcAge(const QDate& from, const QDate& at);
QString CalcServiceYears(const QDate& from, const QDate& at);

}  // namespace core
