#include "nearestcolour.h"

#include "colour.h"
#include "readability.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace huebench {

namespace {

using Lab = std::array<double, 3>; // L, a, b
using Rgb = std::array<double, 3>; // linear light, 0..1 inside the sRGB range

// Ottosson's OKLab (2020), from and to linear sRGB.
Lab toLab(int colour)
{
    const double r = linear(redOf(colour)), g = linear(greenOf(colour)),
                 b = linear(blueOf(colour) & 255);
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

Rgb toRgb(const Lab &lab)
{
    const auto cube = [](double v) { return v * v * v; };
    const double l = cube(lab[0] + 0.3963377774 * lab[1] + 0.2158037573 * lab[2]);
    const double m = cube(lab[0] - 0.1055613458 * lab[1] - 0.0638541728 * lab[2]);
    const double s = cube(lab[0] - 0.0894841775 * lab[1] - 1.2914855480 * lab[2]);
    return {4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
            -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
            -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
}

// Inside the sRGB range, or outside it by less than rounding to 8 bits takes back.
bool inRange(const Rgb &rgb)
{
    constexpr double below = -0.5 / 255 / 12.92;
    constexpr double above = 1.0045;
    return std::all_of(rgb.begin(), rgb.end(), [](double v) { return v >= below && v <= above; });
}

// The 8-bit colour of that lightness and hue; where sRGB cannot show the chroma asked for, the
// most it can show (never clipping a component, which would turn the hue).
int colourOf(const Lab &lab)
{
    Rgb rgb = toRgb(lab);
    if (!inRange(rgb)) {
        double low = 0, high = 1;
        for (int i = 0; i < 20; ++i) {
            const double mid = (low + high) / 2;
            (inRange(toRgb({lab[0], lab[1] * mid, lab[2] * mid})) ? low : high) = mid;
        }
        rgb = toRgb({lab[0], lab[1] * low, lab[2] * low});
    }
    return colourNumber(encoded(rgb[0]), encoded(rgb[1]), encoded(rgb[2]));
}

// Fine enough that neighbouring steps never skip an 8-bit level of any component.
constexpr int kSteps = 4096;

} // namespace

double perceivedDistance(int first, int second)
{
    const Lab a = toLab(first), b = toLab(second);
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

double hueOf(int colour)
{
    const Lab lab = toLab(colour);
    return std::atan2(lab[2], lab[1]);
}

double chromaOf(int colour)
{
    const Lab lab = toLab(colour);
    return std::hypot(lab[1], lab[2]);
}

namespace {

// Calls `visit` with each distinct 8-bit colour on the way, nearest first, until it returns true.
template<typename Visit>
void walkLightness(int colour, Towards towards, Visit visit)
{
    // Straight on in OKLab towards white or black: a and b shrink with the distance left, so
    // their ratio, the hue, stays exact. Towards black this is the colour's linear light
    // scaled down, always inside sRGB.
    const Lab from = toLab(colour);
    const Lab to = towards == Towards::Lighter ? Lab{1, 0, 0} : Lab{0, 0, 0};
    int last = colour;
    for (int i = 1; i <= kSteps; ++i) {
        const double t = double(i) / kSteps;
        const int next = i == kSteps ? (towards == Towards::Lighter ? 16777215 : 0)
                                     : colourOf({from[0] + t * (to[0] - from[0]),
                                                 from[1] + t * (to[1] - from[1]),
                                                 from[2] + t * (to[2] - from[2])});
        if (next != last && visit(last = next))
            return;
    }
}

} // namespace

std::vector<int> lightnessPath(int colour, Towards towards)
{
    std::vector<int> path;
    walkLightness(colour, towards, [&path](int next) {
        path.push_back(next);
        return false;
    });
    return path;
}

std::optional<int> nearestReadable(int colour, int background, double ratio)
{
    return nearestPassing(colour, [background, ratio](int candidate) {
        return contrastRatio(candidate, background) >= ratio;
    });
}

std::optional<int> nearestPassing(int colour, const std::function<bool(int)> &passes)
{
    if (passes(colour))
        return colour;
    std::optional<int> best;
    for (const Towards towards : {Towards::Darker, Towards::Lighter}) {
        walkLightness(colour, towards, [&](int candidate) {
            if (!passes(candidate))
                return false;
            if (!best || perceivedDistance(colour, candidate) < perceivedDistance(colour, *best))
                best = candidate;
            return true;
        });
    }
    return best;
}

} // namespace huebench
