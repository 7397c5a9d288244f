#include "bodystyle.h"

#include "../tags/elementtext.h"

QString BodyTagText(const BodyStyleFields &f)
{
    QString tag = QStringLiteral("<BODY");
    if (!f.imageAddress.isEmpty())
        tag += AttributeText("BACKGROUND", f.imageAddress);
    // The tick counts even when the box is disabled because the address was cleared.
    if (f.fixedBackground)
        tag += QLatin1String(" BGPROPERTIES=\"FIXED\"");
    if (!f.leftMargin.isEmpty())
        tag += AttributeText("LEFTMARGIN", f.leftMargin);
    if (!f.topMargin.isEmpty())
        tag += AttributeText("TOPMARGIN", f.topMargin);
    if (f.backgroundOn)
        tag += AttributeText("BGCOLOR", f.background);
    if (f.textOn)
        tag += AttributeText("TEXT", f.text);
    if (f.linkOn)
        tag += AttributeText("LINK", f.link);
    if (f.viewedLinkOn)
        tag += AttributeText("VLINK", f.viewedLink);
    return tag + QLatin1Char('>');
}
