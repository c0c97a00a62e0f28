#include "reports/ValueFormat.h"

#include "core/Dates.h"
#include "core/Numbers.h"

#include <QDateTime>
#include <cmath>
#include <vector>

namespace reports {

namespace {

// One token of a format text: a literal, or a placeholder character outside quotes.
struct Token {
    bool literal;
    QString text;
};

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
    if (p.literal)
        return false;
    const QChar c = p.text[0].toLower();
    return c == u'y' || c == u'm' || c == u'd';
}

QString formatNumber(double x, const std::vector<Token>& tokens) {
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < qsizetype(tokens.size()); ++i) {
        if (isNumberPlaceholder(tokens[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    QString prefix, suffix;
    int minInt = 0, minDec = 0, maxDec = 0;
    bool grouping = false, afterPoint = false;
    for (qsizetype i = 0; i < qsizetype(tokens.size()); ++i) {
        const Token& p = tokens[i];
        if (i < first || i > last) {
            (i < first ? prefix : suffix) += p.text;
            continue;
        }
        if (p.literal)
            continue;
        if (p.text == u".") {
            afterPoint = true;
        } else if (p.text == u",") {
            // A comma between digit placeholders groups thousands.
            grouping = grouping || (!afterPoint && i < last);
        } else if (afterPoint) {
            ++maxDec;
            if (p.text == u"0")
                minDec = maxDec;
        } else if (p.text == u"0") {
            ++minInt;
        }
    }

    // Rounded as the screens round, so that a value reads the same on paper as on the screen.
    const QString rounded = core::formatNumber(std::fabs(x), maxDec).remove(u',');
    QString integer = rounded.section(u'.', 0, 0);
    QString decimals = rounded.section(u'.', 1, 1);
    const bool zero = QString(integer + decimals).count(u'0') == integer.size() + decimals.size();
    while (decimals.size() > minDec && decimals.endsWith(u'0'))
        decimals.chop(1);
    while (integer.startsWith(u'0'))
        integer.remove(0, 1);
    if (integer.size() < minInt)
        integer = QString(minInt - integer.size(), u'0') + integer;
    if (grouping) {
        for (qsizetype pos = integer.size() - 3; pos > 0; pos -= 3)
            integer.insert(pos, u',');
    }
    QString text = prefix + integer;
    if (!decimals.isEmpty())
        text += u'.' + decimals;
    text += suffix;
    return (x < 0 && !zero) ? u'-' + text : text;
}

QString formatDate(const QDate& date, const std::vector<Token>& tokens) {
    QString text;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (!isDatePlaceholder(tokens[i])) {
            text += tokens[i].text;
            continue;
        }
        // A run of the same letter is one field: yyyy, yy, mm, m, dd, d.
        const QChar c = tokens[i].text[0].toLower();
        int run = 1;
        while (i + 1 < tokens.size() && isDatePlaceholder(tokens[i + 1]) && tokens[i + 1].text[0].toLower() == c) {
            ++run;
            ++i;
        }
        if (c == u'y')
            text += run >= 3 ? QString::number(date.year()) : QStringLiteral("%1").arg(date.year() % 100, 2, 10, QChar(u'0'));
        else {
            const int n = c == u'm' ? date.month() : date.day();
            text += run >= 2 ? QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')) : QString::number(n);
        }
    }
    return text;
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
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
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
    const QDate d = core::parseDate(s.size() > 10 && s[4] == u'-' ? s.left(10) : s);
    if (d.isValid())
        return d;
    return std::nullopt;
}

QString formatValue(const QVariant& value, const QString& format) {
    if (value.isNull() || !value.isValid())
        return {};
    if (format.isEmpty())
        return plainText(value);
    const std::vector<Token> tokens = split(format);
    bool numberFormat = false, dateFormat = false;
    for (const Token& p : tokens) {
        if (!p.literal && (p.text == u"0" || p.text == u"#"))
            numberFormat = true;
        else if (isDatePlaceholder(p))
            dateFormat = true;
    }
    if (numberFormat) {
        if (const std::optional<double> n = numberOf(value))
            return formatNumber(*n, tokens);
    } else if (dateFormat) {
        if (const std::optional<QDate> d = dateOf(value))
            return formatDate(*d, tokens);
    }
    return plainText(value);
}

}  // namespace reports
