#include "elementtext.h"

QString pageSkeletonHead()
{
    return QStringLiteral("<HTML>\n<HEAD>\n<TITLE></TITLE>\n</HEAD>\n<BODY>\n");
}

QString pageSkeletonTail()
{
    return QStringLiteral("\n</BODY>\n</HTML>");
}

namespace {

// The closing bracket that belongs to an opening one, or a null character.
QChar closingBracket(QChar open)
{
    switch (open.unicode()) {
    case u'(': return u')';
    case u'[': return u']';
    case 0xFF08: return QChar(0xFF09); // full-width parentheses
    default: return QChar();
    }
}

// A time format without its time-zone fields ("t" outside quoted text), the brackets
// that held nothing but the zone, and the blanks that stood next to them.
QString withoutTimeZone(const QString &format)
{
    QString out;
    bool quoted = false;
    bool dropBlanks = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
        } else if (!quoted && c == QLatin1Char('t')) {
            qsizetype end = i;
            while (end < format.size() && format[end] == QLatin1Char('t'))
                ++end;
            while (!out.isEmpty() && out.back() == QLatin1Char(' '))
                out.chop(1);
            // "(t)", "[ t ]": the brackets go with the zone.
            qsizetype after = end;
            while (after < format.size() && format[after] == QLatin1Char(' '))
                ++after;
            const QChar close = out.isEmpty() ? QChar() : closingBracket(out.back());
            if (!close.isNull() && after < format.size() && format[after] == close) {
                out.chop(1);
                while (!out.isEmpty() && out.back() == QLatin1Char(' '))
                    out.chop(1);
                end = after + 1;
            }
            i = end - 1;
            dropBlanks = true;
            continue;
        } else if (dropBlanks && c == QLatin1Char(' ')) {
            continue;
        }
        if (dropBlanks && !out.isEmpty())
            out += QLatin1Char(' ');
        dropBlanks = false;
        out += c;
    }
    return out;
}

} // namespace

QString dateTimeText(const QDateTime &when, const QLocale &locale)
{
    const QString date = locale.toString(when.date(), QLocale::ShortFormat);
    const QTime time = when.time();
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0)
        return date;
    const QString timeFormat = withoutTimeZone(locale.timeFormat(QLocale::LongFormat));
    return date + QLatin1Char(' ') + locale.toString(time, timeFormat);
}

QString fontSizeText(float points, const QLocale &locale)
{
    // Digits as the number-to-text conversion writes them everywhere; only the decimal
    // separator is the locale's.
    QString text = QString::number(double(points), 'g', 7);
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    return text;
}

QString attributeText(const char *name, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QLatin1String("=\"") + value + QLatin1Char('"');
}

QString attributeTextIfGiven(const char *name, const QString &value)
{
    return value.isEmpty() ? QString() : attributeText(name, value);
}

TagPair fontTagText(const QString &face, std::optional<float> points, const QLocale &locale)
{
    if (!points)
        return {QLatin1String("<FONT") + attributeText("FACE", face) + QLatin1Char('>'), QStringLiteral("</font>")};
    return {QLatin1String("<FONT") + attributeText("FACE", face) + attributeText("SIZE", fontSizeText(*points, locale))
                + QLatin1Char('>'),
            QStringLiteral("</FONT>")};
}
