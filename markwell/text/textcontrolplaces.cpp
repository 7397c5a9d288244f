#include "textcontrol.h"

#include "textsurface_p.h"

#include "../core/text/positions.h"

using Sci = QsciScintillaBase;

// Where the caret stands by lines and columns, the line ends the text holds, and many
// replacements at once.

qsizetype TextControl::lineCount() const
{
    return m_surface->SendScintilla(Sci::SCI_GETLINECOUNT);
}

qsizetype TextControl::caretLine() const
{
    const long caret = m_surface->SendScintilla(Sci::SCI_GETCURRENTPOS);
    return m_surface->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
}

qsizetype TextControl::caretColumn() const
{
    // Counted from the line's start, so the cost is the line's, not the document's.
    const long caret = m_surface->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long line = m_surface->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    const long start = m_surface->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    return countUnits(start, caret - start);
}

void TextControl::goToLine(qsizetype line, qsizetype column)
{
    line = qBound<qsizetype>(0, line, lineCount() - 1);
    const long start = m_surface->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long end = m_surface->SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    qsizetype pos = start;
    if (column > 0 && end > start) {
        const qsizetype span = end - start;
        pos += utf8Advance(QByteArrayView(rangePointer(start, span), span), column).bytes;
    }
    m_surface->SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(pos), long(pos));
    // Into view sideways first; then the line in the middle.
    m_surface->SendScintilla(Sci::SCI_SCROLLCARET);
    const long visible = m_surface->SendScintilla(Sci::SCI_VISIBLEFROMDOCLINE, static_cast<unsigned long>(line));
    const long onScreen = m_surface->SendScintilla(Sci::SCI_LINESONSCREEN);
    m_surface->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(qMax(0L, visible - onScreen / 2)));
    reportCaret();
}

QByteArray TextControl::typedLineEnd() const
{
    static const QByteArray kEols[] = {QByteArrayLiteral("\r\n"), QByteArrayLiteral("\n"), QByteArrayLiteral("\r")};
    return kEols[int(lineEnd())];
}

// The line ends that start between two byte positions, told apart by the bytes around them.
LineEndCounts TextControl::lineEndsBetween(qsizetype from, qsizetype to) const
{
    const qsizetype length = byteLength();
    from = qBound<qsizetype>(0, from, length);
    to = qBound<qsizetype>(from, to, length);
    if (to == from)
        return {};
    auto byteAt = [this](qsizetype pos) { return char(m_surface->SendScintilla(Sci::SCI_GETCHARAT, static_cast<unsigned long>(pos))); };
    const char before = from > 0 ? byteAt(from - 1) : 0;
    const char after = to < length ? byteAt(to) : 0;
    // A few bytes are copied, which leaves the gap where the editing is; many are read in place.
    constexpr qsizetype kCopyLimit = 4096;
    if (to - from <= kCopyLimit) {
        char copy[kCopyLimit + 1];
        m_surface->SendScintilla(Sci::SCI_GETTEXTRANGE, long(from), long(to), copy);
        return countLineEnds(QByteArrayView(copy, to - from), before, after);
    }
    return countLineEnds(QByteArrayView(rangePointer(from, to - from), to - from), before, after);
}

// Called before each change: the line ends it may alter are taken off the counts now and
// counted again once it is done (settleLineEnds). A CR LF cut in two, or made by joining a CR
// and a LF, is among them, since the bytes on either side are included.
void TextControl::noteLineEnds(qsizetype position, qsizetype length, bool inserting, bool small)
{
    if (!m_lineEndsKnown)
        return;
    if (!small) {
        // Counted afresh when next asked, which costs about as much as the change itself.
        m_lineEndsKnown = false;
        return;
    }
    if (inserting) {
        m_lineEnds -= lineEndsBetween(position - 1, position + 1);
        m_lineEndsFrom = position - 1;
        m_lineEndsTo = position + length + 1;
    } else {
        m_lineEnds -= lineEndsBetween(position - 1, position + length + 1);
        m_lineEndsFrom = position - 1;
        m_lineEndsTo = position + 1;
    }
}

void TextControl::settleLineEnds() const
{
    if (m_lineEndsFrom < 0 && m_lineEndsTo < 0)
        return;
    const qsizetype from = std::exchange(m_lineEndsFrom, -1);
    const qsizetype to = std::exchange(m_lineEndsTo, -1);
    if (m_lineEndsKnown)
        m_lineEnds += lineEndsBetween(from, to);
}

LineEndCounts TextControl::lineEnds() const
{
    settleInsertion();
    if (!m_lineEndsKnown) {
        const Pieces pieces = utf8Pieces();
        const char joinBefore = pieces.first.isEmpty() ? 0 : pieces.first.back();
        const char joinAfter = pieces.second.isEmpty() ? 0 : pieces.second.front();
        m_lineEnds = countLineEnds(pieces.first, 0, joinAfter);
        m_lineEnds += countLineEnds(pieces.second, joinBefore, 0);
        m_lineEndsKnown = true;
    }
    return m_lineEnds;
}

void TextControl::replaceRanges(const std::vector<ByteReplacement> &replacements)
{
    if (replacements.empty())
        return;
    const qsizetype selFrom = m_surface->SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const qsizetype selTo = m_surface->SendScintilla(Sci::SCI_GETSELECTIONEND);
    const bool heldBySelection = selTo > selFrom && replacements.front().from >= selFrom && replacements.back().to <= selTo;
    // Each replacement is made where the ones before it have moved its range; the text
    // between them is never copied.
    // Many changes at once are cheaper counted again once, when next asked, than followed
    // one by one.
    constexpr size_t kFollowedChanges = 256;
    if (replacements.size() > kFollowedChanges) {
        settleInsertion();
        m_lineEndsKnown = false;
        m_positions.forgetFrom(replacements.front().from);
    }
    qsizetype shift = 0;
    {
        UndoGroup group(*this);
        for (const ByteReplacement &r : replacements) {
            m_surface->SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(r.from + shift), long(r.to + shift));
            m_surface->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(r.text.size()), r.text.constData());
            shift += r.text.size() - (r.to - r.from);
        }
    }
    if (heldBySelection)
        m_surface->SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(selFrom), long(selTo + shift));
    finishChange();
}
