/*
 * Builds the MARQUEE element for the Marquee dialog. Each attribute is written only when it
 * differs from its default, and the marquee text goes between the opening and closing tags.
 */
#include "marquee.h"

#include "../tags/elementtext.h"

QString MarqueeTagText(const MarqueeFields &f)
{
    QString tag = QStringLiteral("<MARQUEE");
    // The comparison is exact, so a combo still showing "Scroll (Default)" writes no BEHAVIOR. A
    // hand-typed "scroll (default)" is written as it stands.
    if (f.behavior != QLatin1String("Scroll (Default)"))
        tag += attributeText("BEHAVIOR", f.behavior);
    if (f.alignment != QLatin1String("Bottom (Default)"))
        tag += attributeText("ALIGN", f.alignment);
    // The colours depend only on their check boxes: with a box on, the attribute is written
    // whatever the combo's text.
    if (f.backgroundOn)
        tag += attributeText("BGCOLOR", f.background);
    if (f.textColorOn)
        tag += attributeText("TEXT", f.textColor);
    if (!f.height.isEmpty())
        tag += attributeText("HEIGHT", f.height);
    if (!f.width.isEmpty())
        tag += attributeText("WIDTH", f.width);
    if (!f.hspace.isEmpty())
        tag += attributeText("HSPACE", f.hspace);
    if (!f.vspace.isEmpty())
        tag += attributeText("VSPACE", f.vspace);
    if (!f.scrollAmount.isEmpty())
        tag += attributeText("SCROLLAMOUNT", f.scrollAmount);
    if (!f.scrollDelay.isEmpty())
        tag += attributeText("SCROLLDELAY", f.scrollDelay);
    // MarqueeDirection::None writes no DIRECTION attribute.
    if (f.direction == MarqueeDirection::Left)
        tag += QLatin1String(" DIRECTION=\"Left\"");
    else if (f.direction == MarqueeDirection::Right)
        tag += QLatin1String(" DIRECTION=\"Right\"");
    return tag + QLatin1Char('>') + f.text + QLatin1String("</MARQUEE>");
}
