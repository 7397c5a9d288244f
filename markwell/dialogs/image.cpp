#include "image.h"

#include "../tags/elementtext.h"

QString ImageTagText(const ImageFields &f)
{
    return QLatin1String("<IMG SRC=\"") + f.url + QLatin1String("\" ALT=\"") + f.alternative
           + QLatin1Char('"') + AttributeTextIfGiven("ALIGN", f.alignment) + AttributeTextIfGiven("HEIGHT", f.height)
           + AttributeTextIfGiven("WIDTH", f.width) + AttributeTextIfGiven("BORDER", f.border)
           + AttributeTextIfGiven("VSPACE", f.vspace) + AttributeTextIfGiven("HSPACE", f.hspace) + QLatin1Char('>');
}
