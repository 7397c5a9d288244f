#pragma once
// The five BODY colour kinds, the colour number (red in the low byte) and its text form.

#include <QString>

#include <array>
#include <optional>

namespace huebench {

constexpr int kKindCount = 5;

// The default background, silver (#C0C0C0), as a colour number: also what the preview shows
// while the background is unset.
constexpr int kDefaultBackground = 12632256;

struct ColourKind
{
    const char *hintName;      // "visited link"
    const char *attribute;     // "vlink="
    const char *caption;       // pick button caption, "&Visited"
    const char *sliderCaption; // "RGB Sliders (Visited Link)"
    const char *schemeKey;     // key of the colour in a stored scheme
    int defaultColour;         // colour number
};

const std::array<ColourKind, kKindCount> &colourKinds();

inline int redOf(qint64 colour) { return int(colour & 255); }
inline int greenOf(qint64 colour) { return int((colour / 256) & 255); }
inline int blueOf(qint64 colour) { return int(colour / 65536); }
inline int colourNumber(int red, int green, int blue) { return blue * 65536 + green * 256 + red; }

// Upper-case hexadecimal, at least two digits.
QString hexByte(qint64 value);

// "#" + red + green + blue. Blue is not masked, as the tool never produces a number above
// 16777215.
QString HexIt(qint64 colour);
// A colour number in decimal text; the empty text, and any text that is not a colour number
// the tool could have written, give the empty result.
QString HexIt(const QString &colour);

// A colour read from the settings store counts only when it is what the tool writes: a whole
// decimal number from 0 to 16777215.
std::optional<int> colourFromStore(const QString &text);

// Rounds to the nearest whole number, halves to the even one (127.5 -> 128, 76.5 -> 76).
double roundHalfEven(double value);

// A red, green or blue component as typed into the slider dialog.
struct ComponentText
{
    enum Status { Empty, NotNumber, OutOfRange, Number };
    Status status = Empty;
    double value = 0; // the number as typed, before rounding
    int rounded = 0;  // value rounded, halves to even (only for Number)
};
// Accepts blanks, an optional sign, digits and an optional fraction, blanks; the range
// 0..255 is checked before rounding. "nan", "inf", exponents and the rest are not numbers.
ComponentText parseComponentText(const QString &text);

} // namespace huebench
