/*
 * Builds the IMG tag for the Image dialog. SRC and ALT are written every time, even when empty.
 * The other six attributes each pass through attributeTextIfGiven, in the fixed order ALIGN,
 * HEIGHT, WIDTH, BORDER, VSPACE, HSPACE.
 */
#include "image.h"

#include "../tags/elementtext.h"

QString ImageTagText(const ImageFields &f)
{
    return QLatin1String("<IMG SRC=\"") + f.url + QLatin1String("\" ALT=\"") + f.alternative
           + QLatin1Char('"') + attributeTextIfGiven("ALIGN", f.alignment) + attributeTextIfGiven("HEIGHT", f.height)
           + attributeTextIfGiven("WIDTH", f.width) + attributeTextIfGiven("BORDER", f.border)
           + attributeTextIfGiven("VSPACE", f.vspace) + attributeTextIfGiven("HSPACE", f.hspace) + QLatin1Char('>');
}
