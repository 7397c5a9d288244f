#pragma once
// The texts of the Elements menu commands that need no dialog.

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

// The standard page skeleton put around a body: the five opening lines, the body on the
// line after "<BODY>", then "</BODY>" and "</HTML>" on lines of their own, joined by line
// feeds, with no line break at the end.
QString pageSkeletonHead();
QString pageSkeletonTail();

// A date and time as the locale writes a short date, one blank and a long time, without
// a time zone (nor the brackets around it); at midnight (to the second) the date alone.
QString dateTimeText(const QDateTime &when, const QLocale &locale = QLocale());

// One attribute as every composition writes it: a blank, the name, and the value in
// double quotes, written as it stands.
QString attributeText(const char *name, const QString &value);
// The same, or nothing when the value is empty.
QString attributeTextIfGiven(const char *name, const QString &value);

// The Font command's tags around the selection: from the menu with the size, from the
// toolbar (no size given) with the face alone and a closing tag in lower case.
struct TagPair {
    QString open;
    QString close;
};
TagPair fontTagText(const QString &face, std::optional<float> points, const QLocale &locale = QLocale());

// A font size in points for the SIZE attribute: ASCII digits, no trailing zeros, a
// fraction only when there is one, with the locale's decimal separator (10.5 or 10,5).
QString fontSizeText(float points, const QLocale &locale = QLocale());
