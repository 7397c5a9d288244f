#pragma once
// The product name: the main window's title and the title of every message box the
// editor shows.

#include <QString>

inline QString productTitle()
{
    return QStringLiteral("Markwell");
}
