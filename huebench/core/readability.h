#pragma once
// How readable a scheme is: contrast ratios as WCAG 2.x defines them, and colours as people
// with a colour-vision deficiency see them.

#include <QString>

namespace huebench {

// An sRGB component (0..255) as linear light (0..1), and linear light back to the nearest
// component, clamped to the displayable range.
double linear(int component);
int encoded(double value);

// Relative luminance of a colour number: 0 for black, 1 for white.
double relativeLuminance(int colour);
// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter colour's luminance: 1 to 21.
double contrastRatio(int first, int second);
// "4.72:1": two decimals, cut rather than rounded, so that a ratio just short of a threshold
// never shows the threshold's figure beside a failing mark.
QString ratioText(double ratio);

// The WCAG 2.x success criteria for normal text (AA 4.5, AAA 7) and large text (AA 3,
// AAA 4.5).
struct ContrastMarks
{
    bool aa = false;
    bool aaa = false;
    bool aaLarge = false;
    bool aaaLarge = false;
    bool operator==(const ContrastMarks &) const = default;
};
ContrastMarks contrastMarks(double ratio);

enum class Vision { Protanopia, Deuteranopia, Tritanopia, Greys };
// The colour as someone with that vision sees it; Greys keeps the relative luminance, so
// contrast ratios stay as they are.
int seenWith(Vision vision, int colour);

} // namespace huebench
