#pragma once
// The BODY tag composed from the five colour texts.

#include "colour.h"

#include <QString>

#include <array>

namespace huebench {

using ColourTexts = std::array<QString, kKindCount>;

// "<body bgcolor=#C0C0C0 text=#000000 ...>" with unset (empty) kinds left out; the empty
// text when every kind is unset.
QString MakeHTML(const ColourTexts &colourTexts);

} // namespace huebench
