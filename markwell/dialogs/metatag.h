#pragma once
// The META tag of the Meta Tag dialog.

#include <QString>

QString MetaTagText(const QString &name, const QString &content);
