#pragma once
// The scheme taken out for other tools: as CSS custom properties and as a GIMP palette (which
// Inkscape reads too), named after the scheme. An unset kind gives the colour that stands in
// for it, as the preview shows it, and says so.

#include "scheme.h"

#include <QString>

namespace huebench {

// The scheme's name as the menu shows it without access keys ("&Ocean" is "Ocean", "&&" one
// "&"), on one line; "Untitled" when there is none.
QString schemeDisplayName(const QString &title);

// A file name offered for the scheme: its name, with what cannot stand in a file name ("/",
// control characters, a leading dot) replaced by "-", and the extension ("css", "gpl").
QString exportFileName(const QString &title, const QString &extension);

// ":root { --background: #C0C0C0; --text: ...; }" with a comment naming the scheme, a
// property per kind, every line ended with a line feed.
QString cssCustomProperties(const Scheme &scheme, const QString &title);

// "GIMP Palette", its name, then a line per kind: red, green and blue in decimal and the
// kind's name.
QString gimpPalette(const Scheme &scheme, const QString &title);

// Writes the text as UTF-8 to the file, whole or not at all (the old file stays as it was).
// The empty text when it is written, else why not.
QString writeExport(const QString &path, const QString &text);

} // namespace huebench
