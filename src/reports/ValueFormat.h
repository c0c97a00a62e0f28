#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace reports {

// The format texts the layouts and exports carry, in the style of the stored layouts:
//   numbers  "#,##0", "##,##0.000", "000000" (digits, grouping, fixed decimals, half away from zero)
//   dates    "yyyy/m/d", "yyyy/MM/dd", yyyy"年"M"月"d"日" (m and M both mean the month)
// An empty format gives the value as it comes; Null always gives the empty text. A value the format
// cannot read (text that is no number for a number format, no date for a date format) is shown as it is.
QString formatValue(const QVariant& value, const QString& format);

// A format text read once, for the many values of a column: apply(v) gives formatValue(v, format).
class ValueFormat {
public:
    ValueFormat() = default;  // the empty format
    explicit ValueFormat(const QString& format);

    QString apply(const QVariant& value) const;

private:
    QString number(double x) const;
    QString date(const QDate& date) const;

    enum class Kind { Plain, Number, Date };
    Kind kind_ = Kind::Plain;
    // A number format: the text before and after the digits, and the digits it asks for.
    QString prefix_, suffix_;
    int minInt_ = 0, minDec_ = 0, maxDec_ = 0;
    bool grouping_ = false;
    // A date format: literal texts and fields (a letter y, m or d and the length of its run).
    struct DatePart {
        char16_t field;  // 0 for a literal text
        int run;
        QString text;
    };
    std::vector<DatePart> dateParts_;
};

// A value read as a number: numeric types, and text of a number (thousands separators allowed).
std::optional<double> numberOf(const QVariant& value);

// A value read as a date: QDate/QDateTime, or text in the stored ISO form ("2024-04-01", time
// allowed after it) or the in-memory form "2024/4/1".
std::optional<QDate> dateOf(const QVariant& value);

}  // namespace reports
