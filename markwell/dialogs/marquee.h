#pragma once
// The MARQUEE element of the Marquee dialog.

#include <QString>

enum class MarqueeDirection { None, Left, Right };

struct MarqueeFields {
    QString text;
    QString behavior = QStringLiteral("Scroll (Default)");
    QString alignment = QStringLiteral("Bottom (Default)");
    bool backgroundOn = false;
    QString background;
    bool textColorOn = false;
    QString textColor;
    QString height;
    QString width;
    QString hspace;
    QString vspace;
    QString scrollAmount;
    QString scrollDelay;
    MarqueeDirection direction = MarqueeDirection::None;
};

// "<MARQUEE", the attributes that differ from the defaults, ">", the text, "</MARQUEE>".
QString MarqueeTagText(const MarqueeFields &fields);
