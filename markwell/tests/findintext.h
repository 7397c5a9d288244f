#pragma once
// The search over a QString that the UTF-8 search of the Find dialog is checked against:
// Qt's own comparison, from the same base, with the same rule for searching up.

#include <QStringView>

// The start (from 0) of the hit in `text`, or -1. Down: the first occurrence that starts
// at or after `base`. Up: the last occurrence that starts at or before `base` - 2.
inline qsizetype findInText(QStringView text, QStringView needle, qsizetype base, bool matchCase, bool down)
{
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (needle.isEmpty() || needle.size() > text.size())
        return -1;
    if (down) {
        if (base < 0)
            base = 0;
        if (base > text.size() - needle.size())
            return -1;
        return text.indexOf(needle, base, cs);
    }
    // Candidates start two characters before the base at the latest.
    const qsizetype last = qMin(base - 2, text.size() - needle.size());
    if (last < 0)
        return -1;
    return text.lastIndexOf(needle, last, cs);
}
