#include "anchor.h"

QString AnchorTagText(const QString &destination, const QString &display, const QString &type,
                      const QString &target)
{
    const QLatin1String none("(None)");
    const QString prefix = type == none ? QString() : type;
    // The blank after the equals sign belongs to the written text.
    const QString targetPiece =
        target == none ? QString() : QLatin1String(" TARGET= \"") + target + QLatin1Char('"');
    return QLatin1String("<A") + targetPiece + QLatin1String(" HREF=\"") + prefix + destination
           + QLatin1String("\">") + display + QLatin1String("</A>");
}
