#pragma once
// The nearest readable colour of the same hue. Lighter means straight on in OKLab towards
// white, darker straight on towards black: lightness moves, and chroma with it only as much as
// the end point needs, so the hue stays exact. The search walks every 8-bit colour on that way,
// nearest first, so the answer is the first one that reaches the ratio and the one before it
// does not.

#include <functional>
#include <optional>
#include <vector>

namespace huebench {

// Distance in OKLab between two colour numbers: how far apart they look.
double perceivedDistance(int first, int second);
// Hue angle in OKLab (radians) and chroma of a colour number.
double hueOf(int colour);
double chromaOf(int colour);

enum class Towards { Lighter, Darker };
// The distinct 8-bit colours met when the colour is made lighter (up to white) or darker (down
// to black) at its hue, nearest first; the colour itself is not in the list.
std::vector<int> lightnessPath(int colour, Towards towards);

// The colour on either path nearest to the colour that reaches `ratio` against the background;
// of the two, the one that looks nearer. The colour itself when it reaches the ratio already;
// nothing when neither white nor black of the hue reaches it.
std::optional<int> nearestReadable(int colour, int background, double ratio);

// The same search for any test: the colour itself when it passes, else the first passing
// colour on either path, of the two the one that looks nearer; nothing when none passes.
std::optional<int> nearestPassing(int colour, const std::function<bool(int)> &passes);

} // namespace huebench
