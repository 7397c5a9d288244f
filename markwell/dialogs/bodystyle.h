#pragma once
// The opening BODY tag of the Body Style dialog.

#include <QString>

struct BodyStyleFields {
    QString imageAddress;
    bool fixedBackground = false;
    QString leftMargin;
    QString topMargin;
    bool backgroundOn = false;
    QString background;
    bool textOn = false;
    QString text;
    bool linkOn = false;
    QString link;
    bool viewedLinkOn = false;
    QString viewedLink;
};

// "<BODY", the attributes that are filled in or ticked, ">". Texts go in as typed.
QString BodyTagText(const BodyStyleFields &fields);
