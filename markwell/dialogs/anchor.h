#pragma once
// The A element of the Anchor dialog.

#include <QString>

// "<A", a TARGET piece unless the target is "(None)", " HREF=\"", the type prefix (none for
// "(None)") joined to the destination, "\">", the display text, "</A>".
QString AnchorTagText(const QString &destination, const QString &display, const QString &type,
                      const QString &target);
