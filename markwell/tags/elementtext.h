#pragma once
// The texts of the Elements menu commands that need no dialog.

#include <QDateTime>
#include <QLocale>
#include <QString>

// The standard page skeleton around the text `body`: the five opening lines, the body on
// the line after "<BODY>", then "</BODY>" and "</HTML>" on lines of their own, joined by
// line feeds, with no line break at the end.
QString PageSkeletonText(const QString &body);
// What the skeleton puts before and after the body.
QString PageSkeletonHead();
QString PageSkeletonTail();

// A date and time as the locale writes a short date, one blank and a long time, without
// a time zone (nor the brackets around it); at midnight (to the second) the date alone.
QString DateTimeText(const QDateTime &when, const QLocale &locale = QLocale());

// A font size in points for the SIZE attribute: ASCII digits, no trailing zeros, a
// fraction only when there is one, with the locale's decimal separator (10.5 or 10,5).
QString FontSizeText(float points, const QLocale &locale = QLocale());
