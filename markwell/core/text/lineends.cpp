/*
 * Counts CR LF, lone LF and lone CR line ends in a byte range and names the style that results.
 * The bytes just before and after the range let a piece of a larger text count a CR LF that
 * straddles its edge exactly once. Its CR is counted as CR LF when `after` is LF, and the next
 * piece skips that LF because its `before` is CR. The operators add and remove the counts of
 * pieces.
 */
#include "core/text/lineends.h"

#include <cstring>

LineEndCounts &LineEndCounts::operator+=(const LineEndCounts &other)
{
    crlf += other.crlf;
    lf += other.lf;
    cr += other.cr;
    return *this;
}

LineEndCounts &LineEndCounts::operator-=(const LineEndCounts &other)
{
    crlf -= other.crlf;
    lf -= other.lf;
    cr -= other.cr;
    return *this;
}

LineEndCounts countLineEnds(QByteArrayView bytes, char before, char after)
{
    LineEndCounts counts;
    const char *const start = bytes.data();
    const char *const end = start + bytes.size();
    auto find = [end](const char *from, char c) {
        if (from >= end)
            return end; // memchr may not be given an empty text's null pointer
        const void *at = std::memchr(from, c, size_t(end - from));
        return at ? static_cast<const char *>(at) : end;
    };
    // Line ends are rare among the bytes: memchr passes over the rest, each kind looked for
    // again only once the last one found is behind.
    const char *nextLf = find(start, '\n');
    const char *nextCr = find(start, '\r');
    for (const char *p = start; p < end;) {
        if (nextLf < p)
            nextLf = find(p, '\n');
        if (nextCr < p)
            nextCr = find(p, '\r');
        // Whichever line end comes first is handled; a missing kind stands at `end`.
        if (nextCr < nextLf) {
            const char next = nextCr + 1 < end ? nextCr[1] : after;
            if (next == '\n') {
                ++counts.crlf;
                // Stepping over the LF keeps it from being counted again as a lone LF.
                p = nextCr + 2;
            } else {
                ++counts.cr;
                p = nextCr + 1;
            }
        } else if (nextLf < end) {
            const char previous = nextLf > start ? nextLf[-1] : before;
            // An LF preceded by CR is reached only at the range's start, when `before` is CR,
            // since inside the range the CR branch takes both bytes.
            if (previous != '\r')
                ++counts.lf;
            p = nextLf + 1;
        } else {
            break;
        }
    }
    return counts;
}

QString lineEndName(const LineEndCounts &counts, const QString &withoutLineEnds)
{
    // Two CR LF and one LF make two kinds, so "mixed".
    const int kinds = (counts.crlf > 0) + (counts.lf > 0) + (counts.cr > 0);
    if (kinds > 1)
        return QStringLiteral("mixed");
    if (counts.crlf > 0)
        return QStringLiteral("CR LF");
    if (counts.cr > 0)
        return QStringLiteral("CR");
    if (counts.lf > 0)
        return QStringLiteral("LF");
    return withoutLineEnds;
}
