/*
 * Builds and reads a Scheme, whose five colours are each optional, and falls back on
 * colourKinds()'s default for a kind that is unset.
 */
#include "scheme.h"

namespace huebench {

Scheme::Scheme(const std::array<int, kKindCount> &all)
{
    for (int kind = 0; kind < kKindCount; ++kind)
        colours[size_t(kind)] = all[size_t(kind)];
}

Scheme Scheme::defaults()
{
    Scheme scheme;
    for (int kind = 0; kind < kKindCount; ++kind)
        scheme.colours[size_t(kind)] = colourKinds()[size_t(kind)].defaultColour;
    return scheme;
}

QString Scheme::colourText(int kind) const
{
    const std::optional<int> &colour = colours[size_t(kind)];
    return colour ? HexIt(qint64(*colour)) : QString();
}

int Scheme::shownColour(int kind) const
{
    // An unset kind gives its default, so callers always get a number. colours itself stays unset.
    return colours[size_t(kind)].value_or(colourKinds()[size_t(kind)].defaultColour);
}

} // namespace huebench
