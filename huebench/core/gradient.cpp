/*
 * Builds a colour gradient over a text as one FONT COLOR element per character, optionally wrapped
 * in one FONT carrying face and size. The text is first split so that surrogate pairs stay whole.
 * Each character's colour is its start component plus k steps, rounded halves to even. That colour
 * is written into the HTML and also kept in the character list.
 */
#include "gradient.h"

#include "colour.h"

namespace huebench {

QStringList gradientSizes()
{
    QStringList sizes{QStringLiteral("None")};
    for (int i = -7; i <= -1; ++i)
        sizes << QString::number(i);
    for (int i = 1; i <= 7; ++i)
        sizes << QLatin1Char('+') + QString::number(i);
    return sizes;
}

namespace {

QList<Gradient::Character> splitCharacters(const QString &text)
{
    QList<Gradient::Character> chars;
    chars.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate without a following low one counts as a character of length 1 on its
        // own.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size()
                          && text[i + 1].isLowSurrogate();
        const qsizetype len = pair ? 2 : 1;
        chars.append({i, len, 0});
        i += len;
    }
    return chars;
}

int component(double step, qsizetype k, int start)
{
    // For example, red from 0 towards 255 over 4 characters steps by 63.75, so k = 2 gives 127.5,
    // which rounds to 128.
    return int(roundHalfEven(step * double(k) + start));
}

// hexByte without a temporary string for the usual 0..255.
void appendHex(QString &out, int value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    // Values the two-digit table cannot hold fall back to hexByte, which prints as many digits as
    // needed.
    if (value < 0 || value > 255) {
        out += hexByte(value);
        return;
    }
    out += QLatin1Char(digits[value >> 4]);
    out += QLatin1Char(digits[value & 15]);
}

} // namespace

Gradient MakeGradient(const QString &text, int start, int end, const QString &size, bool faceFlag,
                      const QString &faceName)
{
    Gradient result;
    result.characters = splitCharacters(text);
    const qsizetype n = result.characters.size();
    if (n == 0)
        return result;

    const int startRgb[3] = {redOf(start), greenOf(start), blueOf(start)};
    const int endRgb[3] = {redOf(end), greenOf(end), blueOf(end)};
    double step[3];
    for (int c = 0; c < 3; ++c)
        step[c] = startRgb[c] == endRgb[c] ? 0.0 : double(endRgb[c] - startRgb[c]) / double(n);

    const QLatin1Char quote('"');
    const bool hasSize = size != QLatin1String("None");
    QString &html = result.html;
    // The reservation is an estimate of the markup per character plus the text and font
    // attributes; it only saves regrowth.
    html.reserve(n * 26 + text.size() + faceName.size() + 40);
    if (faceFlag && hasSize)
        html += QLatin1String("<font face=") + quote + faceName + quote + QLatin1String(" size=")
                + quote + size + quote + QLatin1Char('>');
    else if (faceFlag)
        html += QLatin1String("<font face=") + quote + faceName + quote + QLatin1Char('>');
    else if (hasSize)
        html += QLatin1String("<font size=") + quote + size + quote + QLatin1Char('>');

    const QLatin1String open("<font color=#");
    const QLatin1String close("</font>");
    for (qsizetype k = 0; k < n; ++k) {
        Gradient::Character &ch = result.characters[k];
        const int red = component(step[0], k, startRgb[0]);
        const int green = component(step[1], k, startRgb[1]);
        const int blue = component(step[2], k, startRgb[2]);
        ch.colour = colourNumber(red, green, blue);
        html += open;
        appendHex(html, red);
        appendHex(html, green);
        appendHex(html, blue);
        html += QLatin1Char('>');
        // Copies the character's UTF-16 units from the original text, so a surrogate pair stays
        // inside one element.
        html += QStringView(text).sliced(ch.start, ch.length);
        html += close;
    }
    // Closes the single outer FONT opened before the loop, in whichever of its three forms it
    // took.
    if (faceFlag || hasSize)
        html += close;
    return result;
}

} // namespace huebench
