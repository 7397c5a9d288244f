#pragma once
// The IMG tag of the Image dialog.

#include <QString>

struct ImageFields {
    QString url;
    QString alternative;
    QString alignment;
    QString height;
    QString width;
    QString border;
    QString vspace;
    QString hspace;
};

// "<IMG SRC=\"url\" ALT=\"alternative\"", then each filled-in attribute, ">".
QString ImageTagText(const ImageFields &fields);
