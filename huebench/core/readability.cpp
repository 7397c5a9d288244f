/*
 * Works out WCAG 2.x contrast and simulated colour vision for colour numbers. linear() turns each
 * 8-bit component into linear light, and luminance() weighs the three components. contrastRatio
 * compares two luminances, and ratioText and contrastMarks turn the ratio into what the window
 * shows. seenWith mixes the linear components through a deficiency matrix, or folds them into a
 * grey, and encoded() brings each result back to 0..255.
 */
#include "readability.h"

#include "colour.h"

#include <algorithm>
#include <cmath>

namespace huebench {

namespace {

double luminance(double r, double g, double b)
{
    // The weights sum to 1, so linear white (1, 1, 1) gives 1 and black gives 0.
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

// Machado, Oliveira and Fernandes, "A Physiologically-based Model for Simulation of Color
// Vision Deficiency", IEEE Transactions on Visualization and Computer Graphics 15(6),
// 1291-1298, 2009 (doi:10.1109/TVCG.2009.113): the authors' matrices for protanopia,
// deuteranopia and tritanopia at severity 1.0, applied to linear RGB.
using Matrix = double[3][3];
constexpr Matrix kProtanopia = {{0.152286, 1.052583, -0.204868},
                                {0.114503, 0.786281, 0.099216},
                                {-0.003882, -0.048116, 1.051998}};
constexpr Matrix kDeuteranopia = {{0.367322, 0.860646, -0.227968},
                                  {0.280085, 0.672501, 0.047413},
                                  {-0.011820, 0.042940, 0.968881}};
constexpr Matrix kTritanopia = {{1.255528, -0.076749, -0.178779},
                                {-0.078411, 0.930809, 0.147602},
                                {0.004733, 0.691367, 0.303900}};

} // namespace

double linear(int component)
{
    // WCAG 2.x gives 0.03928 where sRGB has 0.04045; no 8-bit value lies between them.
    const double c = component / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int encoded(double value)
{
    const double v = std::clamp(value, 0.0, 1.0);
    // The clamp matters for the matrix results, whose rows hold negative coefficients and can land
    // outside 0..1. As a check, 1.0 gives 1.055 - 0.055 = 1, which is 255.
    const double c = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return int(std::lround(c * 255));
}

double relativeLuminance(int colour)
{
    return luminance(linear(redOf(colour)), linear(greenOf(colour)), linear(blueOf(colour) & 255));
}

double contrastRatio(int first, int second)
{
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    // The order of the arguments does not matter. White against black gives (1 + 0.05) / (0 +
    // 0.05) = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QString ratioText(double ratio)
{
    // floor cuts rather than rounds: 4.499 gives 449, which shows as "4" + "." + "49". 7.0 gives
    // 700, whose remainder 0 is padded to "00".
    const qint64 hundredths = qint64(std::floor(ratio * 100));
    return QString::number(hundredths / 100) + QLatin1Char('.')
           + QStringLiteral("%1").arg(hundredths % 100, 2, 10, QLatin1Char('0'))
           + QLatin1String(":1");
}

ContrastMarks contrastMarks(double ratio)
{
    // The order follows the struct's fields aa, aaa, aaLarge and aaaLarge. A ratio of exactly 4.5
    // passes both aa and aaaLarge.
    return {ratio >= 4.5, ratio >= 7, ratio >= 3, ratio >= 4.5};
}

int seenWith(Vision vision, int colour)
{
    const double in[3] = {linear(redOf(colour)), linear(greenOf(colour)),
                          linear(blueOf(colour) & 255)};
    if (vision == Vision::Greys) {
        // The luminance is re-encoded as an equal grey, so the relative luminance changes only by
        // the rounding to 8 bits.
        const int grey = encoded(luminance(in[0], in[1], in[2]));
        return colourNumber(grey, grey, grey);
    }
    // Greys has already returned, so the last branch means Tritanopia.
    const Matrix &m = vision == Vision::Protanopia     ? kProtanopia
                      : vision == Vision::Deuteranopia ? kDeuteranopia
                                                       : kTritanopia;
    int out[3];
    for (int row = 0; row < 3; ++row)
        out[row] = encoded(m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2]);
    return colourNumber(out[0], out[1], out[2]);
}

} // namespace huebench
