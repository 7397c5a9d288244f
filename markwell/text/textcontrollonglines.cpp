#include "textcontrol.h"

#include "textsurface_p.h"

#include <QKeyEvent>

// Very long lines: the surface shows a part of each and hides the rest (see colourTo).

using Sci = QsciScintillaBase;

TextControl::ByteRange TextControl::shownPart(qsizetype line) const
{
    const auto sci = [this](int message, qsizetype arg) {
        return qsizetype(m_surface->SendScintilla(static_cast<unsigned int>(message), static_cast<unsigned long>(arg)));
    };
    const qsizetype lineStart = sci(Sci::SCI_POSITIONFROMLINE, line);
    const qsizetype lineEnd = sci(Sci::SCI_POSITIONFROMLINE, line + 1);
    const qsizetype start = line == m_shownLine ? qBound(lineStart, m_shownFrom, lineEnd) : lineStart;
    const qsizetype end = qMin(lineEnd, start + kShownPart);
    // Both ends on a character's first byte.
    const auto charStart = [&](qsizetype pos) {
        return pos >= lineEnd ? lineEnd : qsizetype(sci(Sci::SCI_POSITIONBEFORE, pos + 1));
    };
    return {charStart(start), charStart(end)};
}

void TextControl::keepCaretShown()
{
    if (!m_partHidden)
        return;
    const qsizetype caret = m_surface->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const qsizetype line = m_surface->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    const qsizetype lineStart = m_surface->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const qsizetype lineEnd = m_surface->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1));
    if (lineEnd - lineStart <= kLongLine)
        return;
    // The caret stays this far inside the shown part, unless the part meets the line's end.
    constexpr qsizetype kEdge = kShownPart / 8;
    const ByteRange shown = shownPart(line);
    if ((caret >= shown.start + kEdge || shown.start == lineStart) && (caret <= shown.end - kEdge || shown.end == lineEnd))
        return;
    showPartAround(line, caret);
    m_surface->SendScintilla(Sci::SCI_SCROLLCARET);
}

void TextControl::showPartAround(qsizetype line, qsizetype position)
{
    const qsizetype lineStart = m_surface->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const qsizetype lineEnd = m_surface->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1));
    // The parts shown before, on this line and on the one the caret left, are hidden again.
    qsizetype restyleFrom = lineStart;
    const ByteRange shown = shownPart(line);
    addStaleStyles(shown.start, shown.end);
    if (m_shownLine >= 0 && m_shownLine != line && m_shownLine < m_surface->SendScintilla(Sci::SCI_GETLINECOUNT)) {
        const ByteRange left = shownPart(m_shownLine);
        addStaleStyles(left.start, left.end);
        restyleFrom = qMin(restyleFrom, qsizetype(m_surface->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(m_shownLine))));
    }
    m_shownLine = line;
    m_shownFrom = qMax(lineStart, position - kShownPart / 2);
    // Styled afresh from there; the line at once, so the caret can be placed in it.
    if (m_surface->SendScintilla(Sci::SCI_GETENDSTYLED) > restyleFrom)
        m_surface->SendScintilla(Sci::SCI_STARTSTYLING, static_cast<unsigned long>(restyleFrom), 0L);
    colourTo(lineEnd);
}

bool TextControl::keyAroundHiddenText(QKeyEvent *e)
{
    if (!m_partHidden)
        return false;
    const qsizetype caret = m_surface->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const qsizetype line = m_surface->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    const qsizetype lineStart = m_surface->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const qsizetype lineEnd = m_surface->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1));
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Up and Down into a very long line land by the caret's x, which counts from the start of
    // that line's shown part: its part at the caret's column is shown first. From a short line
    // that is the line's start.
    if ((e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) && !mods) {
        const qsizetype dest = line + (e->key() == Qt::Key_Up ? -1 : 1);
        if (dest < 0 || dest >= qsizetype(m_surface->SendScintilla(Sci::SCI_GETLINECOUNT)))
            return false;
        const qsizetype destStart = m_surface->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(dest));
        const qsizetype destEnd = m_surface->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(dest + 1));
        if (destEnd - destStart <= kLongLine)
            return false;
        const qsizetype column = lineEnd - lineStart > kLongLine ? caret - lineStart : 0;
        const qsizetype target = qMin(destStart + column, destEnd);
        const ByteRange shown = shownPart(dest);
        if (dest != m_shownLine || target < shown.start || (target > shown.end && shown.end < destEnd)
            || (column == 0 && shown.start != destStart))
            showPartAround(dest, target);
        return false;
    }
    // Likewise Home, on a long line whose start is hidden.
    if (e->key() == Qt::Key_Home && !mods) {
        if (lineEnd - lineStart > kLongLine && shownPart(line).start != lineStart)
            showPartAround(line, lineStart);
        return false;
    }
    // The surface keeps the caret out of hidden text, so End would stop past the line's end:
    // the end is shown first.
    if (e->key() == Qt::Key_End && !mods) {
        if (lineEnd - lineStart > kLongLine) {
            const qsizetype end = m_surface->SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
            showPartAround(line, end);
        }
        return false;
    }
    // Nor does it change a selection that reaches into hidden text: typing, Backspace and the
    // Return and Tab keys replace it here.
    const qsizetype from = m_surface->SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const qsizetype to = m_surface->SendScintilla(Sci::SCI_GETSELECTIONEND);
    if (from == to || isReadOnly() || mods)
        return false;
    const ByteRange shown = shownPart(line);
    if (lineEnd - lineStart <= kLongLine ? (from >= lineStart && to < lineEnd) : (from >= shown.start && to <= shown.end))
        return false;
    QByteArray replacement;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        replacement = typedLineEnd();
    else if (e->key() == Qt::Key_Tab)
        replacement = "\t";
    else if (e->key() != Qt::Key_Backspace && (e->text().isEmpty() || !e->text().at(0).isPrint()))
        return false;
    else if (e->key() != Qt::Key_Backspace)
        replacement = e->text().toUtf8();
    replaceBytes(from, to, replacement);
    e->accept();
    return true;
}

void TextControl::addStaleStyles(qsizetype start, qsizetype end)
{
    if (start >= end)
        return;
    // A few ranges at most; past that one range over them all.
    constexpr size_t kMostRanges = 16;
    m_staleStyles.push_back({start, end});
    if (m_staleStyles.size() > kMostRanges) {
        ByteRange all = m_staleStyles.front();
        for (const ByteRange &r : m_staleStyles)
            all = {qMin(all.start, r.start), qMax(all.end, r.end)};
        m_staleStyles.assign(1, all);
    }
}

void TextControl::moveShownParts(qsizetype position, qsizetype length, bool inserting)
{
    const auto moved = [&](qsizetype at) {
        if (inserting)
            return at >= position ? at + length : at;
        return at <= position ? at : qMax(position, at - length);
    };
    for (ByteRange &r : m_staleStyles)
        r = {moved(r.start), moved(r.end)};
    if (m_shownLine >= 0 && m_shownFrom > position)
        m_shownFrom = moved(m_shownFrom);
    // Inserted text comes in plain style, shown, wherever it lands.
    if (inserting)
        addStaleStyles(position, position + length);
}
