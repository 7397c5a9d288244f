/*
 * Builds an HR tag that leaves out empty size and width and the default alignment and colour
 * entries, so only chosen values become attributes.
 */
#include "hrule.h"

QString HRuleTagText(const QString &size, const QString &width, const QString &alignment,
                     const QString &color, bool noShading)
{
    QString tag = QStringLiteral("<HR");
    if (!size.isEmpty())
        tag += QLatin1String(" SIZE=\"") + size + QLatin1Char('"');
    if (!width.isEmpty())
        tag += QLatin1String(" WIDTH=\"") + width + QLatin1Char('"');
    // Only the exact text "Center (Default)" is dropped; any other alignment, empty included, is
    // written as ALIGN.
    if (alignment != QLatin1String("Center (Default)"))
        tag += QLatin1String(" ALIGN=\"") + alignment + QLatin1Char('"');
    if (color != QLatin1String("(Default)"))
        tag += QLatin1String(" COLOR=\"") + color + QLatin1Char('"');
    if (noShading)
        tag += QLatin1String(" NOSHADE");
    return tag + QLatin1Char('>');
}
