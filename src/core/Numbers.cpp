/*
 * Reads typed numbers, does fixed-point yen arithmetic and formats both for display. Texts go
 * through readWritten, which splits them into a sign and digit strings; parseNumber makes a double
 * of these, while Currency::parse builds the scaled integer from the digits themselves, so that no
 * binary rounding enters. For display, groupedDecimal rounds and groups a string of decimal
 * digits, which both formatNumber overloads and Currency::toText supply. Overflow in Currency
 * arithmetic throws instead of wrapping.
 */
#include "core/Numbers.h"

#include "core/ConversionError.h"

#include <cmath>
#include <charconv>
#include <limits>
#include <string>

namespace core {

namespace {

// A number as written: sign, the digits of the whole part (separators removed) and of the fraction.
struct Written {
    bool negative = false;
    std::string whole;
    std::string fraction;
};

// Scans once from left to right: "-1,234.5" gives negative, whole "1234" and fraction "5". A comma
// needs a digit on both sides, so ",5" and "1,,2" are refused, but the size of the groups is not
// looked at.
std::optional<Written> readWritten(const QString& text) {
    const QString t = toNarrowAscii(text).trimmed();
    Written w;
    int i = 0;
    const int n = static_cast<int>(t.size());
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        w.negative = t[i] == u'-';
        ++i;
    }
    // The bounds test lets the comma rule ask for the neighbours at either end of the text.
    auto isDigit = [&](int k) { return k >= 0 && k < n && t[k] >= u'0' && t[k] <= u'9'; };
    for (; i < n && t[i] != u'.'; ++i) {
        if (isDigit(i))
            w.whole += static_cast<char>(t[i].unicode());
        else if (t[i] == u',' && isDigit(i - 1) && isDigit(i + 1))
            continue;
        else
            return std::nullopt;
    }
    if (i < n) {  // the decimal point
        for (++i; i < n; ++i) {
            if (!isDigit(i))
                return std::nullopt;
            w.fraction += static_cast<char>(t[i].unicode());
        }
    }
    // Blank text, a lone sign and a lone point arrive here without a digit.
    if (w.whole.empty() && w.fraction.empty())
        return std::nullopt;
    return w;
}

[[noreturn]] void notANumber(const QString& text) {
    throw ConversionError(QStringLiteral("『%1』は数値に変換できません。").arg(text));
}

[[noreturn]] void overflow() { throw ConversionError(QStringLiteral("数値が扱える範囲を越えています。")); }

// The magnitude digits × 10^-scale, rounded half away from zero to `decimals` places, grouped by
// thousands.
QString groupedDecimal(bool negative, std::string digits, int scale, int decimals) {
    // Pads on the left so that at least one whole digit stands before the fraction: "5" at scale 4
    // becomes "00005", which is 0.0005.
    if (digits.size() < static_cast<std::size_t>(scale) + 1)
        digits.insert(0, static_cast<std::size_t>(scale) + 1 - digits.size(), '0');
    if (scale > decimals) {
        // The first dropped digit alone decides the rounding. For 1234.5 as "12345000" with scale
        // 4 and no decimals, keep is 4 and digits[4] is '5', so "1234" goes up to "1235".
        const std::size_t keep = digits.size() - static_cast<std::size_t>(scale - decimals);
        const bool up = digits[keep] >= '5';
        digits.erase(keep);
        if (up) {
            // Carries through trailing nines: "999" turns into "000" and then gets a leading '1'.
            std::size_t k = digits.size();
            while (k > 0 && digits[k - 1] == '9')
                digits[--k] = '0';
            if (k == 0)
                digits.insert(digits.begin(), '1');
            else
                ++digits[k - 1];
        }
    } else {
        digits.append(static_cast<std::size_t>(decimals - scale), '0');
    }
    if (digits.size() < static_cast<std::size_t>(decimals) + 1)
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    const std::string fraction = digits.substr(whole.size());
    const std::size_t firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);

    std::string out;
    for (std::size_t k = 0; k < whole.size(); ++k) {
        // A comma goes in wherever the count of digits still to come is a multiple of three.
        if (k > 0 && (whole.size() - k) % 3 == 0)
            out += ',';
        out += whole[k];
    }
    if (decimals > 0)
        out += '.' + fraction;
    // A value that shows as zero shows without a minus.
    if (negative && digits.find_first_not_of('0') != std::string::npos)
        out.insert(out.begin(), '-');
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

std::string magnitudeDigits(qint64 raw) {
    // The negation is done unsigned because the lowest qint64 has no positive counterpart in its
    // own type.
    const quint64 magnitude = raw < 0 ? 0 - static_cast<quint64>(raw) : static_cast<quint64>(raw);
    return std::to_string(magnitude);
}

}  // namespace

QString toNarrowAscii(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        // The full-width block lies 0xFEE0 above ASCII in the same order, so U+FF10 (０) becomes
        // U+0030 (0).
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(static_cast<char16_t>(u - 0xFEE0));
        else if (u == 0x3000)
            c = u' ';
        else if (u == 0x2212)  // the minus sign some input methods give for －
            c = u'-';
    }
    return out;
}

std::optional<double> parseNumber(const QString& text) {
    const auto w = readWritten(text);
    if (!w)
        return std::nullopt;
    // The added zeros put digits on both sides of the point: ".5" is read as "0.50" and "5." as
    // "5.0".
    const std::string plain = (w->whole.empty() ? "0" : w->whole) + "." + w->fraction + "0";
    double value = 0;
    // from_chars does not depend on the process locale's decimal point.
    if (std::from_chars(plain.data(), plain.data() + plain.size(), value).ec != std::errc())
        return std::nullopt;  // beyond the range of a double
    return w->negative ? -value : value;
}

bool isNumeric(const QString& text) { return parseNumber(text).has_value(); }

qint32 toLong(const QString& text) {
    const auto value = parseNumber(text);
    if (!value)
        notANumber(text);
    return toLong(*value);
}

qint32 toLong(double value) {
    const double r = std::nearbyint(value);  // the default rounding mode: halves to even
    // The range test is written as a negation so that NaN, for which both comparisons are false,
    // ends in overflow too and never reaches the cast.
    if (!(r >= std::numeric_limits<qint32>::min() && r <= std::numeric_limits<qint32>::max()))
        overflow();
    return static_cast<qint32>(r);
}

double Fix(double value) { return std::trunc(value); }

Currency Currency::fromYen(qint64 yen) {
    qint64 raw = 0;
    if (__builtin_mul_overflow(yen, kScale, &raw))
        overflow();
    return Currency(raw);
}

Currency Currency::fromDouble(double value) {
    const double r = std::nearbyint(value * kScale);
    // 2^63 is exactly representable; every double below it fits.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
        overflow();
    return Currency(static_cast<qint64>(r));
}

std::optional<Currency> Currency::parse(const QString& text) {
    const auto w = readWritten(text);
    if (!w)
        return std::nullopt;
    // Exactly four decimals are kept, so the digits read as ten-thousandths: "1.5" gives "1" and
    // "5000", together 15000.
    std::string digits = w->whole + (w->fraction + "0000").substr(0, 4);
    // What follows the fourth decimal only steers the rounding. "1.00005" leaves 10000 with rest
    // "5" and stays, being even; "1.00015" leaves 10001 and goes up to 10002.
    const std::string rest = w->fraction.size() > 4 ? w->fraction.substr(4) : std::string();
    quint64 magnitude = 0;
    for (char d : digits) {
        if (__builtin_mul_overflow(magnitude, quint64{10}, &magnitude) ||
            __builtin_add_overflow(magnitude, static_cast<quint64>(d - '0'), &magnitude))
            overflow();
    }
    // Halves to even, judged on every digit written after the fourth decimal.
    if (!rest.empty() && (rest[0] > '5' || (rest[0] == '5' && (rest.find_first_not_of('0', 1) != std::string::npos ||
                                                             magnitude % 2 == 1))))
        if (__builtin_add_overflow(magnitude, quint64{1}, &magnitude))
            overflow();
    constexpr quint64 limit = static_cast<quint64>(std::numeric_limits<qint64>::max());
    // The negative side reaches one further than the positive: a magnitude of 2^63 is accepted
    // with a minus only.
    if (magnitude > limit + (w->negative ? 1 : 0))
        overflow();
    return Currency(w->negative ? static_cast<qint64>(0 - magnitude) : static_cast<qint64>(magnitude));
}

Currency Currency::fromText(const QString& text) {
    const auto c = parse(text);
    if (!c)
        notANumber(text);
    return *c;
}

Currency Currency::fromVariant(const QVariant& value) {
    if (value.isNull())
        throw ConversionError(QStringLiteral("値がないため数値に変換できません。"));
    // Integers are scaled without passing through a double, so large amounts stay exact; types not
    // listed are read through their text form.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return fromYen(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    default:
        return fromText(value.toString());
    }
}

QString Currency::toText() const {
    // Works back from the display form: 1234.5 comes as "1,234.5000", loses its comma, then its
    // trailing zeros. The loop stops at the point, so the zero of "10." survives and only the
    // point is cut.
    QString text = groupedDecimal(raw_ < 0, magnitudeDigits(raw_), 4, 4).remove(u',');
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QVariant Currency::toVariant() const {
    // An amount with a fraction goes out as a double, which may not hold every large amount
    // exactly.
    if (raw_ % kScale == 0)
        return QVariant::fromValue<qint64>(raw_ / kScale);
    return toDouble();
}

Currency Currency::operator+(Currency other) const {
    qint64 sum = 0;
    if (__builtin_add_overflow(raw_, other.raw_, &sum))
        overflow();
    return Currency(sum);
}

Currency Currency::operator-(Currency other) const {
    qint64 difference = 0;
    if (__builtin_sub_overflow(raw_, other.raw_, &difference))
        overflow();
    return Currency(difference);
}

// Subtracting from zero brings the overflow check along: the lowest amount cannot be negated and
// throws.
Currency Currency::operator-() const { return Currency() - *this; }

QString formatNumber(double value, int decimals) {
    if (!std::isfinite(value))
        throw ConversionError(QStringLiteral("数値が扱える範囲を越えています。"));
    // A whole number of up to fifteen digits is its own fifteen significant digits.
    const double magnitude = std::fabs(value);
    if (magnitude < 1e15 && magnitude == std::floor(magnitude))
        return groupedDecimal(std::signbit(value), std::to_string(static_cast<qint64>(magnitude)), 0, decimals);
    // d.dddddddddddddde±x: the 15 significant digits a displayed double is taken to.
    char buffer[40];
    // Rounding works on these decimal digits. 1.0005 gives "100050000000000" with scale 14; for
    // three decimals the first dropped digit is the '5', so "1000" becomes "1001" and shows as
    // "1.001".
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14).ptr;
    const std::string s(buffer, end);
    const std::size_t e = s.find('e');
    std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
    int scale = 14 - std::stoi(s.substr(e + 1));
    // From 10^15 upwards the exponent exceeds 14 and the digits end left of the units place; zeros
    // fill the gap, one for 1e15.
    if (scale < 0) {
        digits.append(static_cast<std::size_t>(-scale), '0');
        scale = 0;
    }
    return groupedDecimal(std::signbit(value), digits, scale, decimals);
}

QString formatNumber(Currency value, int decimals) {
    return groupedDecimal(value.raw() < 0, magnitudeDigits(value.raw()), 4, decimals);
}

QString PadEmployeeCode(const QString& code) {
    if (code.isEmpty() || code.size() >= 6)
        return code;
    return code.rightJustified(6, u'0');
}

}  // namespace core
