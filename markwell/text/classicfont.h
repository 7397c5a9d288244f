#pragma once
// The editor's windows are drawn in the classic "MS Sans Serif", or the desktop's sans-serif
// face where it is not installed.

#include <QFont>

inline QFont classicSansFont(qreal pointSize, bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}
