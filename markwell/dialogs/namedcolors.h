#pragma once
// The colour pickers' shared pieces that need no window: a colour value, the sixteen
// named colours with their preview colours, and the HTML text of a colour.

#include <QList>
#include <QString>
#include <optional>

// A colour as the colour dialog and the swatches use it, each component 0 to 255.
struct ColorValue {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const ColorValue &, const ColorValue &) = default;
};

struct NamedColor {
    QString name;       // shown in the pickers' lists and written into the HTML
    ColorValue preview; // what a swatch or sample shows for it
};

// The sixteen entries, in list order.
const QList<NamedColor> &namedColorTable();
QStringList namedColorNames();

// "#" and six upper-case hexadecimal digits, red first.
QString HtmlColorText(const ColorValue &color);

// The preview colour of the entry whose name equals `text` exactly (letter case counts);
// nothing for any other text.
std::optional<ColorValue> NamedColorPreview(const QString &text);

// The colour of the common-dialog component's number (red in the low byte).
ColorValue colorFromNumber(unsigned number);
