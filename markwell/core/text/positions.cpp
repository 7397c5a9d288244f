/*
 * Counts the UTF-16 units of UTF-8 bytes and walks forward or back by a count of units. Each
 * character is stepped through one at a time, but eight bytes whose high bits are all clear are
 * passed at once, since each such ASCII byte is one unit.
 */
#include "core/text/positions.h"

#include "core/text/utf8.h"

#include <QtGlobal>

#include <cstring>

namespace {
// Eight ASCII bytes at once: a large document is mostly markup.
bool eightAscii(const unsigned char *p)
{
    quint64 word;
    std::memcpy(&word, p, 8);
    // A byte at or above 0x80 belongs to a multi-byte character, so a zero result means eight
    // one-unit characters.
    return !(word & 0x8080808080808080ULL);
}
} // namespace

qsizetype utf16Length(QByteArrayView utf8)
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
        for (int k = 0; k < 8; ++k)
            units += utf16UnitsOfByte(p[i + k]);
    }
    for (; i < n; ++i)
        units += utf16UnitsOfByte(p[i]);
    return units;
}

Utf8Step utf8Advance(QByteArrayView utf8, qsizetype units)
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const qsizetype length = utf8.size();
    qsizetype pos = 0;
    qsizetype passed = 0;
    while (pos < length && passed < units) {
        // The skip needs at least eight units still to pass, or it would step past the count
        // asked.
        if (length - pos >= 8 && units - passed >= 8 && eightAscii(p + pos)) {
            pos += 8;
            passed += 8;
            continue;
        }
        const unsigned char c = p[pos];
        const int charUnits = utf16UnitsOfLead(c);
        // With units 1 at a character worth two units, 0 + 2 > 1 stops the walk with bytes 0 and
        // units 0.
        if (passed + charUnits > units)
            break; // inside a surrogate pair: stay before the character
        pos += utf8StepLength(c);
        passed += charUnits;
    }
    // qMin keeps the answer within the bytes when a last character's step length runs past their
    // end.
    return {qMin(pos, length), passed};
}

Utf8Step utf8Retreat(QByteArrayView utf8, qsizetype units)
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
        pos = utf8CharacterStart(utf8, pos - 1);
        passed += utf16UnitsOfLead(p[pos]);
    }
    // The bytes passed are counted back from the end, so they are the size less where the walk
    // stopped.
    return {utf8.size() - pos, passed};
}
