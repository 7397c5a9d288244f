#include "elementtext.h"

QString PageSkeletonHead()
{
    return QStringLiteral("<HTML>\n<HEAD>\n<TITLE></TITLE>\n</HEAD>\n<BODY>\n");
}

QString PageSkeletonTail()
{
    return QStringLiteral("\n</BODY>\n</HTML>");
}

QString PageSkeletonText(const QString &body)
{
    return PageSkeletonHead() + body + PageSkeletonTail();
}

namespace {

// A time format without its time-zone fields ("t" outside quoted text) and the blanks
// that stood next to them.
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
            while (!out.isEmpty() && out.back() == QLatin1Char(' '))
                out.chop(1);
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

QString DateTimeText(const QDateTime &when, const QLocale &locale)
{
    const QString date = locale.toString(when.date(), QLocale::ShortFormat);
    const QTime time = when.time();
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0)
        return date;
    const QString timeFormat = withoutTimeZone(locale.timeFormat(QLocale::LongFormat));
    return date + QLatin1Char(' ') + locale.toString(time, timeFormat);
}
