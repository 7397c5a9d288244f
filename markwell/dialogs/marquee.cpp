#include "marquee.h"

#include "../tags/elementtext.h"

QString MarqueeTagText(const MarqueeFields &f)
{
    QString tag = QStringLiteral("<MARQUEE");
    if (f.behavior != QLatin1String("Scroll (Default)"))
        tag += AttributeText("BEHAVIOR", f.behavior);
    if (f.alignment != QLatin1String("Bottom (Default)"))
        tag += AttributeText("ALIGN", f.alignment);
    if (f.backgroundOn)
        tag += AttributeText("BGCOLOR", f.background);
    if (f.textColorOn)
        tag += AttributeText("TEXT", f.textColor);
    if (!f.height.isEmpty())
        tag += AttributeText("HEIGHT", f.height);
    if (!f.width.isEmpty())
        tag += AttributeText("WIDTH", f.width);
    if (!f.hspace.isEmpty())
        tag += AttributeText("HSPACE", f.hspace);
    if (!f.vspace.isEmpty())
        tag += AttributeText("VSPACE", f.vspace);
    if (!f.scrollAmount.isEmpty())
        tag += AttributeText("SCROLLAMOUNT", f.scrollAmount);
    if (!f.scrollDelay.isEmpty())
        tag += AttributeText("SCROLLDELAY", f.scrollDelay);
    if (f.direction == MarqueeDirection::Left)
        tag += QLatin1String(" DIRECTION=\"Left\"");
    else if (f.direction == MarqueeDirection::Right)
        tag += QLatin1String(" DIRECTION=\"Right\"");
    return tag + QLatin1Char('>') + f.text + QLatin1String("</MARQUEE>");
}
