#pragma once
// The pictures of the toolbar buttons, drawn at run time.

#include <QIcon>
#include <QString>

QIcon toolbarIcon(const QString &name);

// The program's own icon: a page with a tag on it.
QIcon applicationIcon();
