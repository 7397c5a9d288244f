/*
 * Joins a name and a content into a META tag, each put inside quotes as given.
 */
#include "metatag.h"

QString MetaTagText(const QString &name, const QString &content)
{
    return QLatin1String("<META NAME=\"") + name + QLatin1String("\" CONTENT=\"") + content
           + QLatin1String("\">");
}
