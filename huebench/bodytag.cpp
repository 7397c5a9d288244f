/*
 * Builds the BODY tag from five colour texts: a seven-character text gets its kind's attribute and
 * a trailing space, and any other text goes in unchanged.
 */
#include "bodytag.h"

namespace huebench {

QString MakeHTML(const ColourTexts &colourTexts)
{
    bool allEmpty = true;
    QString joined;
    for (int kind = 0; kind < kKindCount; ++kind) {
        const QString &text = colourTexts[size_t(kind)];
        if (!text.isEmpty())
            allEmpty = false;
        if (text.size() == 7)
            joined += QLatin1String(colourKinds()[size_t(kind)].attribute) + text + QLatin1Char(' ');
        else
            joined += text;
    }
    // Only when all five are empty; otherwise the spaces at both ends are trimmed below.
    if (allEmpty)
        return QString();
    qsizetype from = 0;
    qsizetype to = joined.size();
    while (from < to && joined[from] == QLatin1Char(' '))
        ++from;
    while (to > from && joined[to - 1] == QLatin1Char(' '))
        --to;
    return QLatin1String("<body ") + joined.sliced(from, to - from) + QLatin1Char('>');
}

} // namespace huebench
