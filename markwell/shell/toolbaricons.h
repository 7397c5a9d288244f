#pragma once
// The pictures of the toolbar buttons, drawn at run time.

#include <QColor>
#include <QIcon>
#include <QString>

// The picture of a button on a toolbar of the given colour: glyphs drawn in ink are drawn
// light on a dark toolbar.
QIcon toolbarIcon(const QString &name, const QColor &toolbar);

// The program's own icon: a page with a tag on it.
QIcon applicationIcon();
