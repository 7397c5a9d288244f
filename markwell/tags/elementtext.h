#pragma once
// The texts of the Elements menu commands that need no dialog.

#include <QDateTime>
#include <QLocale>
#include <QString>

// The standard page skeleton around the text `body`.
QString PageSkeletonText(const QString &body);
// A date and time as the locale writes a short date, one blank and a long time, without
// a time zone; at exactly midnight the date alone.
QString DateTimeText(const QDateTime &when, const QLocale &locale = QLocale());
