#include "elementtext.h"

#include <QRegularExpression>

QString PageSkeletonText(const QString &body)
{
    const QChar lf(u'\n');
    return QLatin1String("<HTML>") + lf + QLatin1String("<HEAD>") + lf
           + QLatin1String("<TITLE></TITLE>") + lf + QLatin1String("</HEAD>") + lf
           + QLatin1String("<BODY>") + lf + body + lf + QLatin1String("</BODY>") + lf
           + QLatin1String("</HTML>");
}

QString DateTimeText(const QDateTime &when, const QLocale &locale)
{
    const QString date = locale.toString(when.date(), QLocale::ShortFormat);
    if (when.time() == QTime(0, 0))
        return date;
    // The long time format may name the time zone; this text does not.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*")));
    return date + QLatin1Char(' ') + locale.toString(when.time(), timeFormat.trimmed());
}
