/*
 * Builds a heading element around the selected text, with the level digit in both tags and an
 * optional centre alignment.
 */
#include "heading.h"

QString HeadingTagText(int level, bool centred, const QString &selected)
{
    const QString digit = QString::number(level);
    const QString align = centred ? QStringLiteral(" ALIGN=\"CENTER\"") : QString();
    return QLatin1String("<H") + digit + align + QLatin1Char('>') + selected + QLatin1String("</H")
           + digit + QLatin1Char('>');
}
