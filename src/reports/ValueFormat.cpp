/*
 * Reads a format text once, in the constructor, and keeps only the resulting settings: prefix,
 * suffix and digit counts for numbers, or a list of parts for dates. apply then picks the branch
 * by the kind found, reads the value through numberOf or dateOf, and renders it with number or
 * date. A value that cannot be read that way falls through to plainText, which also serves formats
 * without digit or date placeholders. Applying a format changes no state, so one object can serve
 * a whole column.
 */
#include "reports/ValueFormat.h"

#include "core/Dates.h"
#include "core/Numbers.h"

#include <QDateTime>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <vector>

namespace reports {

namespace {

// One token of a format text: a literal, or a placeholder character outside quotes.
struct Token {
    bool literal;
    QString text;
};

// Quoted text and a character after a backslash become literals, and neighbouring literals merge;
// every other character is a token of its own. yyyy"年" gives four tokens y and one literal 年. A
// quote left open takes the rest of the text, and a backslash at the very end stands as an
// ordinary character.
std::vector<Token> split(const QString& format) {
    std::vector<Token> tokens;
    auto addLiteral = [&tokens](const QString& s) {
        if (!tokens.empty() && tokens.back().literal)
            tokens.back().text += s;
        else
            tokens.push_back({true, s});
    };
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'"') {
            const qsizetype end = format.indexOf(u'"', i + 1);
            addLiteral(format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1));
            i = end < 0 ? format.size() : end;
        } else if (c == u'\\' && i + 1 < format.size()) {
            addLiteral(format.mid(++i, 1));
        } else {
            tokens.push_back({false, QString(c)});
        }
    }
    return tokens;
}

bool isNumberPlaceholder(const Token& p) {
    return !p.literal && (p.text == u"0" || p.text == u"#" || p.text == u"," || p.text == u".");
}

bool isDatePlaceholder(const Token& p) {
    // Tested first because a literal may be empty (from two quotes in a row) and text[0] needs a
    // character; other tokens hold exactly one.
    if (p.literal)
        return false;
    const QChar c = p.text[0].toLower();
    return c == u'y' || c == u'm' || c == u'd';
}

QString plainText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    case QMetaType::QDateTime:
        return value.toDateTime().date().toString(QStringLiteral("yyyy/MM/dd"));
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // The bound keeps the cast within qint64 and sends infinity to the general form below,
        // where NaN also goes by failing the first test.
        if (std::floor(d) == d && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

}  // namespace

std::optional<double> numberOf(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::LongLong:
        // The integers of report data, read directly rather than through the generic conversion.
        return double(value.toLongLong());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QString: {
        QString s = value.toString().trimmed();
        // Commas go wherever they stand, so 1,234 reads 1234; an empty text fails the conversion
        // and gives no number.
        s.remove(u',');
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (ok)
            return d;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<QDate> dateOf(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return core::dateFromSql(value);
    // The stored ISO text (a time after it is ignored) or the in-memory "yyyy/m/d".
    const QString s = value.toString().trimmed();
    // Only a longer text with a hyphen in fifth place is cut to ten characters: 2024-04-01 08:30
    // becomes 2024-04-01. The length test comes first so that s[4] exists.
    const QDate d = core::parseDate(s.size() > 10 && s[4] == u'-' ? s.left(10) : s);
    if (d.isValid())
        return d;
    return std::nullopt;
}

ValueFormat::ValueFormat(const QString& format) {
    const std::vector<Token> tokens = split(format);
    bool numberFormat = false, dateFormat = false;
    for (const Token& p : tokens) {
        // Commas and points do not count here, so yyyy.m.d stays a date. With both kinds of
        // placeholder present the number format wins.
        if (!p.literal && (p.text == u"0" || p.text == u"#"))
            numberFormat = true;
        else if (isDatePlaceholder(p))
            dateFormat = true;
    }
    if (numberFormat) {
        kind_ = Kind::Number;
        // The span from the first to the last number placeholder: what lies outside becomes prefix
        // or suffix, and literals inside it are dropped. #,##0.0# gives minInt_ 1, grouping,
        // minDec_ 1 and maxDec_ 2.
        qsizetype first = -1, last = -1;
        for (qsizetype i = 0; i < qsizetype(tokens.size()); ++i) {
            if (isNumberPlaceholder(tokens[i])) {
                if (first < 0)
                    first = i;
                last = i;
            }
        }
        bool afterPoint = false;
        for (qsizetype i = 0; i < qsizetype(tokens.size()); ++i) {
            const Token& p = tokens[i];
            if (i < first || i > last) {
                (i < first ? prefix_ : suffix_) += p.text;
                continue;
            }
            if (p.literal)
                continue;
            if (p.text == u".") {
                afterPoint = true;
            } else if (p.text == u",") {
                // A comma between digit placeholders groups thousands.
                grouping_ = grouping_ || (!afterPoint && i < last);
            } else if (afterPoint) {
                ++maxDec_;
                if (p.text == u"0")
                    minDec_ = maxDec_;
            } else if (p.text == u"0") {
                ++minInt_;
            }
        }
    } else if (dateFormat) {
        kind_ = Kind::Date;
        for (size_t i = 0; i < tokens.size(); ++i) {
            if (!isDatePlaceholder(tokens[i])) {
                if (dateParts_.empty() || dateParts_.back().field != 0)
                    dateParts_.push_back({0, 0, {}});
                dateParts_.back().text += tokens[i].text;
                continue;
            }
            // A run of the same letter is one field: yyyy, yy, mm, m, dd, d.
            const QChar c = tokens[i].text[0].toLower();
            // Upper and lower case count as the same letter. The loop leaves i on the last letter
            // of the run, and the outer loop steps past it.
            int run = 1;
            while (i + 1 < tokens.size() && isDatePlaceholder(tokens[i + 1]) &&
                   tokens[i + 1].text[0].toLower() == c) {
                ++run;
                ++i;
            }
            dateParts_.push_back({c.unicode(), run, {}});
        }
    }
}

QString ValueFormat::number(double x) const {
    // Rounded as the screens round, so that a value reads the same on paper as on the screen.
    const QString rounded = core::formatNumber(std::fabs(x), maxDec_);
    // whole and decimals are views into rounded, which must therefore outlive them and stay
    // unchanged.
    const qsizetype point = rounded.indexOf(u'.');
    const QStringView whole = point < 0 ? QStringView(rounded) : QStringView(rounded).first(point);
    QStringView decimals = point < 0 ? QStringView() : QStringView(rounded).sliced(point + 1);
    // The digits of the whole part without its separators and leading zeros.
    QVarLengthArray<QChar, 32> digits;
    for (const QChar c : whole) {
        if (c != u',' && (c != u'0' || !digits.isEmpty()))
            digits.append(c);
    }
    // Keeps the minus off a value that rounds to nothing: -0.4 in #,##0 prints 0, not -0.
    const bool zero =
        digits.isEmpty() && std::all_of(decimals.begin(), decimals.end(), [](QChar c) { return c == u'0'; });
    while (decimals.size() > minDec_ && decimals.endsWith(u'0'))
        decimals.chop(1);

    // With no digits left, as for 0.5, the zeros asked for decide what is printed: 0.0 gives 0.5
    // and #.0 gives .5. For 1234 in 000,000 the width is 6 and the pad 2, giving 001,234.
    const qsizetype width = std::max(digits.size(), qsizetype(minInt_));
    const qsizetype pad = width - digits.size();
    QString text;
    text.reserve(1 + prefix_.size() + width + width / 3 + 1 + decimals.size() + suffix_.size());
    // The sign stands before the prefix, which is why the digits are made from the absolute value.
    if (x < 0 && !zero)
        text += u'-';
    text += prefix_;
    // Padded with zeros to the places asked for; a separator before every group of three but the first.
    for (qsizetype k = 0; k < width; ++k) {
        if (grouping_ && k > 0 && (width - k) % 3 == 0)
            text += u',';
        text += k < pad ? QChar(u'0') : digits[k - pad];
    }
    if (!decimals.isEmpty()) {
        text += u'.';
        text += decimals;
    }
    text += suffix_;
    return text;
}

QString ValueFormat::date(const QDate& date) const {
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);  // once, not once for every field
    QString text;
    for (const DatePart& part : dateParts_) {
        // Three or more y give the full year, fewer give its last two digits with a leading zero:
        // 2005 prints 05. April is 4 for m and 04 for mm.
        if (part.field == 0)
            text += part.text;
        else if (part.field == u'y')
            text += part.run >= 3 ? QString::number(year) : QStringLiteral("%1").arg(year % 100, 2, 10, QChar(u'0'));
        else {
            const int n = part.field == u'm' ? month : day;
            // A month or day has at most two digits.
            if (part.run >= 2 || n >= 10)
                text += QChar(char16_t(u'0' + n / 10));
            text += QChar(char16_t(u'0' + n % 10));
        }
    }
    return text;
}

QString ValueFormat::apply(const QVariant& value) const {
    if (value.isNull() || !value.isValid())
        return {};
    switch (kind_) {
    case Kind::Plain:
        break;
    case Kind::Number:
        // The test is whether a number was read, not what it is, so 0 is formatted too; a date
        // under a number format comes out through plainText.
        if (const std::optional<double> n = numberOf(value))
            return number(*n);
        break;
    case Kind::Date:
        if (const std::optional<QDate> d = dateOf(value))
            return date(*d);
        break;
    }
    return plainText(value);
}

QString formatValue(const QVariant& value, const QString& format) { return ValueFormat(format).apply(value); }

}  // namespace reports
