#include "image.h"

namespace {
QString optional(const char *name, const QString &value)
{
    if (value.isEmpty())
        return {};
    return QLatin1Char(' ') + QLatin1String(name) + QLatin1String("=\"") + value + QLatin1Char('"');
}
} // namespace

QString ImageTagText(const ImageFields &f)
{
    return QLatin1String("<IMG SRC=\"") + f.url + QLatin1String("\" ALT=\"") + f.alternative
           + QLatin1Char('"') + optional("ALIGN", f.alignment) + optional("HEIGHT", f.height)
           + optional("WIDTH", f.width) + optional("BORDER", f.border)
           + optional("VSPACE", f.vspace) + optional("HSPACE", f.hspace) + QLatin1Char('>');
}
