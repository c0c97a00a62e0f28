/*
 * Fixes how typed text becomes numbers, how numbers are rounded and displayed, and how Currency
 * calculates. Currency keeps a whole number of ten-thousandths in a 64-bit integer, so its sums
 * are exact and its range is that of the integer. Two rounding rules exist side by side and must
 * not be swapped: conversions take halves to the even neighbour, display takes them away from
 * zero. Input that can't be read or doesn't fit throws ConversionError, except in the parse
 * functions, which return an empty optional.
 */
#include "core/ConversionError.h"
#include "core/Numbers.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <limits>

using namespace core;

TEST(ParseNumber, AcceptedTexts) {
    // Wide digits, commas and both wide and mathematical minus signs read like their plain forms.
    // Digits may be missing on one side of the decimal point, but not on both.
    const std::pair<const char*, double> cases[] = {
        {"12345", 12345},      {"12,345", 12345},   {"1,234,567", 1234567}, {"05", 5},
        {"0", 0},              {"-12", -12},        {"+7", 7},              {" 42 ", 42},
        {"1.5", 1.5},          {".5", 0.5},         {"5.", 5},              {"1,234.500", 1234.5},
        {"999.999", 999.999},  {"１２，３４５", 12345}, {"－３", -3},          {"−3", -3},
        {"1,2345", 12345},  // a separator out of place is still a separator, as the boxes always took it
    };
    for (const auto& [text, value] : cases) {
        const auto parsed = core::parseNumber(QString::fromUtf8(text));
        // The value is dereferenced next, so a refused text has to end the test here.
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_DOUBLE_EQ(*parsed, value) << text;
    }
}

TEST(ParseNumber, RefusedTexts) {
    // A comma needs a digit on both sides and may not follow the decimal point. Exponents,
    // currency signs and hexadecimal are no numbers here, though general parsers often take some
    // of them.
    const char* cases[] = {"", " ", "-", ".", "abc", "12a", "1 2", ",123", "123,", "1,,2", "1.2.3",
                           "1.2,3", "1e3", "¥100", "--1", "12-", "0x10"};
    for (const char* text : cases) {
        EXPECT_FALSE(core::isNumeric(QString::fromUtf8(text))) << text;
        EXPECT_THROW(core::toLong(QString::fromUtf8(text)), core::ConversionError) << text;
    }
}

TEST(ToLong, RoundsHalvesToEvenAndRefusesOverflow) {
    // A half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, but 2.51 is past the half
    // and gives 3.
    const std::pair<const char*, qint32> cases[] = {
        {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"2.51", 3}, {"1,234.4", 1234}, {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<qint32>::min()},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(core::toLong(QString::fromUtf8(text)), value) << text;
    EXPECT_THROW(core::toLong(QStringLiteral("2147483648")), core::ConversionError);
    // The range is checked after rounding: this half goes to the even 2147483648, one more than
    // fits.
    EXPECT_THROW(core::toLong(QStringLiteral("2147483647.5")), core::ConversionError);
    // The overload for doubles follows the same rule as the one for text.
    EXPECT_EQ(core::toLong(0.5), 0);
    EXPECT_EQ(core::toLong(1.5), 2);
}

TEST(Fix, TruncatesTowardZero) {
    EXPECT_EQ(core::Fix(2.7), 2);
    EXPECT_EQ(core::Fix(-2.7), -2);
    // The value lies just below 100000 and must not be rounded up before the fraction is cut off.
    EXPECT_EQ(core::Fix(99999.99999999999), 99999);
    // Far beyond 32 bits, so the result can't pass through an int on the way.
    EXPECT_EQ(core::Fix(1e17 + 0.0), 1e17);
}

TEST(FormatNumber, WholeAndThreeDecimals) {
    // A value is first taken at 15 significant digits and then rounded. 12345678901234567
    // therefore becomes 123456789012346 followed by two zeros. A result that rounds to zero shows
    // no minus sign, as -0.4 does.
    const std::tuple<double, int, const char*> cases[] = {
        {0, 0, "0"},
        {5, 0, "5"},
        {1000, 0, "1,000"},
        {1234567, 0, "1,234,567"},
        {99999999999.0, 0, "99,999,999,999"},
        {-1234, 0, "-1,234"},
        {1234.5, 0, "1,235"},  // display rounds halves away from zero, unlike the conversions
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {-0.4, 0, "0"},
        {33333.333333333336, 0, "33,333"},
        {1, 3, "1.000"},
        {2.0 / 3.0, 3, "0.667"},
        {48.5, 3, "48.500"},
        {1234.5, 3, "1,234.500"},
        {999.999, 3, "999.999"},
        {1.0005, 3, "1.001"},  // taken at 15 digits, not at the binary value 1.000499…
        {0.0004, 3, "0.000"},
        {1e-320, 3, "0.000"},
        // Whole numbers on both sides of fifteen digits, and a negative zero.
        {999999999999999.0, 0, "999,999,999,999,999"},
        {-123456789012345.0, 3, "-123,456,789,012,345.000"},
        {1e15, 0, "1,000,000,000,000,000"},
        {12345678901234567.0, 0, "12,345,678,901,234,600"},  // taken at 15 digits
        {-0.0, 3, "0.000"},
    };
    for (const auto& [value, decimals, text] : cases)
        EXPECT_EQ(core::formatNumber(value, decimals), QString::fromUtf8(text)) << value << " / " << decimals;
}

TEST(Currency, ParsingIsExactWithHalvesToEven) {
    // The raw value counts ten-thousandths: 1,234,567 is stored as 12345670000. In that unit
    // 0.00005 is half of one and goes to the even 0, 0.00015 is 1.5 and goes to 2, and 0.000050001
    // is past the half and goes to 1. The last two rows are the ends of the 64-bit range.
    const std::pair<const char*, qint64> cases[] = {
        {"1,234,567", 12345670000},  {"0.0001", 1},        {"0.00005", 0},        {"0.00015", 2},
        {"0.000050001", 1},          {"-0.00015", -2},     {"12.34565", 123456},  {"12.34575", 123458},
        {"99,999,999,999", 999999999990000},
        {"922337203685477.5807", std::numeric_limits<qint64>::max()},
        {"-922337203685477.5808", std::numeric_limits<qint64>::min()},
    };
    for (const auto& [text, raw] : cases)
        EXPECT_EQ(core::Currency::fromText(QString::fromUtf8(text)).raw(), raw) << text;
    EXPECT_FALSE(core::Currency::parse(QStringLiteral("1,2x")).has_value());
    EXPECT_THROW(core::Currency::fromText(QString()), core::ConversionError);
    // The negative range is one unit longer, so these digits fit only with a minus sign.
    EXPECT_THROW(core::Currency::fromText(QStringLiteral("922337203685477.5808")), core::ConversionError);
    // In units this is the maximum and a half; the even neighbour is one above the maximum, so
    // rounding itself overflows.
    EXPECT_THROW(core::Currency::fromText(QStringLiteral("922337203685477.58075")), core::ConversionError);
}

TEST(Currency, FromDoubleRoundsHalvesToEvenAtFourDecimals) {
    EXPECT_EQ(core::Currency::fromDouble(2.00006).raw(), 20001);  // a sum of points taken to four decimals
    // Halves of the product by 10000, as the double gives it.
    EXPECT_EQ(core::Currency::fromDouble(0.00005).raw(), 0);
    // 0.00025 is 2.5 units and goes to 2, while 0.00035 below is 3.5 units and goes to 4.
    EXPECT_EQ(core::Currency::fromDouble(0.00025).raw(), 2);
    EXPECT_EQ(core::Currency::fromDouble(0.00035).raw(), 4);
    EXPECT_EQ(core::Currency::fromDouble(-1.00025).raw(), -10002);
    EXPECT_EQ(core::Currency::fromDouble(10000).raw(), 100000000);
    EXPECT_DOUBLE_EQ(core::Currency::fromDouble(1234.5678).toDouble(), 1234.5678);
    // Multiplied by 10000 this is 1e19, above the 64-bit limit of about 9.22e18.
    EXPECT_THROW(core::Currency::fromDouble(1e15), core::ConversionError);
    EXPECT_THROW(core::Currency::fromDouble(std::numeric_limits<double>::quiet_NaN()), core::ConversionError);
}

TEST(Currency, ArithmeticComparisonAndOverflow) {
    const core::Currency budget = Currency::fromText(QStringLiteral("1,000,000"));
    const core::Currency perPerson = Currency::fromText(QStringLiteral("250,000.5"));
    const core::Currency lump = Currency::fromYen(100000);
    // What the totals refresh computes: the budget less the other totals.
    const core::Currency left = budget - perPerson - lump - Currency();
    // 1,000,000 less 250,000.5 less 100,000 is 649,999.5; the default Currency at the end is zero
    // and changes nothing. Shown without decimals, the half goes away from zero, to 650,000.
    EXPECT_EQ(left.toText(), QStringLiteral("649999.5"));
    EXPECT_EQ(core::formatNumber(left, 0), QStringLiteral("650,000"));
    EXPECT_EQ((perPerson + lump).toText(), QStringLiteral("350000.5"));
    EXPECT_EQ((lump - budget).toText(), QStringLiteral("-900000"));
    EXPECT_EQ(core::formatNumber(lump - budget, 0), QStringLiteral("-900,000"));
    EXPECT_EQ((-lump).raw(), -1000000000);

    core::Currency sum;
    // Each 0.1 is exactly 1000 units, so three of them make the 3000 units of 0.3.
    for (int i = 0; i < 3; ++i)
        sum += core::Currency::fromText(QStringLiteral("0.1"));
    EXPECT_EQ(sum, core::Currency::fromText(QStringLiteral("0.3")));  // exact, unlike doubles

    EXPECT_LT(perPerson, budget);
    EXPECT_GE(core::Currency::fromText(QStringLiteral("99,999,999,999")), core::Currency::fromYen(99999999999));
    // The two sides differ by a single unit, which a comparison must still see at this size.
    EXPECT_LT(core::Currency::fromText(QStringLiteral("99,999,999,999.9999")), core::Currency::fromYen(100000000000));

    const core::Currency top = Currency::fromRaw(std::numeric_limits<qint64>::max());
    EXPECT_THROW(top + core::Currency::fromRaw(1), core::ConversionError);
    // The negated maximum is one above the minimum, so taking away 1 would still fit and 2 is the
    // first amount that doesn't.
    EXPECT_THROW(-top - core::Currency::fromRaw(2), core::ConversionError);
    // The minimum has no positive counterpart in 64 bits, so negating it must throw and not wrap
    // around.
    EXPECT_THROW(-core::Currency::fromRaw(std::numeric_limits<qint64>::min()), core::ConversionError);
    // The yen amount itself fits, but times 10000 it is about ten times the maximum.
    EXPECT_THROW(core::Currency::fromYen(std::numeric_limits<qint64>::max() / 1000), core::ConversionError);
}

TEST(Currency, TextAndDatabaseValues) {
    EXPECT_EQ(core::Currency().toText(), QStringLiteral("0"));
    // Zeros at the end of the fraction are dropped, and the decimal point with them.
    EXPECT_EQ(core::Currency::fromRaw(-30000).toText(), QStringLiteral("-3"));
    EXPECT_EQ(core::Currency::fromRaw(1).toText(), QStringLiteral("0.0001"));
    EXPECT_EQ(core::Currency::fromRaw(std::numeric_limits<qint64>::min()).toText(), QStringLiteral("-922337203685477.5808"));
    // The fraction .5808 rounds the amount away from zero, to 478 at the end. The minimum must be
    // formatted without negating it as a Currency, since that throws.
    EXPECT_EQ(core::formatNumber(core::Currency::fromRaw(std::numeric_limits<qint64>::min()), 0),
              QStringLiteral("-922,337,203,685,478"));
    // Exactly half a thousandth: display rounds it up to 2.001, where halves to even would give
    // 2.000.
    EXPECT_EQ(core::formatNumber(core::Currency::fromText(QStringLiteral("2.0005")), 3), QStringLiteral("2.001"));

    // A whole amount goes to the database as an integer, one with a fraction as a number that
    // reads back as a double.
    EXPECT_EQ(core::Currency::fromYen(1234).toVariant(), QVariant::fromValue<qint64>(1234));
    EXPECT_EQ(core::Currency::fromText(QStringLiteral("0.5")).toVariant().toDouble(), 0.5);
    // Integers of either size, doubles and text with separators are all read as yen, so 1234
    // becomes 12340000 units.
    EXPECT_EQ(core::Currency::fromVariant(QVariant(1234)).raw(), 12340000);
    EXPECT_EQ(core::Currency::fromVariant(QVariant::fromValue<qint64>(99999999999)).raw(), 999999999990000);
    EXPECT_EQ(core::Currency::fromVariant(QVariant(0.25)).raw(), 2500);
    EXPECT_EQ(core::Currency::fromVariant(QVariant(QStringLiteral("1,000"))).raw(), 10000000);
    EXPECT_THROW(core::Currency::fromVariant(QVariant()), core::ConversionError);  // the sum over no rows
    EXPECT_THROW(core::Currency::fromVariant(QVariant(QStringLiteral("abc"))), core::ConversionError);
}

TEST(PadEmployeeCode, CompletesToSixCharacters) {
    // Zeros are added in front only up to six characters. Longer codes are not cut, and an empty
    // code stays empty and doesn't turn into 000000.
    const std::pair<const char*, const char*> cases[] = {
        {"5", "000005"}, {"12", "000012"}, {"12345", "012345"}, {"123456", "123456"},
        {"1234567", "1234567"}, {"0", "000000"}, {"", ""},
    };
    for (const auto& [code, padded] : cases)
        EXPECT_EQ(core::PadEmployeeCode(QString::fromUtf8(code)), QString::fromUtf8(padded)) << code;
}
