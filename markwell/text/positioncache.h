#pragma once
// Character positions (UTF-16 units) of a UTF-8 text held elsewhere: the last position
// converted and the text's length, kept while the text before them is unchanged and moved
// along by small changes, so that converting near the last answer or the end costs the bytes
// between, not the document.

#include <QByteArrayView>

#include <functional>

class PositionCache
{
public:
    // Changes longer than this are not counted as they are made; what they touch is counted
    // again when next asked.
    static constexpr qsizetype kFollowLimit = qsizetype(1) << 20;

    // `bytes(from, length)` gives that stretch of the text as it stands, `byteLength()` its
    // length; both must stay valid while the cache lives.
    PositionCache(std::function<QByteArrayView(qsizetype, qsizetype)> bytes, std::function<qsizetype()> byteLength);

    // Everything counted again when next asked (the whole text was replaced).
    void forget();
    // The length and any kept position behind `byte` counted again when next asked.
    void forgetFrom(qsizetype byte);
    // Told before `length` bytes are inserted at `position`; they are counted once there.
    void beforeInsert(qsizetype position, qsizetype length);
    // Told before `length` bytes at `position` are deleted, while they are still there.
    void beforeDelete(qsizetype position, qsizetype length);
    // Counts an insertion announced before; nothing when none is pending.
    void settle() const;

    qsizetype charPosition(qsizetype bytePos) const;
    qsizetype bytePosition(qsizetype charPos) const;
    qsizetype length() const;
    // The UTF-16 units of `bytes` bytes from `fromByte`.
    qsizetype countUnits(qsizetype fromByte, qsizetype bytes) const;

private:
    std::function<QByteArrayView(qsizetype, qsizetype)> m_bytes;
    std::function<qsizetype()> m_byteLength;
    // The last position converted, and the length in characters (-1 when not known).
    struct Mark {
        bool valid = false;
        qsizetype byte = 0;
        qsizetype chars = 0;
    };
    mutable Mark m_mark;
    mutable qsizetype m_length = -1;
    // An insertion is announced before its text is there; it is counted once it is.
    struct Insertion {
        qsizetype byte = -1;
        qsizetype bytes = 0;
        bool movesMark = false;
        bool countsLength = false;
    };
    mutable Insertion m_insertion;
};
