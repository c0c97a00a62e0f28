#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <compare>
#include <optional>

// Numbers as the input boxes, the calculation and the displays take them.
namespace core {

// Full-width ASCII forms (０-９, ／, －, ，, ．, …) and the ideographic blank as their ASCII forms, so
// that what is typed with the input method on reads like what is typed with it off.
QString toNarrowAscii(const QString& text);

// The numeric test of the boxes: blanks around ignored, an optional leading + or -, digits in which
// a comma between two digits of the whole part is a thousands separator, and an optional decimal
// point with fraction (".5" and "5." count). Full-width forms count as above. No exponent, no
// currency sign. nullopt for anything else, the empty text included.
std::optional<double> parseNumber(const QString& text);
bool isNumeric(const QString& text);

// A text read as a 32-bit whole number, the fraction rounded half to even (2.5 gives 2, 3.5 gives
// 4); throws ConversionError when the text is not a number or the result does not fit.
qint32 toLong(const QString& text);
// A double rounded half to even to a 32-bit whole number; throws ConversionError on overflow.
qint32 toLong(double value);
// Truncation toward zero (Fix(-2.7) is -2), not the floor.
double Fix(double value);

// A yen amount: a signed 64-bit count of ten-thousandths, exact in + and - and in comparison.
// Products and quotients are taken in double precision (toDouble) and brought back with fromDouble.
class Currency {
public:
    static constexpr qint64 kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(qint64 tenThousandths) { return Currency(tenThousandths); }
    // Whole yen; throws ConversionError beyond the range.
    static Currency fromYen(qint64 yen);
    // Rounded half to even to four decimals; throws ConversionError for NaN, infinity or overflow.
    static Currency fromDouble(double value);
    // A text by the numeric test above, rounded half to even to four decimals exactly as written;
    // nullopt for a text that is no number, ConversionError for one beyond the range.
    static std::optional<Currency> parse(const QString& text);
    // The same for a conversion that must succeed; throws ConversionError.
    static Currency fromText(const QString& text);
    // A database value (integer, real or numeric text); throws ConversionError for null or other.
    static Currency fromVariant(const QVariant& value);

    constexpr qint64 raw() const { return raw_; }
    double toDouble() const { return static_cast<double>(raw_) / kScale; }
    // Plain text without separators and without trailing zeros of the fraction: "1234.5", "-3", "0".
    QString toText() const;
    // The bound value: an integer for whole yen, else a double.
    QVariant toVariant() const;

    // Throw ConversionError on overflow.
    Currency operator+(Currency other) const;
    Currency operator-(Currency other) const;
    Currency operator-() const;
    Currency& operator+=(Currency other) { return *this = *this + other; }
    Currency& operator-=(Currency other) { return *this = *this - other; }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    constexpr explicit Currency(qint64 raw) : raw_(raw) {}
    qint64 raw_ = 0;
};

// Display with thousands separators and `decimals` places, halves rounded away from zero:
// decimals 0 is the format "##,##0" (1234.5 shows "1,235", zero "0", a negative keeps its minus),
// decimals 3 is "##,##0.000" (2/3 shows "0.667", 1 shows "1.000"). A double is first taken to 15
// significant digits, so that 1.0005 shows "1.001" and not the binary value's "1.000".
QString formatNumber(double value, int decimals);
QString formatNumber(Currency value, int decimals);

// An employee code completed to six characters with leading zeros (12 gives "000012"); an empty
// text and one of six or more characters stay as they are.
QString PadEmployeeCode(const QString& code);

}  // namespace core
