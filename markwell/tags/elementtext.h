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
// a time zone; at midnight (to the second) the date alone.
QString DateTimeText(const QDateTime &when, const QLocale &locale = QLocale());
