#pragma once
// The heading element of the Heading dialog.

#include <QString>

// "<H" level, " ALIGN=\"CENTER\"" when centred, ">", the text, "</H" level ">".
QString HeadingTagText(int level, bool centred, const QString &selected);
