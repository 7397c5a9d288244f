#include "toolbaricons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSize = 20;

// The glyphs drawn in ink stand on the toolbar itself, so on a dark toolbar they are drawn
// light; the pictures that bring their own paper (pages, folders, disks) keep their colours.
struct Inks {
    QColor ink;
    QColor lines;
    QColor tag;
    QColor anchor;
    QColor red;
    QColor globe;
};

Inks inksFor(const QColor &toolbar)
{
    if (toolbar.lightnessF() < 0.5)
        return {QColor(235, 235, 235), QColor(225, 225, 225), QColor(120, 180, 255), QColor(130, 170, 255),
                QColor(255, 110, 100), QColor(100, 170, 255)};
    return {QColor(20, 20, 20), QColor(30, 30, 30), QColor(0, 70, 150), QColor(0, 0, 200), QColor(170, 30, 30),
            QColor(20, 90, 180)};
}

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
    p.drawLine(QPointF(12.5, 1.5), QPointF(12.5, 5.5));
    p.drawLine(QPointF(12.5, 5.5), QPointF(16.5, 5.5));
}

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
        const double y = 4.5 + i * 3.7;
        p.drawLine(QPointF(x, y), QPointF(x + w, y));
    }
}

void paint(QPainter &p, const QString &name, const QColor &toolbar)
{
    const Inks inks = inksFor(toolbar);
    const QColor &ink = inks.ink;
    const QColor &tag = inks.tag;
    if (name == QLatin1String("new")) {
        page(p);
    } else if (name == QLatin1String("open")) {
        p.setPen(QPen(QColor(120, 90, 20), 1));
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(QRectF(1.5, 6.5, 15, 11));
        p.setBrush(QColor(250, 220, 120));
        QPolygonF flap{{1.5, 17.5}, {5.5, 9.5}, {19.5, 9.5}, {16.5, 17.5}};
        p.drawPolygon(flap);
    } else if (name == QLatin1String("save")) {
        p.setPen(QPen(QColor(20, 40, 90), 1));
        p.setBrush(QColor(60, 90, 170));
        p.drawRect(QRectF(2.5, 2.5, 15, 15));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 2.5, 9, 6));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(5.5, 11.5, 9, 6));
    } else if (name == QLatin1String("cut")) {
        p.setPen(QPen(ink, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(6, 2), QPointF(13, 13));
        p.drawLine(QPointF(14, 2), QPointF(7, 13));
        p.drawEllipse(QPointF(6, 15.5), 2.8, 2.8);
        p.drawEllipse(QPointF(14, 15.5), 2.8, 2.8);
    } else if (name == QLatin1String("copy")) {
        p.translate(-2, -1);
        page(p);
        p.translate(4, 3);
        page(p);
    } else if (name == QLatin1String("paste")) {
        p.setPen(QPen(QColor(100, 70, 20), 1));
        p.setBrush(QColor(200, 150, 80));
        p.drawRect(QRectF(2.5, 3.5, 12, 15));
        p.setBrush(QColor(160, 160, 160));
        p.drawRect(QRectF(5.5, 1.5, 6, 4));
        p.translate(4, 4);
        p.scale(0.75, 0.8);
        page(p);
    } else if (name == QLatin1String("tagbrowser")) {
        label(p, QStringLiteral("<?>"), tag, 9);
    } else if (name == QLatin1String("activex")) {
        label(p, QStringLiteral("X"), inks.red, 15);
    } else if (name == QLatin1String("ie")) {
        p.setPen(QPen(inks.globe, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(10, 10), 7, 7);
        label(p, QStringLiteral("e"), inks.globe, 13);
    } else if (name == QLatin1String("bold")) {
        label(p, QStringLiteral("B"), ink, 15, true);
    } else if (name == QLatin1String("italic")) {
        label(p, QStringLiteral("I"), ink, 15, true, true);
    } else if (name == QLatin1String("underline")) {
        label(p, QStringLiteral("U"), ink, 14, true, false, true);
    } else if (name == QLatin1String("blockquote")) {
        label(p, QStringLiteral("\u201C"), ink, 22);
    } else if (name == QLatin1String("center")) {
        lines(p, Qt::AlignHCenter, inks.lines);
    } else if (name == QLatin1String("right")) {
        lines(p, Qt::AlignRight, inks.lines);
    } else if (name == QLatin1String("font")) {
        label(p, QStringLiteral("A"), inks.red, 15, true);
        p.fillRect(QRectF(3, 17, 14, 2), inks.red);
    } else if (name == QLatin1String("linebreak")) {
        label(p, QStringLiteral("\u21B5"), ink, 16, false);
    } else if (name == QLatin1String("header")) {
        label(p, QStringLiteral("H"), tag, 15);
    } else if (name == QLatin1String("anchor")) {
        label(p, QStringLiteral("a"), inks.anchor, 14, true, false, true);
    } else if (name == QLatin1String("image")) {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(170, 210, 250));
        p.drawRect(QRectF(1.5, 3.5, 17, 13));
        p.setBrush(QColor(60, 150, 60));
        p.drawPolygon(QPolygonF{{2, 16}, {8, 8}, {12, 13}, {14, 11}, {18, 16}});
        p.setBrush(QColor(250, 210, 40));
        p.drawEllipse(QPointF(14.5, 6.5), 1.6, 1.6);
    } else if (name == QLatin1String("hrule")) {
        p.fillRect(QRectF(1, 8.5, 18, 3), QColor(110, 110, 110));
        p.fillRect(QRectF(1, 8.5, 18, 1), QColor(200, 200, 200));
    } else if (name == QLatin1String("frameset") || name == QLatin1String("frameoptions")
               || name == QLatin1String("noframes")) {
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 2.5, 17, 15));
        p.drawLine(QPointF(7.5, 2.5), QPointF(7.5, 17.5));
        p.drawLine(QPointF(7.5, 8.5), QPointF(18.5, 8.5));
        if (name == QLatin1String("frameoptions")) {
            p.setBrush(QColor(250, 230, 120));
            p.drawRect(QRectF(10.5, 11.5, 7, 5));
        } else if (name == QLatin1String("noframes")) {
            p.setPen(QPen(QColor(200, 30, 30), 2));
            p.drawLine(QPointF(3, 16), QPointF(17, 4));
        }
    } else if (name == QLatin1String("tablesetup") || name == QLatin1String("tableoptions")) {
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 3.5, 17, 13));
        for (int i = 1; i < 3; ++i) {
            p.drawLine(QPointF(1.5 + i * 17.0 / 3, 3.5), QPointF(1.5 + i * 17.0 / 3, 16.5));
            p.drawLine(QPointF(1.5, 3.5 + i * 13.0 / 3), QPointF(18.5, 3.5 + i * 13.0 / 3));
        }
        if (name == QLatin1String("tableoptions"))
            p.fillRect(QRectF(7.5, 8, 5.5, 4), QColor(90, 140, 220));
    } else if (name == QLatin1String("form")) {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(235, 235, 235));
        p.drawRect(QRectF(1.5, 2.5, 17, 15));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 5.5, 11, 3));
        p.drawRect(QRectF(4.5, 11.5, 11, 3));
    } else if (name == QLatin1String("forminput")) {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 6.5, 17, 7));
        p.drawLine(QPointF(4.5, 8), QPointF(4.5, 12));
    } else if (name == QLatin1String("formselect")) {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 6.5, 17, 7));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(12.5, 6.5, 6, 7));
        p.setBrush(ink);
        p.drawPolygon(QPolygonF{{13.5, 9}, {17.5, 9}, {15.5, 12}});
    } else {
        // Element names in short: TD, TH, TR, OL, UL, DL, DD, DT, LI, MENU, DIR.
        static const QHash<QString, QString> texts{
            {QStringLiteral("td"), QStringLiteral("TD")},   {QStringLiteral("th"), QStringLiteral("TH")},
            {QStringLiteral("tr"), QStringLiteral("TR")},   {QStringLiteral("orderedlist"), QStringLiteral("1.")},
            {QStringLiteral("unorderedlist"), QStringLiteral("\u2022")},
            {QStringLiteral("menulist"), QStringLiteral("M")}, {QStringLiteral("directorylist"), QStringLiteral("D")},
            {QStringLiteral("definitionlist"), QStringLiteral("DL")}, {QStringLiteral("dd"), QStringLiteral("DD")},
            {QStringLiteral("dt"), QStringLiteral("DT")},   {QStringLiteral("li"), QStringLiteral("LI")}};
        const QString text = texts.value(name, name.left(2).toUpper());
        if (name.endsWith(QLatin1String("list")) && name != QLatin1String("definitionlist")) {
            p.setPen(QPen(inks.lines, 1.4));
            for (int i = 0; i < 3; ++i)
                p.drawLine(QPointF(9, 5 + i * 5), QPointF(18, 5 + i * 5));
            label(p, text, tag, name == QLatin1String("unorderedlist") ? 12 : 8, true, false, false,
                  QRectF(0, 0, 9, kSize));
        } else {
            label(p, text, tag, 10);
        }
    }
}

} // namespace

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
