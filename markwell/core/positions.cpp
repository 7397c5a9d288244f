/*
 * Converts between UTF-8 bytes and UTF-16 code units, testing eight bytes at a time for plain
 * ASCII. Utf16Length counts a whole view, Utf8Advance walks forward from its start and Utf8Retreat
 * walks back from its end.
 */
#include "positions.h"

#include <QtGlobal>

#include <cstring>

namespace {
// Eight ASCII bytes at once: a large document is mostly markup.
bool eightAscii(const unsigned char *p)
{
    quint64 word;
    std::memcpy(&word, p, 8);
    // Any byte with its high bit set stops the fast path.
    return !(word & 0x8080808080808080ULL);
}
} // namespace

qsizetype Utf16Length(QByteArrayView utf8)
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const qsizetype n = utf8.size();
    qsizetype units = 0;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        if (eightAscii(p + i)) {
            units += 8;
            continue;
        }
        for (int k = 0; k < 8; ++k) {
            const unsigned char c = p[i + k];
            // Each byte that is not a continuation byte starts a character, and a four-byte lead
            // adds the second surrogate: C3 A9 gives 1, F0 9F 98 80 gives 2.
            units += ((c & 0xC0) != 0x80) + (c >= 0xF0);
        }
    }
    for (; i < n; ++i)
        units += ((p[i] & 0xC0) != 0x80) + (p[i] >= 0xF0);
    return units;
}

Utf8Step Utf8Advance(QByteArrayView utf8, qsizetype units)
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const qsizetype length = utf8.size();
    qsizetype pos = 0;
    qsizetype passed = 0;
    while (pos < length && passed < units) {
        // The fast step needs eight units still wanted, so it never passes the target.
        if (length - pos >= 8 && units - passed >= 8 && eightAscii(p + pos)) {
            pos += 8;
            passed += 8;
            continue;
        }
        const unsigned char c = p[pos];
        const int width = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const int charUnits = width == 4 ? 2 : 1;
        if (passed + charUnits > units)
            break; // inside a surrogate pair: stay before the character
        pos += width;
        passed += charUnits;
    }
    // A sequence cut off at the end could leave pos past length; qMin keeps it in range.
    return {qMin(pos, length), passed};
}

Utf8Step Utf8Retreat(QByteArrayView utf8, qsizetype units)
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    qsizetype pos = utf8.size();
    qsizetype passed = 0;
    while (pos > 0 && passed < units) {
        if (pos >= 8 && units - passed >= 8 && eightAscii(p + pos - 8)) {
            pos -= 8;
            passed += 8;
            continue;
        }
        --pos;
        while (pos > 0 && (p[pos] & 0xC0) == 0x80)
            --pos;
        passed += p[pos] >= 0xF0 ? 2 : 1;
    }
    // The result counts bytes from the end: retreating one unit over 61 C3 A9 goes from 3 to 1 and
    // gives {2, 1}.
    return {utf8.size() - pos, passed};
}
