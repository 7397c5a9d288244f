#pragma once
// What the Readability window says about a scheme, worked out without a window: the contrast of
// each text kind with the background, of links with the text around them, and the one-line
// verdict.

#include "colour.h"
#include "readability.h"
#include "scheme.h"

#include <QString>

#include <array>

namespace huebench {

// WCAG asks links that are told from the text by colour alone for 3:1 against that text.
constexpr double kLinkFromText = 3.0;

struct ReadabilityReport
{
    std::array<int, kKindCount> colours{};    // as shown: an unset kind as its stand-in
    std::array<bool, kKindCount> unset{};
    std::array<double, kKindCount> ratios{};  // 1..4, with the background
    std::array<double, kKindCount> fromText{}; // 2 link, 3 visited: with the text colour
    std::array<bool, kKindCount> plain{};     // 2, 3: not underlined, so 3:1 is needed

    bool failsFromText(int kind) const { return plain[size_t(kind)] && fromText[size_t(kind)] < kLinkFromText; }
};

// `underlined` holds, per kind, whether its sample in the preview is underlined.
ReadabilityReport readabilityReport(const Scheme &scheme,
                                    const std::array<bool, kKindCount> &underlined);

// The five views of the colour-vision preview: as set, then each Vision in order.
constexpr int kViewCount = 5;
QString viewName(int view); // "As set", "Protanopia", "Deuteranopia", "Tritanopia", "Greys"
int seenIn(int view, int colour);

// The contrasts as a viewer sees them: each text kind with the background, and the kinds that
// must be told apart from each other.
struct SeenContrast
{
    std::array<double, kKindCount> withBackground{}; // 1..4
    double textLink = 1;
    double linkVisited = 1;
};
SeenContrast seenContrast(const ReadabilityReport &report, int view);

// "⚠ Text and Link are under 3:1 apart for Protanopia and Greys; Link and Visited for every
// viewer", or the empty text. Text and link count only while the link sample is plain.
QString closeKindsWarning(const ReadabilityReport &report);

// "✗ Visited and Active fail AA; Link fails 3:1 against Text", "✓ All pass AA; Link fails
// AAA", "✓ All pass AAA": a cross when something fails AA or the link contrast, a tick else.
QString verdictText(const ReadabilityReport &report);

// "✓ Pass" or "✗ Fail": read by shape and word, not by colour alone.
QString markText(bool pass);

// "unset: #0000FF stands in" for a kind without a colour, else the empty text.
QString standInText(const Scheme &scheme, int kind);

// "Text", "Link", "Visited", "Active".
QString shortKindName(int kind);

} // namespace huebench
