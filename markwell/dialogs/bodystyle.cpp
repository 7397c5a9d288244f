/*
 * Builds the opening BODY tag, adding each attribute in a fixed order only when its text is filled
 * in or its box is ticked.
 */
#include "bodystyle.h"

#include "../tags/elementtext.h"

QString BodyTagText(const BodyStyleFields &f)
{
    QString tag = QStringLiteral("<BODY");
    if (!f.imageAddress.isEmpty())
        tag += attributeText("BACKGROUND", f.imageAddress);
    // The tick counts even when the box is disabled because the address was cleared.
    if (f.fixedBackground)
        tag += QLatin1String(" BGPROPERTIES=\"FIXED\"");
    if (!f.leftMargin.isEmpty())
        tag += attributeText("LEFTMARGIN", f.leftMargin);
    if (!f.topMargin.isEmpty())
        tag += attributeText("TOPMARGIN", f.topMargin);
    // A ticked colour row adds its attribute with whatever the combo holds, "(None)" included. An
    // unticked row adds nothing, whatever its text.
    if (f.backgroundOn)
        tag += attributeText("BGCOLOR", f.background);
    if (f.textOn)
        tag += attributeText("TEXT", f.text);
    if (f.linkOn)
        tag += attributeText("LINK", f.link);
    if (f.viewedLinkOn)
        tag += attributeText("VLINK", f.viewedLink);
    return tag + QLatin1Char('>');
}
