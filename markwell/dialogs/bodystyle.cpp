#include "bodystyle.h"

namespace {
QString attribute(const char *name, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QLatin1String("=\"") + value + QLatin1Char('"');
}
} // namespace

QString BodyTagText(const BodyStyleFields &f)
{
    QString tag = QStringLiteral("<BODY");
    if (!f.imageAddress.isEmpty())
        tag += attribute("BACKGROUND", f.imageAddress);
    // The tick counts even when the box is disabled because the address was cleared.
    if (f.fixedBackground)
        tag += QLatin1String(" BGPROPERTIES=\"FIXED\"");
    if (!f.leftMargin.isEmpty())
        tag += attribute("LEFTMARGIN", f.leftMargin);
    if (!f.topMargin.isEmpty())
        tag += attribute("TOPMARGIN", f.topMargin);
    if (f.backgroundOn)
        tag += attribute("BGCOLOR", f.background);
    if (f.textOn)
        tag += attribute("TEXT", f.text);
    if (f.linkOn)
        tag += attribute("LINK", f.link);
    if (f.viewedLinkOn)
        tag += attribute("VLINK", f.viewedLink);
    return tag + QLatin1Char('>');
}
