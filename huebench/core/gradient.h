#pragma once
// Per-character colour gradients as HTML.

#include <QList>
#include <QString>
#include <QStringList>

namespace huebench {

struct Gradient
{
    QString html;
    // One entry per character: where it starts in the text (UTF-16 units), its length (2 for
    // a character outside the Basic Multilingual Plane, else 1) and its colour number.
    struct Character
    {
        qsizetype start;
        qsizetype length;
        int colour;
    };
    QList<Character> characters;
};

// The size choices in list order: "None", "-7" .. "-1", "+1" .. "+7".
QStringList gradientSizes();

// Colours run from start towards end in steps of (end - start) / n per component, n being the
// number of characters, so the end colour itself is never reached. An empty text gives an
// empty result.
Gradient MakeGradient(const QString &text, int start, int end, const QString &size, bool faceFlag,
                      const QString &faceName);

} // namespace huebench
