#pragma once
// The HR tag of the Horizontal Rule dialog.

#include <QString>

// "<HR", the attributes that are filled in or differ from the defaults, ">".
QString HRuleTagText(const QString &size, const QString &width, const QString &alignment,
                     const QString &color, bool noShading);
