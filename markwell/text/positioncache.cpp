/*
 * Converts between byte offsets of a UTF-8 text and UTF-16 unit offsets, reading the text only
 * through the two callbacks. A mark pairs a byte offset with its unit count. Queries walk from the
 * start, the mark or the known end, whichever is nearest, and leave their answer as the new mark.
 * Deletions are counted while their bytes still exist. Insertions are only recorded, and settle(),
 * called first by every change notice and query, counts them once their bytes are in.
 */
#include "positioncache.h"

#include "../core/text/positions.h"

#include <utility>

PositionCache::PositionCache(std::function<QByteArrayView(qsizetype, qsizetype)> bytes, std::function<qsizetype()> byteLength)
    : m_bytes(std::move(bytes))
    , m_byteLength(std::move(byteLength))
{
}

void PositionCache::forget()
{
    // Settling drops a recorded insertion that would otherwise later add its units to the -1
    // length.
    settle();
    m_mark.valid = false;
    m_length = -1;
}

void PositionCache::forgetFrom(qsizetype byte)
{
    settle();
    m_length = -1;
    if (m_mark.valid && m_mark.byte > byte)
        m_mark.valid = false;
}

void PositionCache::beforeInsert(qsizetype position, qsizetype length)
{
    settle();
    // Only insertions strictly before the mark move it; e.g. 3 bytes at byte 4 move a mark at byte
    // 10 to byte 13, and its units follow in settle().
    const bool behindMark = m_mark.valid && position < m_mark.byte;
    if (length <= kFollowLimit) {
        m_insertion = {position, length, behindMark, m_length >= 0};
        if (behindMark)
            m_mark.byte += length;
    } else {
        // Counting a large change costs about as much as the change itself.
        m_length = -1;
        if (behindMark)
            m_mark.valid = false;
    }
}

void PositionCache::beforeDelete(qsizetype position, qsizetype length)
{
    settle();
    if (length > kFollowLimit) {
        m_length = -1;
        if (m_mark.valid && position < m_mark.byte)
            m_mark.valid = false;
        return;
    }
    const qsizetype end = position + length;
    qsizetype units = 0;
    // E.g. ASCII bytes 4 to 10 deleted, mark at byte 7 with 7 units: before is 3, units is 6, and
    // the mark becomes byte 4 with 4 units.
    if (m_mark.valid && position < m_mark.byte && m_mark.byte < end) {
        // The mark falls inside the deleted text: it moves to where the deletion starts.
        const qsizetype before = countUnits(position, m_mark.byte - position);
        units = before + countUnits(m_mark.byte, end - m_mark.byte);
        m_mark = {true, position, m_mark.chars - before};
    } else {
        // The deleted bytes are counted only when the length or a mark after the deletion will use
        // the count.
        if (m_length >= 0 || (m_mark.valid && position < m_mark.byte))
            units = countUnits(position, length);
        if (m_mark.valid && position < m_mark.byte) {
            m_mark.byte -= length;
            m_mark.chars -= units;
        }
    }
    if (m_length >= 0)
        m_length -= units;
}

void PositionCache::settle() const
{
    if (m_insertion.byte < 0)
        return;
    const Insertion done = std::exchange(m_insertion, {});
    if (done.movesMark || done.countsLength) {
        const qsizetype units = countUnits(done.byte, done.bytes);
        if (done.movesMark)
            m_mark.chars += units;
        if (done.countsLength)
            m_length += units;
    }
}

qsizetype PositionCache::countUnits(qsizetype fromByte, qsizetype bytes) const
{
    return bytes > 0 ? utf16Length(m_bytes(fromByte, bytes)) : 0;
}

// Counted from the bytes themselves, from the last answer (kept while the text before it is
// unchanged) or from the start, whichever is nearer. Only the bytes counted are asked for.
qsizetype PositionCache::charPosition(qsizetype bytePos) const
{
    settle();
    const qsizetype length = m_byteLength();
    bytePos = qBound<qsizetype>(0, bytePos, length);
    qsizetype units;
    if (bytePos == length && m_length >= 0)
        return m_length;
    // E.g. length 100 known, mark at 40, bytePos 90: the end is nearer (10 bytes against 50), so
    // the second branch counts back from it.
    if (m_mark.valid && m_mark.byte <= bytePos && (m_length < 0 || bytePos - m_mark.byte <= length - bytePos))
        units = m_mark.chars + countUnits(m_mark.byte, bytePos - m_mark.byte);
    else if (m_length >= 0 && length - bytePos < bytePos)
        units = m_length - countUnits(bytePos, length - bytePos);
    else if (m_mark.valid && m_mark.byte > bytePos && m_mark.byte - bytePos < bytePos)
        units = m_mark.chars - countUnits(bytePos, m_mark.byte - bytePos);
    else
        units = countUnits(0, bytePos);
    m_mark = {true, bytePos, units};
    return units;
}

qsizetype PositionCache::bytePosition(qsizetype charPos) const
{
    settle();
    if (charPos <= 0)
        return 0;
    const qsizetype length = m_byteLength();
    // Walk from the nearest known place: the start, the mark or the end.
    qsizetype pos = 0;
    qsizetype units = 0;
    // A candidate replaces the current choice only when strictly nearer, so ties favour the start,
    // then the mark.
    auto consider = [&](qsizetype byte, qsizetype chars) {
        if (qAbs(chars - charPos) < qAbs(units - charPos)) {
            pos = byte;
            units = chars;
        }
    };
    if (m_mark.valid)
        consider(m_mark.byte, m_mark.chars);
    if (m_length >= 0)
        consider(length, m_length);

    // If the end is the nearest place and charPos lies beyond it, nothing is walked and the byte
    // length is returned.
    if (units > charPos) {
        // Backwards: a UTF-16 unit takes at most three bytes, four when half of a pair.
        const qsizetype span = qMin(pos, 4 * (units - charPos));
        const Utf8Step step = utf8Retreat(m_bytes(pos - span, span), units - charPos);
        pos -= step.bytes;
        units -= step.units;
    } else if (units < charPos && pos < length) {
        // Forwards: likewise.
        const qsizetype span = qMin(length - pos, 4 * (charPos - units));
        const Utf8Step step = utf8Advance(m_bytes(pos, span), charPos - units);
        pos += step.bytes;
        units += step.units;
    }
    m_mark = {true, pos, units};
    return pos;
}

qsizetype PositionCache::length() const
{
    settle();
    if (m_length < 0) {
        const qsizetype length = m_byteLength();
        m_length = m_mark.valid ? m_mark.chars + countUnits(m_mark.byte, length - m_mark.byte) : countUnits(0, length);
    }
    return m_length;
}
