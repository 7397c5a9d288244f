#pragma once
// The colour the Readability window suggests for a text kind at a level (4.5:1 for AA, 7:1 for
// AAA): the nearest of its hue that meets every check the kind has there, that is the level
// against the background and, for a link told from the text by colour alone, 3:1 against the
// text. Where no colour of the hue meets them all, what would make room for one.

#include "readabilityreport.h"

#include <optional>

namespace huebench {

struct ReadableSuggestion
{
    // The nearest colour of the kind's hue that meets every check; nothing when none does.
    std::optional<int> colour;
    // No colour meets every check, though one meets the background's alone: the 3:1 against
    // the text is in the way, and underlining the links lifts it.
    bool blockedByText = false;
    // When blocked by the text: the nearest text colour of the text's hue that still reaches
    // the level itself and leaves room for a colour of the kind's hue that meets every check.
    std::optional<int> roomyText;
};

// Whether `colour` given to `kind` meets every check of the level `ratio` in the scheme.
bool meetsEveryCheck(const ReadabilityReport &report, int kind, int colour, double ratio);

ReadableSuggestion suggestReadable(const ReadabilityReport &report, int kind, double ratio);

} // namespace huebench
