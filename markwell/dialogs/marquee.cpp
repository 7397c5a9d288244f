#include "marquee.h"

namespace {
QString attribute(const char *name, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QLatin1String("=\"") + value + QLatin1Char('"');
}
} // namespace

QString MarqueeTagText(const MarqueeFields &f)
{
    QString tag = QStringLiteral("<MARQUEE");
    if (f.behavior != QLatin1String("Scroll (Default)"))
        tag += attribute("BEHAVIOR", f.behavior);
    if (f.alignment != QLatin1String("Bottom (Default)"))
        tag += attribute("ALIGN", f.alignment);
    if (f.backgroundOn)
        tag += attribute("BGCOLOR", f.background);
    if (f.textColorOn)
        tag += attribute("TEXT", f.textColor);
    if (!f.height.isEmpty())
        tag += attribute("HEIGHT", f.height);
    if (!f.width.isEmpty())
        tag += attribute("WIDTH", f.width);
    if (!f.hspace.isEmpty())
        tag += attribute("HSPACE", f.hspace);
    if (!f.vspace.isEmpty())
        tag += attribute("VSPACE", f.vspace);
    if (!f.scrollAmount.isEmpty())
        tag += attribute("SCROLLAMOUNT", f.scrollAmount);
    if (!f.scrollDelay.isEmpty())
        tag += attribute("SCROLLDELAY", f.scrollDelay);
    if (f.direction == MarqueeDirection::Left)
        tag += QLatin1String(" DIRECTION=\"Left\"");
    else if (f.direction == MarqueeDirection::Right)
        tag += QLatin1String(" DIRECTION=\"Right\"");
    return tag + QLatin1Char('>') + f.text + QLatin1String("</MARQUEE>");
}
