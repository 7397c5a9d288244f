#pragma once
// A scheme: the five BODY colours by colour kind, each a colour number or unset. The main
// window shows one, MakeHTML writes one as a tag, the store keeps them by number.

#include "colour.h"

#include <QString>

#include <array>
#include <optional>

namespace huebench {

struct Scheme
{
    std::array<std::optional<int>, kKindCount> colours{};

    Scheme() = default;
    // Every kind set.
    Scheme(const std::array<int, kKindCount> &all);

    // Every kind at its default colour.
    static Scheme defaults();

    // The colour text of the kind ("#C0C0C0"), the empty text when unset.
    QString colourText(int kind) const;
    // What a browser shows for the kind, as the preview does: its colour, or the kind's
    // default colour when unset.
    int shownColour(int kind) const;

    bool operator==(const Scheme &) const = default;
};

} // namespace huebench
