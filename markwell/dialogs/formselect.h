#pragma once
// The SELECT block of the Selection Options dialog.

#include <QString>
#include <QStringList>

// First line "<SELECT NAME=\"name\" SIZE=\"height\"" (+ " MULTIPLE" when allowed) ">", a
// carriage return, then per option a line feed, a tab, "<OPTION>" and the text, then a
// line feed and "</SELECT>".
QString SelectBlockText(const QString &name, const QString &height, const QStringList &options,
                        bool multiple = false);
