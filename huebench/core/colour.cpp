/*
 * Holds the table of the five colour kinds and converts between colour numbers, their "#RRGGBB"
 * text and the decimal text kept in settings. It also parses a red, green or blue component typed
 * by hand, rounding halves to even.
 */
#include "colour.h"

#include <cmath>

namespace huebench {

const std::array<ColourKind, kKindCount> &colourKinds()
{
    static const std::array<ColourKind, kKindCount> kinds = {{
        {"background", "bgcolor=", "&Background", "RGB Sliders (Background)", "background", kDefaultBackground},
        {"text", "text=", "&Text", "RGB Sliders (Text)", "text", 0},
        {"link", "link=", "&Link", "RGB Sliders (Link)", "link", 16711680},
        {"visited link", "vlink=", "&Visited", "RGB Sliders (Visited Link)", "visited", 12583104},
        {"active link", "alink=", "&Active", "RGB Sliders (Active Link)", "active", 16711935},
    }};
    return kinds;
}

QString hexByte(qint64 value)
{
    // QString::number gives lower-case digits, so 10 becomes "a", then "A", then "0A".
    QString digits = QString::number(value, 16).toUpper();
    if (digits.size() < 2)
        digits.prepend(QLatin1Char('0'));
    return digits;
}

QString HexIt(qint64 colour)
{
    // Red comes from the low byte, so colour 255 gives "#FF0000".
    return QLatin1Char('#') + hexByte(redOf(colour)) + hexByte(greenOf(colour))
           + hexByte(blueOf(colour));
}

QString HexIt(const QString &colour)
{
    const std::optional<int> number = colourFromStore(colour);
    return number ? HexIt(*number) : QString();
}

std::optional<int> colourFromStore(const QString &text)
{
    // Capping at eight digits keeps the running value at most 99999999, so the int cannot overflow
    // before the range check.
    if (text.isEmpty() || text.size() > 8)
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    if (value > 16777215)
        return std::nullopt;
    return value;
}

double roundHalfEven(double value)
{
    const double down = std::floor(value);
    const double diff = value - down;
    if (diff < 0.5)
        return down;
    if (diff > 0.5)
        return down + 1;
    // Only an exact half gets here: floor 2 is even, so 2.5 gives 2, while 3.5 has floor 3 and
    // gives 4.
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

ComponentText parseComponentText(const QString &text)
{
    ComponentText result;
    if (text.isEmpty())
        return result;
    result.status = ComponentText::NotNumber;

    const auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    const qsizetype numberStart = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    int digits = 0;
    while (i < n && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    const qsizetype numberEnd = i;
    while (i < n && isBlank(text[i]))
        ++i;
    if (digits == 0 || i != n)
        return result;

    bool ok = false;
    const double value = text.mid(numberStart, numberEnd - numberStart).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return result;
    result.value = value;
    // The range is checked on the unrounded value, so 255.4 is OutOfRange even though it would
    // round to 255.
    if (value > 255 || value < 0) {
        result.status = ComponentText::OutOfRange;
        return result;
    }
    result.status = ComponentText::Number;
    result.rounded = int(roundHalfEven(value));
    return result;
}

} // namespace huebench
