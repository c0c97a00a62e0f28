#include "reports/ValueFormat.h"

#include <QDate>
#include <gtest/gtest.h>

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
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatValue(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected))
            << c.value.toString().toStdString() << " with " << c.format;
    }
}

}  // namespace
