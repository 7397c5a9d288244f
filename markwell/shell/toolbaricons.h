#pragma once
// The pictures of the toolbar buttons, drawn at run time.

#include <QIcon>
#include <QString>

QIcon toolbarIcon(const QString &name);
