#include "bgsound.h"

QString BGSoundTagText(const QString &address, const QString &loop)
{
    // Browsers ignore a BGSOUND whose address carries no attribute name, so it is SRC.
    QString tag = QStringLiteral("<BGSOUND SRC=\"") + address + QLatin1Char('"');
    if (loop != QLatin1String("(None)"))
        tag += QLatin1String(" LOOP=\"") + loop + QLatin1Char('"');
    return tag + QLatin1Char('>');
}
