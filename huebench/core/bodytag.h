#pragma once
// The BODY tag composed from the five colour texts, and the CSS rules equivalent to it.

#include "colour.h"
#include "scheme.h"

#include <QString>

#include <array>

namespace huebench {

using ColourTexts = std::array<QString, kKindCount>;
ColourTexts colourTexts(const Scheme &scheme);

// "<body bgcolor=#C0C0C0 text=#000000 ...>" with unset (empty) kinds left out; the empty
// text when every kind is unset.
QString MakeHTML(const ColourTexts &colourTexts);
QString MakeHTML(const Scheme &scheme);

// The CSS rules that give a page the same colours: "body" for background and text, then
// "a:link", "a:visited" and "a:active", colours as in the tag, unset kinds left out, every
// line ended with a line feed; the empty text when every kind is unset.
QString cssRules(const ColourTexts &colourTexts);
QString cssRules(const Scheme &scheme);

} // namespace huebench
