/*
 * Gives TextControl byte-level caret and line lookups, the one-run tag-partner mark, and error and
 * warning marks in a side margin, all kept in the Scintilla surface itself. Positions coming in
 * are clamped to the text's byte length or line count before they are sent. The tag mark is held
 * only as indicator bits: setTagMark clears the old run and fills the new one, and tagMark reads
 * it back from them. setLineMarks replaces every line mark at once and opens or closes the margin,
 * while applyMarkColours sets how the indicator and both markers look.
 */
#include "textcontrol.h"

#include "textsurface_p.h"

using Sci = QsciScintillaBase;

// Byte positions, the tag-partner mark and the line marks in the margin.

namespace {
// Scintilla's indicators from 8 up are free for containers such as this one; the markers
// below 21 are free of the fold margin's.
constexpr int kTagIndicator = 12;
// Marker numbers double as bit numbers: the margin mask and markedLines use 1 << 18 and 1 << 19.
constexpr int kErrorMarker = 18;
constexpr int kWarningMarker = 19;
constexpr int kMarkMargin = 1;

int markerOf(TextControl::LineMark kind)
{
    // Any kind other than Error takes the warning marker.
    return kind == TextControl::LineMark::Error ? kErrorMarker : kWarningMarker;
}
} // namespace

qsizetype TextControl::caretByte() const
{
    return qsizetype(m_surface->SendScintilla(Sci::SCI_GETCURRENTPOS));
}

void TextControl::setCaretByte(qsizetype bytePos)
{
    // With a 10-byte text, -3 becomes 0 and 15 becomes 10.
    bytePos = qBound<qsizetype>(0, bytePos, byteLength());
    m_surface->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(bytePos));
    reportCaret();
}

void TextControl::insertAtCaret(const QByteArray &utf8, bool caretBehind)
{
    if (utf8.isEmpty())
        return;
    // The position is taken before inserting: with the caret at 5 and "abc" inserted, caretBehind
    // moves it to 8, otherwise it stays at 5.
    const qsizetype at = caretByte();
    m_surface->SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(at), utf8.constData());
    if (caretBehind)
        m_surface->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(at + utf8.size()));
    else
        m_surface->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(at));
    finishChange();
}

int TextControl::lineOfByte(qsizetype bytePos) const
{
    // Negative positions are looked up as 0.
    return int(m_surface->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(qMax<qsizetype>(0, bytePos))));
}

qsizetype TextControl::lineStartByte(int line) const
{
    return qsizetype(m_surface->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(qBound(0, line, int(lineCount()) - 1))));
}

qsizetype TextControl::lineEndByte(int line) const
{
    // Same clamping as lineStartByte; the end stands before the line's end bytes.
    return qsizetype(m_surface->SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(qBound(0, line, int(lineCount()) - 1))));
}

void TextControl::setTagMark(qsizetype fromByte, qsizetype toByte)
{
    // Read back from the surface before anything is cleared, since no copy of the range is kept.
    const ByteRange old = tagMark();
    m_surface->SendScintilla(Sci::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(kTagIndicator));
    // Setting the range it already has sends neither a clear nor a fill.
    if (old.end > old.start && (old.start != fromByte || old.end != toByte))
        m_surface->SendScintilla(Sci::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(old.start), long(old.end - old.start));
    fromByte = qBound<qsizetype>(0, fromByte, byteLength());
    // A reversed range becomes empty: from 8 to 5 gives 8 to 8, so the old mark is cleared and
    // nothing is filled.
    toByte = qBound<qsizetype>(fromByte, toByte, byteLength());
    if (toByte > fromByte && (old.start != fromByte || old.end != toByte))
        m_surface->SendScintilla(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(fromByte), long(toByte - fromByte));
}

TextControl::ByteRange TextControl::tagMark() const
{
    // The mark is one run; it is found from where it starts, at 0 or behind unmarked text.
    const qsizetype length = byteLength();
    if (length == 0)
        return {};
    qsizetype start = 0;
    // If byte 0 is unmarked, the end of that unmarked run is where the mark starts: with 20 bytes
    // marked 4 to 9, this gives 4, and the next call gives 9.
    if (!m_surface->SendScintilla(Sci::SCI_INDICATORVALUEAT, static_cast<unsigned long>(kTagIndicator), 0L)) {
        start = qsizetype(m_surface->SendScintilla(Sci::SCI_INDICATOREND, static_cast<unsigned long>(kTagIndicator), 0L));
        if (start <= 0 || start >= length)
            return {};
    }
    const qsizetype end = qsizetype(m_surface->SendScintilla(Sci::SCI_INDICATOREND, static_cast<unsigned long>(kTagIndicator), long(start)));
    // Keeps the range from ending before it starts.
    return {start, qMax(start, end)};
}

void TextControl::setLineMarks(const QList<QPair<int, LineMark>> &marks)
{
    // Both kinds are deleted first, so the list replaces the marks rather than adding to them.
    m_surface->SendScintilla(Sci::SCI_MARKERDELETEALL, static_cast<unsigned long>(kErrorMarker));
    m_surface->SendScintilla(Sci::SCI_MARKERDELETEALL, static_cast<unsigned long>(kWarningMarker));
    for (const auto &[line, kind] : marks)
        m_surface->SendScintilla(Sci::SCI_MARKERADD, static_cast<unsigned long>(line), long(markerOf(kind)));
    const bool show = !marks.isEmpty();
    // The margin is resized only when marks appear or all go, made as wide as a line of text is
    // high.
    if (show != m_lineMarksShown) {
        m_lineMarksShown = show;
        const long width = show ? long(m_surface->SendScintilla(Sci::SCI_TEXTHEIGHT, 0UL)) : 0L;
        m_surface->SendScintilla(Sci::SCI_SETMARGINWIDTHN, static_cast<unsigned long>(kMarkMargin), width);
    }
}

QList<int> TextControl::markedLines(LineMark kind) const
{
    QList<int> lines;
    const unsigned long mask = 1UL << markerOf(kind);
    // MARKERNEXT gives -1 when no marked line is left; each search starts on the line after the
    // last one found.
    for (long line = m_surface->SendScintilla(Sci::SCI_MARKERNEXT, 0UL, long(mask)); line >= 0;
         line = m_surface->SendScintilla(Sci::SCI_MARKERNEXT, static_cast<unsigned long>(line + 1), long(mask)))
        lines << int(line);
    return lines;
}

void TextControl::setTypingAssist(QObject *owner, TypingAssist *assist)
{
    // Surface::keyPressEvent uses the assist only while the owner is set, so a null assist also
    // clears the owner.
    m_typingAssistOwner = assist ? owner : nullptr;
    m_typingAssist = assist;
}

void TextControl::applyMarkColours()
{
    const QPalette pal = m_surface->palette();
    // A box under the text in the highlight colour, its inside faint and its edge solid: the
    // text keeps its own colour on light and dark paper.
    m_surface->SendScintilla(Sci::SCI_INDICSETSTYLE, static_cast<unsigned long>(kTagIndicator), long(Sci::INDIC_STRAIGHTBOX));
    m_surface->SendScintilla(Sci::SCI_INDICSETFORE, static_cast<unsigned long>(kTagIndicator), pal.color(QPalette::Active, QPalette::Highlight));
    // Fill alpha 90 of 255 keeps the inside faint; the outline below is opaque.
    m_surface->SendScintilla(Sci::SCI_INDICSETALPHA, static_cast<unsigned long>(kTagIndicator), 90L);
    m_surface->SendScintilla(Sci::SCI_INDICSETOUTLINEALPHA, static_cast<unsigned long>(kTagIndicator), 255L);
    m_surface->SendScintilla(Sci::SCI_INDICSETUNDER, static_cast<unsigned long>(kTagIndicator), 1L);

    // Errors red and warnings amber, both with a dark edge, read on either margin colour.
    m_surface->SendScintilla(Sci::SCI_SETMARGINTYPEN, static_cast<unsigned long>(kMarkMargin), long(Sci::SC_MARGIN_SYMBOL));
    // Only the two mark markers are drawn in this margin.
    m_surface->SendScintilla(Sci::SCI_SETMARGINMASKN, static_cast<unsigned long>(kMarkMargin),
                             long((1 << kErrorMarker) | (1 << kWarningMarker)));
    m_surface->SendScintilla(Sci::SCI_MARKERDEFINE, static_cast<unsigned long>(kErrorMarker), long(Sci::SC_MARK_CIRCLE));
    m_surface->SendScintilla(Sci::SCI_MARKERSETBACK, static_cast<unsigned long>(kErrorMarker), QColor(0xd0, 0x20, 0x20));
    m_surface->SendScintilla(Sci::SCI_MARKERSETFORE, static_cast<unsigned long>(kErrorMarker), QColor(0x40, 0x00, 0x00));
    m_surface->SendScintilla(Sci::SCI_MARKERDEFINE, static_cast<unsigned long>(kWarningMarker), long(Sci::SC_MARK_SHORTARROW));
    m_surface->SendScintilla(Sci::SCI_MARKERSETBACK, static_cast<unsigned long>(kWarningMarker), QColor(0xf0, 0xa0, 0x00));
    m_surface->SendScintilla(Sci::SCI_MARKERSETFORE, static_cast<unsigned long>(kWarningMarker), QColor(0x50, 0x30, 0x00));
}
