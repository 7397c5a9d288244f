#include "formselect.h"

QString SelectBlockText(const QString &name, const QString &height, const QStringList &options,
                        bool multiple)
{
    QString block = QLatin1String("<SELECT NAME=\"") + name + QLatin1String("\" SIZE=\"") + height
                    + QLatin1Char('"');
    if (multiple)
        block += QLatin1String(" MULTIPLE");
    // One carriage return ends the first line; the later line breaks are line feeds.
    block += QLatin1Char('>') + QChar(13);
    for (const QString &option : options)
        block += QString(QChar(10)) + QChar(9) + QLatin1String("<OPTION>") + option;
    return block + QChar(10) + QLatin1String("</SELECT>");
}
