/*
 * Draws every toolbar picture and the program icon at run time with QPainter on a 20-unit square
 * grid, so no image files are needed. toolbarIcon renders a name twice, at pixel ratios 1 and 2,
 * and paint does the work for each pass. paint first derives an ink set from the toolbar colour
 * with inksFor, then looks the name up in the static painters() hash of drawing functions, falling
 * back to lettering when the name has none. The small helpers (page, label, lines, frames, table)
 * are building blocks shared by several pictures. Some pictures move or scale the painter without
 * restoring it, which holds only because each pass paints through a fresh QPainter.
 */
#include "toolbaricons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Every coordinate below is in this 20-by-20 logical grid; toolbarIcon multiplies it by the scale
// for the pixmap's pixel size and sets the device pixel ratio, so the same numbers fill the
// 40-pixel pixmap too.
constexpr int kSize = 20;

// The glyphs drawn in ink stand on the toolbar itself, so on a dark toolbar they are drawn
// light; the pictures that bring their own paper (pages, folders, disks) keep their colours.
struct Inks {
    // Letter glyphs such as B, I, U and the line-break arrow.
    QColor ink;
    // Strokes of the alignment pictures and of the list pictures.
    QColor lines;
    // Tag-coloured text: element names, list markers, "H" and "<?>".
    QColor tag;
    QColor anchor;
    QColor red;
    QColor globe;
};

// Uses HSL lightness, 0 to 1: below 0.5 the toolbar counts as dark and gets the light set, so
// QColor(50, 50, 50), lightness about 0.2, gets light ink, while QColor(240, 240, 240), about
// 0.94, gets dark ink; exactly 0.5 counts as light.
Inks inksFor(const QColor &toolbar)
{
    if (toolbar.lightnessF() < 0.5)
        return {QColor(235, 235, 235), QColor(225, 225, 225), QColor(120, 180, 255), QColor(130, 170, 255),
                QColor(255, 110, 100), QColor(100, 170, 255)};
    return {QColor(20, 20, 20), QColor(30, 30, 30), QColor(0, 70, 150), QColor(0, 0, 200), QColor(170, 30, 30),
            QColor(20, 90, 180)};
}

// A sheet with its top-right corner folded. The half-unit coordinates put 1-unit strokes on pixel
// centres, so at scale 1 they cover one pixel column rather than smearing across two. The pen and
// brush stay set when it returns.
void page(QPainter &p, const QColor &fill = Qt::white)
{
    QPainterPath path;
    path.moveTo(4.5, 1.5);
    path.lineTo(12.5, 1.5);
    path.lineTo(16.5, 5.5);
    path.lineTo(16.5, 18.5);
    path.lineTo(4.5, 18.5);
    path.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(fill);
    p.drawPath(path);
    // These two strokes draw the fold's edges inside the cut corner.
    p.drawLine(QPointF(12.5, 1.5), QPointF(12.5, 5.5));
    p.drawLine(QPointF(12.5, 5.5), QPointF(16.5, 5.5));
}

// Draws text centred in rect, by default the whole icon. The pixel size is in grid units, so it
// doubles in the 2x pixmap. The style hint lets font matching fall back to another sans-serif
// face. The painter keeps this font and pen afterwards.
void label(QPainter &p, const QString &text, const QColor &color, int pixel, bool bold = true,
           bool italic = false, bool underline = false, QRectF rect = QRectF(0, 0, kSize, kSize))
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixel);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    p.setFont(f);
    p.setPen(color);
    p.drawText(rect, Qt::AlignCenter, text);
}

// Four strokes alternating 14 and 9 units wide. Left alignment starts at x = 3; centred gives x =
// 3 for the wide ones and (20 - 9) / 2 = 5 for the short ones, by integer division; right
// alignment gives 3 and 20 - 3 - 9 = 8. Any other alignment value draws them left-aligned.
void lines(QPainter &p, Qt::Alignment align, const QColor &color)
{
    p.setPen(QPen(color, 1.6));
    const int widths[] = {14, 9, 14, 9};
    for (int i = 0; i < 4; ++i) {
        const int w = widths[i];
        int x = 3;
        if (align == Qt::AlignHCenter)
            x = (kSize - w) / 2;
        else if (align == Qt::AlignRight)
            x = kSize - 3 - w;
        // The rows fall at 4.5, 8.2, 11.9 and 15.6.
        const double y = 4.5 + i * 3.7;
        p.drawLine(QPointF(x, y), QPointF(x + w, y));
    }
}

// The back of the folder, then a lighter flap drawn over its lower part. It brings its own
// colours, so the ink set is ignored.
void openFolder(QPainter &p, const Inks &)
{
    p.setPen(QPen(QColor(120, 90, 20), 1));
    p.setBrush(QColor(240, 200, 90));
    p.drawRect(QRectF(1.5, 6.5, 15, 11));
    p.setBrush(QColor(250, 220, 120));
    QPolygonF flap{{1.5, 17.5}, {5.5, 9.5}, {19.5, 9.5}, {16.5, 17.5}};
    p.drawPolygon(flap);
}

void disk(QPainter &p, const Inks &)
{
    p.setPen(QPen(QColor(20, 40, 90), 1));
    p.setBrush(QColor(60, 90, 170));
    p.drawRect(QRectF(2.5, 2.5, 15, 15));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 2.5, 9, 6));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(5.5, 11.5, 9, 6));
}

void scissors(QPainter &p, const Inks &inks)
{
    p.setPen(QPen(inks.ink, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(6, 2), QPointF(13, 13));
    p.drawLine(QPointF(14, 2), QPointF(7, 13));
    p.drawEllipse(QPointF(6, 15.5), 2.8, 2.8);
    p.drawEllipse(QPointF(14, 15.5), 2.8, 2.8);
}

// The translations add up: the first page sits 2 left and 1 up, the second a net 2 right and 2
// down of the plain page. The transform stays shifted on return.
void twoPages(QPainter &p, const Inks &)
{
    p.translate(-2, -1);
    page(p);
    p.translate(4, 3);
    page(p);
}

void clipboard(QPainter &p, const Inks &)
{
    p.setPen(QPen(QColor(100, 70, 20), 1));
    p.setBrush(QColor(200, 150, 80));
    p.drawRect(QRectF(2.5, 3.5, 12, 15));
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(QRectF(5.5, 1.5, 6, 4));
    // The translation comes before the scaling, so the page's points are scaled first and then
    // moved by (4, 4); its left edge at 4.5 lands at 4 + 3.375.
    p.translate(4, 4);
    p.scale(0.75, 0.8);
    page(p);
}

void globe(QPainter &p, const Inks &inks)
{
    p.setPen(QPen(inks.globe, 2));
    p.setBrush(Qt::NoBrush);
    // A ring of radius 7 with an "e" of the same colour centred inside it.
    p.drawEllipse(QPointF(10, 10), 7, 7);
    label(p, QStringLiteral("e"), inks.globe, 13);
}

void landscape(QPainter &p, const Inks &)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(170, 210, 250));
    p.drawRect(QRectF(1.5, 3.5, 17, 13));
    p.setBrush(QColor(60, 150, 60));
    p.drawPolygon(QPolygonF{{2, 16}, {8, 8}, {12, 13}, {14, 11}, {18, 16}});
    p.setBrush(QColor(250, 210, 40));
    p.drawEllipse(QPointF(14.5, 6.5), 1.6, 1.6);
}

void rule(QPainter &p, const Inks &)
{
    // A 3-unit grey bar with a light 1-unit top edge, which gives it a raised look.
    p.fillRect(QRectF(1, 8.5, 18, 3), QColor(110, 110, 110));
    p.fillRect(QRectF(1, 8.5, 18, 1), QColor(200, 200, 200));
}

// A page split into three frames.
void frames(QPainter &p)
{
    // One column on the left, with the right part split into a top and a bottom frame.
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 17, 15));
    p.drawLine(QPointF(7.5, 2.5), QPointF(7.5, 17.5));
    p.drawLine(QPointF(7.5, 8.5), QPointF(18.5, 8.5));
}

void framesWithOptions(QPainter &p, const Inks &)
{
    frames(p);
    // A yellow box in the lower right frame, still outlined with the pen that frames set.
    p.setBrush(QColor(250, 230, 120));
    p.drawRect(QRectF(10.5, 11.5, 7, 5));
}

void framesStruckOut(QPainter &p, const Inks &)
{
    frames(p);
    p.setPen(QPen(QColor(200, 30, 30), 2));
    p.drawLine(QPointF(3, 16), QPointF(17, 4));
}

// A table of three rows and three columns.
void table(QPainter &p)
{
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 3.5, 17, 13));
    for (int i = 1; i < 3; ++i) {
        // Floating-point division puts the column lines at about 7.17 and 12.83 and the row lines
        // at about 7.83 and 12.17.
        p.drawLine(QPointF(1.5 + i * 17.0 / 3, 3.5), QPointF(1.5 + i * 17.0 / 3, 16.5));
        p.drawLine(QPointF(1.5, 3.5 + i * 13.0 / 3), QPointF(18.5, 3.5 + i * 13.0 / 3));
    }
}

void tableWithOptions(QPainter &p, const Inks &)
{
    table(p);
    // Shades the middle cell, slightly inset from its lines.
    p.fillRect(QRectF(7.5, 8, 5.5, 4), QColor(90, 140, 220));
}

void formPanel(QPainter &p, const Inks &)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(QRectF(1.5, 2.5, 17, 15));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 5.5, 11, 3));
    p.drawRect(QRectF(4.5, 11.5, 11, 3));
}

void textBox(QPainter &p, const Inks &)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 6.5, 17, 7));
    // A text caret near the left end of the field.
    p.drawLine(QPointF(4.5, 8), QPointF(4.5, 12));
}

void dropDown(QPainter &p, const Inks &inks)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 6.5, 17, 7));
    p.setBrush(QColor(200, 200, 200));
    // The drop button on the right end, holding a downward triangle in ink.
    p.drawRect(QRectF(12.5, 6.5, 6, 7));
    p.setBrush(inks.ink);
    p.drawPolygon(QPolygonF{{13.5, 9}, {17.5, 9}, {15.5, 12}});
}

// A list: its marker beside three lines.
void list(QPainter &p, const Inks &inks, const QString &marker, int pixel)
{
    // Three strokes from x = 9 to 18 at y = 5, 10 and 15, with the marker centred in the 9-unit
    // strip on their left.
    p.setPen(QPen(inks.lines, 1.4));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(9, 5 + i * 5), QPointF(18, 5 + i * 5));
    label(p, marker, inks.tag, pixel, true, false, false, QRectF(0, 0, 9, kSize));
}

// An element's name in short, in the tag colour.
void elementName(QPainter &p, const Inks &inks, const QString &text)
{
    label(p, text, inks.tag, 10);
}

using Painter = void (*)(QPainter &p, const Inks &inks);

// The picture of each toolbar button, by name.
const QHash<QString, Painter> &painters()
{
    // Built once, on the first call, and kept for the program's life. The lambdas capture nothing,
    // so they convert to plain function pointers and can sit beside the named functions. The keys
    // are the icon names given in the toolbar tables in commandtables.cpp.
    static const QHash<QString, Painter> byName{
        {QStringLiteral("new"), [](QPainter &p, const Inks &) { page(p); }},
        {QStringLiteral("open"), openFolder},
        {QStringLiteral("save"), disk},
        {QStringLiteral("cut"), scissors},
        {QStringLiteral("copy"), twoPages},
        {QStringLiteral("paste"), clipboard},
        {QStringLiteral("tagbrowser"), [](QPainter &p, const Inks &i) { label(p, QStringLiteral("<?>"), i.tag, 9); }},
        {QStringLiteral("activex"), [](QPainter &p, const Inks &i) { label(p, QStringLiteral("X"), i.red, 15); }},
        {QStringLiteral("ie"), globe},
        {QStringLiteral("bold"), [](QPainter &p, const Inks &i) { label(p, QStringLiteral("B"), i.ink, 15, true); }},
        {QStringLiteral("italic"),
         [](QPainter &p, const Inks &i) { label(p, QStringLiteral("I"), i.ink, 15, true, true); }},
        {QStringLiteral("underline"),
         [](QPainter &p, const Inks &i) { label(p, QStringLiteral("U"), i.ink, 14, true, false, true); }},
        {QStringLiteral("blockquote"),
         [](QPainter &p, const Inks &i) { label(p, QStringLiteral("\u201C"), i.ink, 22); }},
        {QStringLiteral("center"), [](QPainter &p, const Inks &i) { lines(p, Qt::AlignHCenter, i.lines); }},
        {QStringLiteral("right"), [](QPainter &p, const Inks &i) { lines(p, Qt::AlignRight, i.lines); }},
        {QStringLiteral("font"),
         [](QPainter &p, const Inks &i) {
             label(p, QStringLiteral("A"), i.red, 15, true);
             // A red bar under the letter.
             p.fillRect(QRectF(3, 17, 14, 2), i.red);
         }},
        {QStringLiteral("linebreak"),
         [](QPainter &p, const Inks &i) { label(p, QStringLiteral("\u21B5"), i.ink, 16, false); }},
        {QStringLiteral("header"), [](QPainter &p, const Inks &i) { label(p, QStringLiteral("H"), i.tag, 15); }},
        {QStringLiteral("anchor"),
         [](QPainter &p, const Inks &i) { label(p, QStringLiteral("a"), i.anchor, 14, true, false, true); }},
        {QStringLiteral("image"), landscape},
        {QStringLiteral("hrule"), rule},
        {QStringLiteral("frameset"), [](QPainter &p, const Inks &) { frames(p); }},
        {QStringLiteral("frameoptions"), framesWithOptions},
        {QStringLiteral("noframes"), framesStruckOut},
        {QStringLiteral("tablesetup"), [](QPainter &p, const Inks &) { table(p); }},
        {QStringLiteral("tableoptions"), tableWithOptions},
        {QStringLiteral("form"), formPanel},
        {QStringLiteral("forminput"), textBox},
        {QStringLiteral("formselect"), dropDown},
        {QStringLiteral("td"), [](QPainter &p, const Inks &i) { elementName(p, i, QStringLiteral("TD")); }},
        {QStringLiteral("th"), [](QPainter &p, const Inks &i) { elementName(p, i, QStringLiteral("TH")); }},
        {QStringLiteral("tr"), [](QPainter &p, const Inks &i) { elementName(p, i, QStringLiteral("TR")); }},
        {QStringLiteral("dd"), [](QPainter &p, const Inks &i) { elementName(p, i, QStringLiteral("DD")); }},
        {QStringLiteral("dt"), [](QPainter &p, const Inks &i) { elementName(p, i, QStringLiteral("DT")); }},
        {QStringLiteral("li"), [](QPainter &p, const Inks &i) { elementName(p, i, QStringLiteral("LI")); }},
        {QStringLiteral("definitionlist"), [](QPainter &p, const Inks &i) { elementName(p, i, QStringLiteral("DL")); }},
        {QStringLiteral("orderedlist"), [](QPainter &p, const Inks &i) { list(p, i, QStringLiteral("1."), 8); }},
        {QStringLiteral("unorderedlist"), [](QPainter &p, const Inks &i) { list(p, i, QStringLiteral("\u2022"), 12); }},
        {QStringLiteral("menulist"), [](QPainter &p, const Inks &i) { list(p, i, QStringLiteral("M"), 8); }},
        {QStringLiteral("directorylist"), [](QPainter &p, const Inks &i) { list(p, i, QStringLiteral("D"), 8); }},
    };
    return byName;
}

// A name missing from the hash gets a null Painter from value(), so the test fails and control
// reaches the lettering fallback.
void paint(QPainter &p, const QString &name, const QColor &toolbar)
{
    const Inks inks = inksFor(toolbar);
    if (const Painter painter = painters().value(name)) {
        painter(p, inks);
        return;
    }
    // A name without a picture of its own shows its first two letters.
    const QString text = name.left(2).toUpper();
    if (name.endsWith(QLatin1String("list")))
        list(p, inks, text, 8);
    else
        elementName(p, inks, text);
}

} // namespace

// Two pixmaps, 20 and 40 pixels, with pixel ratios 1 and 2, so both measure 20 logical units and
// QIcon can pick the sharper one on a high-density screen. Each pass opens a new QPainter, so a
// transform left by one picture never reaches the next. end() finishes painting before the pixmap
// is copied into the icon.
QIcon toolbarIcon(const QString &name, const QColor &toolbar)
{
    QIcon icon;
    for (int scale : {1, 2}) {
        QPixmap pixmap(kSize * scale, kSize * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p, name, toolbar);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Three sizes, 16, 32 and 64 pixels, at pixel ratio 1. The scaling maps the 20-unit grid onto each
// size, for example 16 / 20 = 0.8, so the same page and "<>" lettering fill every one.
QIcon applicationIcon()
{
    QIcon icon;
    for (int size : {16, 32, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 20.0, size / 20.0);
        page(p, QColor(250, 250, 255));
        label(p, QStringLiteral("<>"), QColor(0, 70, 150), 8, true, false, false, QRectF(3, 6, 15, 12));
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
