/*
 * Fixes the rules for counting whole years between dates, for reading dates typed as text, and for
 * writing them for display or for the database. Most checks run over tables of cases, with the
 * input attached to each failure. The two ways of reporting bad input are kept apart: parseDate
 * and dateFromSql return an invalid date, while toDate, sqlDate and the year functions throw
 * ConversionError.
 */
#include "core/ConversionError.h"
#include "core/Dates.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

QDate d(int y, int m, int day) { return QDate(y, m, day); }

// One pair of dates with the whole years expected between them, negative when the second date
// comes first.
struct YearsCase {
    QDate from;
    QDate at;
    int years;
};

// The count is the difference of the years, less one while the anniversary is still ahead in the
// later year. This rounds down below zero too: from 2024-06-30, the date 2023-07-01 gives -1, and
// 2023-06-29 gives -1 less one, so -2.
const YearsCase kYears[] = {
    {d(1960, 4, 1), d(2024, 4, 1), 64},    // the anniversary counts as reached
    {d(1960, 4, 1), d(2024, 3, 31), 63},   // the day before
    {d(1960, 4, 1), d(2024, 4, 2), 64},
    {d(1960, 12, 31), d(2024, 1, 1), 63},
    {d(2000, 2, 29), d(2023, 2, 28), 22},  // a year without 29 February: 1 March is the anniversary
    {d(2000, 2, 29), d(2023, 3, 1), 23},
    {d(2000, 2, 29), d(2024, 2, 28), 23},  // a leap year: 29 February itself
    {d(2000, 2, 29), d(2024, 2, 29), 24},
    {d(2000, 3, 1), d(2023, 2, 28), 22},
    {d(2024, 6, 30), d(2024, 6, 30), 0},
    {d(2024, 6, 30), d(2024, 6, 29), -1},  // the at date before the from date
    {d(2024, 6, 30), d(2023, 7, 1), -1},
    {d(2024, 6, 30), d(2023, 6, 29), -2},
};

}  // namespace

TEST(CompletedYears, TableOfCases) {
    for (const YearsCase& c : kYears) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString() + " → " + c.at.toString(Qt::ISODate).toStdString());
        // The three functions must agree on each case; the last two return the number as text.
        EXPECT_EQ(core::completedYears(c.from, c.at), c.years);
        EXPECT_EQ(core::CalcAge(c.from, c.at), QString::number(c.years));
        EXPECT_EQ(core::CalcServiceYears(c.from, c.at), QString::number(c.years));
    }
}

TEST(CompletedYears, NullDateIsAConversionError) {
    // The null date is put in the first place here and in the second place below.
    EXPECT_THROW(core::CalcAge(QDate(), d(2024, 1, 1)), core::ConversionError);
    EXPECT_THROW(core::CalcServiceYears(d(2024, 1, 1), QDate()), core::ConversionError);
}

TEST(ParseDate, AcceptedForms) {
    // Month and day may have one or two digits, and spaces are accepted around the text and after
    // the year and month signs.
    const std::pair<const char*, QDate> cases[] = {
        {"2024/6/30", d(2024, 6, 30)},
        {"2024/06/30", d(2024, 6, 30)},
        {"2024-06-30", d(2024, 6, 30)},
        {"2024.6.30", d(2024, 6, 30)},
        {"2024年6月30日", d(2024, 6, 30)},
        {"2024年 6月 1日", d(2024, 6, 1)},
        {" 1960/4/1 ", d(1960, 4, 1)},
        {"２０２４／６／３０", d(2024, 6, 30)},  // typed with the input method on
        {"２０２４年６月３０日", d(2024, 6, 30)},
        {"2000/2/29", d(2000, 2, 29)},
        {"1900/1/1", d(1900, 1, 1)},
    };
    for (const auto& [text, date] : cases) {
        EXPECT_EQ(core::parseDate(QString::fromUtf8(text)), date) << text;
        EXPECT_TRUE(core::isDate(QString::fromUtf8(text))) << text;
    }
}

TEST(ParseDate, RefusedTexts) {
    // 1900 is divisible by 100 but not by 400, so its 29 February is refused while that of 2000 is
    // accepted. Separators may not be mixed, the year needs four digits, and nothing may follow
    // the day, not even a time.
    const char* cases[] = {
        "",           "   ",         "2000/2/30",  "1900/2/29", "2023/2/29", "2024/13/1", "2024/0/1",
        "2024/6/0",   "2024/6/31",   "2024/6",     "6/30",      "24/6/30",   "20240630",  "2024/6-30",
        "2024/6/30x", "2024/6/30 12:00", "2024年6月30", "abc", "２０００／２／３０",
        "2023-02-29", "2024-13-01", "2024-06-3x", "2024-06_30",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(core::parseDate(QString::fromUtf8(text)).isValid()) << text;
        EXPECT_THROW(core::toDate(QString::fromUtf8(text)), core::ConversionError) << text;
    }
}

TEST(DateForms, FormattingAndTheSqlBoundary) {
    EXPECT_EQ(core::slashDate(d(2024, 6, 3)), QStringLiteral("2024/6/3"));
    EXPECT_EQ(core::slashDate(d(2024, 11, 30)), QStringLiteral("2024/11/30"));
    EXPECT_EQ(core::longDate(d(2024, 6, 30)), QStringLiteral("2024年6月30日"));
    EXPECT_EQ(core::isoDate(d(2024, 6, 3)), QStringLiteral("2024-06-03"));
    // A null date is written as empty text in each form, without an error.
    EXPECT_TRUE(core::slashDate(QDate()).isEmpty());
    EXPECT_TRUE(core::longDate(QDate()).isEmpty());
    EXPECT_TRUE(core::isoDate(QDate()).isEmpty());

    EXPECT_EQ(core::rewriteAsSlashDate(QStringLiteral("2024-04-01")), QStringLiteral("2024/4/1"));
    // Text that is no real date comes back unchanged, so what the user typed isn't lost.
    EXPECT_EQ(core::rewriteAsSlashDate(QStringLiteral("2000/2/30")), QStringLiteral("2000/2/30"));

    // Unlike the display forms, the value for a query must exist: empty text and impossible dates
    // throw.
    EXPECT_EQ(core::sqlDate(QStringLiteral("2024/6/3")), QVariant(QStringLiteral("2024-06-03")));
    EXPECT_THROW(core::sqlDate(QString()), core::ConversionError);
    EXPECT_THROW(core::sqlDate(QStringLiteral("2000/2/30")), core::ConversionError);

    EXPECT_EQ(core::dateFromSql(QStringLiteral("2024-06-03")), d(2024, 6, 3));
    // NULL from the database is an ordinary absence here, so it gives an invalid date and no
    // exception.
    EXPECT_FALSE(core::dateFromSql(QVariant()).isValid());
    EXPECT_FALSE(core::dateFromSql(QStringLiteral("2024/6/3")).isValid());  // the database holds ISO text only
    EXPECT_FALSE(core::dateFromSql(QStringLiteral("2000-02-30")).isValid());
}
