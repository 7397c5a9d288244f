/*
 * Holds the sixteen named colours, each with the preview colour a swatch shows. It converts a
 * colour to HTML hex text and a colour dialog's packed number to a colour. A name lookup scans the
 * table in order.
 */
#include "namedcolors.h"

// The table is a function-local static, built on the first call and shared by reference by every
// caller after that.
const QList<NamedColor> &namedColorTable()
{
    // Several previews deliberately differ from the browsers' colours of the same name;
    // only the name goes into the HTML.
    static const QList<NamedColor> table = {
        {QStringLiteral("Aqua"), {0, 255, 255}},
        {QStringLiteral("Black"), {0, 0, 0}},
        {QStringLiteral("Blue"), {0, 0, 255}},
        {QStringLiteral("Fuchsia"), {192, 0, 192}},
        {QStringLiteral("Gray"), {128, 128, 128}},
        {QStringLiteral("Green"), {0, 255, 0}},
        {QStringLiteral("Lime"), {0, 192, 0}},
        {QStringLiteral("Maroon"), {64, 0, 64}},
        {QStringLiteral("Navy"), {0, 0, 128}},
        {QStringLiteral("Olive"), {128, 128, 0}},
        {QStringLiteral("Purple"), {128, 0, 128}},
        {QStringLiteral("Red"), {192, 0, 0}},
        {QStringLiteral("Silver"), {224, 224, 224}},
        {QStringLiteral("Teal"), {0, 128, 128}},
        {QStringLiteral("White"), {255, 255, 255}},
        {QStringLiteral("Yellow"), {255, 255, 0}},
    };
    return table;
}

// Names come out in table order; the pickers put them after "(Default)".
QStringList namedColorNames()
{
    QStringList names;
    for (const NamedColor &entry : namedColorTable())
        names << entry.name;
    return names;
}

QString HtmlColorText(const ColorValue &color)
{
    // Only the low byte of a component is kept, padded to two digits and upper-cased: 10 gives
    // "0A", 255 gives "FF", and 256 gives "00".
    auto hex = [](int component) {
        return QStringLiteral("%1").arg(component & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    };
    // For example, {192, 0, 192} gives "#C000C0".
    return QLatin1Char('#') + hex(color.red) + hex(color.green) + hex(color.blue);
}

std::optional<ColorValue> NamedColorPreview(const QString &text)
{
    // The match is exact and case-sensitive, so "aqua" finds nothing and the function returns
    // std::nullopt.
    for (const NamedColor &entry : namedColorTable()) {
        if (entry.name == text)
            return entry.preview;
    }
    return std::nullopt;
}

ColorValue colorFromNumber(unsigned number)
{
    // Red comes from the low byte and the top byte is ignored: 0x00C08040 gives red 64, green 128,
    // blue 192.
    return {int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF)};
}
