#include "readablesuggestion.h"

#include "nearestcolour.h"
#include "readability.h"

#include <algorithm>
#include <vector>

namespace huebench {

bool meetsEveryCheck(const ReadabilityReport &report, int kind, int colour, double ratio)
{
    if (contrastRatio(colour, report.colours[0]) < ratio)
        return false;
    return !report.plain[size_t(kind)] || contrastRatio(colour, report.colours[1]) >= kLinkFromText;
}

ReadableSuggestion suggestReadable(const ReadabilityReport &report, int kind, double ratio)
{
    ReadableSuggestion suggestion;
    const int colour = report.colours[size_t(kind)];
    suggestion.colour = nearestPassing(colour, [&](int candidate) {
        return meetsEveryCheck(report, kind, candidate, ratio);
    });
    if (suggestion.colour || !report.plain[size_t(kind)])
        return suggestion;
    const int background = report.colours[0];
    if (!nearestReadable(colour, background, ratio))
        return suggestion; // the background alone rules the hue out: no text colour helps

    suggestion.blockedByText = true;
    // The kind's colours that pass against the background; a text colour makes room when one
    // of them is 3:1 from it, and the darkest or the lightest of them is the furthest.
    double darkest = 2, lightest = -1;
    int darkestColour = colour, lightestColour = colour;
    const auto consider = [&](int candidate) {
        if (contrastRatio(candidate, background) < ratio)
            return;
        const double luminance = relativeLuminance(candidate);
        if (luminance < darkest) {
            darkest = luminance;
            darkestColour = candidate;
        }
        if (luminance > lightest) {
            lightest = luminance;
            lightestColour = candidate;
        }
    };
    consider(colour);
    for (const Towards towards : {Towards::Darker, Towards::Lighter}) {
        for (const int candidate : lightnessPath(colour, towards))
            consider(candidate);
    }
    suggestion.roomyText = nearestPassing(report.colours[1], [&](int text) {
        return contrastRatio(text, background) >= ratio
               && std::max(contrastRatio(darkestColour, text), contrastRatio(lightestColour, text))
                      >= kLinkFromText;
    });
    return suggestion;
}

} // namespace huebench
