#pragma once
// Finding text the way the Find dialog steps through a document: from a base position,
// down towards the end or up towards the start, never wrapping around. Without Match Case
// the characters are compared one by one with their case folded, so a hit always has the
// position and length it has in the document itself.

#include <QByteArrayView>
#include <QStringView>

#include <memory>

// Where a search starts: the caret `selStart`, one further when the caret has not moved
// since the last hit (so overlapping matches are found one after another), unless the
// Find dialog was just opened.
qsizetype searchBase(qsizetype selStart, qsizetype lastHitStart, bool restartAtCaret);

struct Utf8Hit {
    qsizetype start = -1; // byte position of the hit, -1 for none
    qsizetype bytes = 0;  // its length in bytes (a folded match may differ from the needle's)
};

// The hit in the UTF-8 bytes of a text, or none. Down: the first hit starting at or after
// byte `bound`; up: the last hit starting at or before byte `bound`. `bound` must lie on a
// character boundary.
Utf8Hit findInUtf8(QByteArrayView text, QStringView needle, qsizetype bound, bool matchCase, bool down);

// A needle prepared once for many searches down through UTF-8 text, compared as findInUtf8
// compares (folding the case of a whole alphabet costs more than a search of a short text).
class Utf8Needle
{
public:
    Utf8Needle(QStringView needle, bool matchCase);
    ~Utf8Needle();
    Utf8Needle(Utf8Needle &&) noexcept;
    Utf8Needle &operator=(Utf8Needle &&) noexcept;

    // The first hit starting at or after byte `from`.
    Utf8Hit findDown(QByteArrayView text, qsizetype from) const;
    // The last hit starting at or before byte `bound`.
    Utf8Hit findUp(QByteArrayView text, qsizetype bound) const;

private:
    class Matcher;
    std::unique_ptr<Matcher> m_folded; // without Match Case
    QByteArray m_exact;                // with Match Case
};
