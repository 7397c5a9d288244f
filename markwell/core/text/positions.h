#pragma once
// Positions in UTF-8 text counted as QString counts them, in UTF-16 units: one for each
// character, two for a character beyond the Basic Multilingual Plane.

#include <QByteArrayView>

// The UTF-16 units of the UTF-8 bytes.
qsizetype utf16Length(QByteArrayView utf8);

struct Utf8Step {
    qsizetype bytes = 0; // bytes passed, never beyond the end
    qsizetype units = 0; // UTF-16 units passed
};

// Passes up to `units` UTF-16 units from the start of the bytes. A count that ends inside
// a surrogate pair stops before that character.
Utf8Step utf8Advance(QByteArrayView utf8, qsizetype units);

// Passes back at least `units` UTF-16 units from the end of the bytes, as far as their start.
// A count that ends inside a surrogate pair passes the whole character, so the place reached
// is before it, as with utf8Advance; `units` of the answer is then one more than asked.
Utf8Step utf8Retreat(QByteArrayView utf8, qsizetype units);
