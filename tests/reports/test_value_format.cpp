#include "reports/ValueFormat.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>
#include <map>
#include <string>

using reports::formatValue;

namespace {

struct Case {
    QVariant value;
    const char* format;
    const char* expected;
};

TEST(ValueFormat, FormatsNumbersDatesAndNullAsTheLayoutsDo) {
    const Case cases[] = {
        // Amounts: thousands groups, no decimals, half away from zero, sign kept.
        {1000000, "#,##0", "1,000,000"},
        {0, "#,##0", "0"},
        {999, "##,##0", "999"},
        {-1234567, "#,##0", "-1,234,567"},
        {1234.5, "#,##0", "1,235"},
        {-0.4, "#,##0", "0"},
        {QStringLiteral("12,345"), "#,##0", "12,345"},
        {1.1, "##,##0.000", "1.100"},
        {12345.6789, "##,##0.000", "12,345.679"},
        {1.0005, "##,##0.000", "1.001"},  // as the screens show it, not the binary value's 1.000
        // Codes with leading zeros, from a number or from text.
        {123, "000000", "000123"},
        {QStringLiteral("42"), "000000", "000042"},
        // Text that is no number stays as it is.
        {QStringLiteral("abc"), "#,##0", "abc"},
        // Dates from the stored ISO text, the in-memory form and a QDate.
        {QStringLiteral("1965-04-01"), "yyyy\"年\"M\"月\"d\"日\"", "1965年4月1日"},
        {QStringLiteral("2024/4/1"), "yyyy/m/d", "2024/4/1"},
        {QDate(2024, 4, 1), "yyyy/MM/dd", "2024/04/01"},
        {QStringLiteral("2024-12-31 00:00:00"), "yyyy/m/d", "2024/12/31"},
        {QStringLiteral("不明"), "yyyy/m/d", "不明"},
        // Null is always empty; no format gives the value as it comes.
        {QVariant(), "#,##0", ""},
        {QVariant(QMetaType::fromType<int>()), "#,##0", ""},
        {QVariant(), "", ""},
        {2.5, "", "2.5"},
        {3.0, "", "3"},
        {QStringLiteral("000123"), "", "000123"},
        // Edge cases of the number formats: text around the digits, padding with groups, no whole digit.
        {1234, "\"¥\"#,##0\"円\"", "¥1,234円"},
        {-5, "\"¥\"#,##0", "-¥5"},
        {1234567, "000,000,000", "001,234,567"},
        {7, "00\\-00", "0007"},
        {0.5, "#.##", ".5"},
        {-0.0004, "##,##0.000", "0.000"},
        {1e20, "#,##0", "100,000,000,000,000,000,000"},
        {qint64(123456789012), "#,##0", "123,456,789,012"},
        {QDate(2024, 4, 1), "#,##0", "2024/04/01"},
        // Edge cases of the date formats: two-digit years and fields, unquoted text.
        {QDate(2024, 4, 5), "yy/m/d", "24/4/5"},
        {QDate(2024, 4, 5), "yyyy年mm月dd日", "2024年04月05日"},
        {QDateTime(QDate(1999, 12, 31), QTime(23, 0)), "yyyy\"年\"M\"月\"d\"日\"", "1999年12月31日"},
        {12, "yyyy/m/d", "12"},
        // A format of neither kind gives the value as it comes.
        {2.5, "@", "2.5"},
        {true, "", "True"},
    };
    // A format read once serves every value of its column, whatever came before.
    std::map<std::string, reports::ValueFormat> compiled;
    for (const Case& c : cases) {
        const QString format = QString::fromUtf8(c.format);
        EXPECT_EQ(formatValue(c.value, format), QString::fromUtf8(c.expected))
            << c.value.toString().toStdString() << " with " << c.format;
        const reports::ValueFormat& reused = compiled.try_emplace(c.format, format).first->second;
        EXPECT_EQ(reused.apply(c.value), QString::fromUtf8(c.expected))
            << c.value.toString().toStdString() << " with " << c.format << " read once";
    }
}

}  // namespace
