#include "textcontrol.h"

#include "textsurface_p.h"

#include "../core/text/positions.h"

#include <QAccessible>

using Sci = QsciScintillaBase;

// Reading and replacing the text by UTF-16 positions, over the UTF-8 bytes the surface holds.

qsizetype TextControl::byteLength() const
{
    return qsizetype(m_surface->SendScintilla(Sci::SCI_GETLENGTH));
}

QByteArrayView TextControl::utf8View() const
{
    const qsizetype len = byteLength();
    const auto *ptr = reinterpret_cast<const char *>(m_surface->SendScintilla(Sci::SCI_GETCHARACTERPOINTER));
    return QByteArrayView(ptr, len);
}

QString TextControl::wholeText() const
{
    const QByteArrayView bytes = utf8View();
    return QString::fromUtf8(bytes.data(), bytes.size());
}


TextControl::Pieces TextControl::utf8Pieces() const
{
    const qsizetype length = byteLength();
    const qsizetype gap = qBound<qsizetype>(0, qsizetype(m_surface->SendScintilla(Sci::SCI_GETGAPPOSITION)), length);
    Pieces pieces;
    if (gap > 0)
        pieces.first = QByteArrayView(reinterpret_cast<const char *>(rangePointer(0, gap)), gap);
    if (length > gap)
        pieces.second = QByteArrayView(reinterpret_cast<const char *>(rangePointer(gap, length - gap)), length - gap);
    return pieces;
}

const unsigned char *TextControl::rangePointer(qsizetype from, qsizetype length) const
{
    return static_cast<const unsigned char *>(reinterpret_cast<void *>(
        m_surface->SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), long(length))));
}

QString TextControl::textBetween(qsizetype fromByte, qsizetype toByte) const
{
    fromByte = qBound<qsizetype>(0, fromByte, byteLength());
    toByte = qBound<qsizetype>(fromByte, toByte, byteLength());
    if (toByte == fromByte)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(rangePointer(fromByte, toByte - fromByte)),
                             toByte - fromByte);
}

// Character positions are counted from the bytes themselves (PositionCache); only the bytes
// counted are asked for, so the control's gap stays where the editing is. (Scintilla's own
// UTF-16 line index goes wrong when a carriage return and line feed are split and joined
// again.)
qsizetype TextControl::charPosition(qsizetype bytePos) const
{
    settleInsertion();
    return m_positions.charPosition(bytePos);
}

qsizetype TextControl::bytePosition(qsizetype charPos) const
{
    settleInsertion();
    return m_positions.bytePosition(charPos);
}

qsizetype TextControl::textLength() const
{
    settleInsertion();
    return m_positions.length();
}

qsizetype TextControl::selStart() const
{
    return charPosition(qsizetype(m_surface->SendScintilla(Sci::SCI_GETSELECTIONSTART)));
}

qsizetype TextControl::selLength() const
{
    const qsizetype from = m_surface->SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const qsizetype to = m_surface->SendScintilla(Sci::SCI_GETSELECTIONEND);
    if (to == from)
        return 0;
    // Counted where the bytes lie, on either side of the gap, eight at a time where they are
    // ASCII: the control's own count reads one byte at a time.
    const qsizetype gap = qBound(from, qsizetype(m_surface->SendScintilla(Sci::SCI_GETGAPPOSITION)), to);
    return countUnits(from, gap - from) + countUnits(gap, to - gap);
}

QString TextControl::selText() const
{
    return textBetween(m_surface->SendScintilla(Sci::SCI_GETSELECTIONSTART), m_surface->SendScintilla(Sci::SCI_GETSELECTIONEND));
}

void TextControl::replaceBytes(qsizetype from, qsizetype to, const QByteArray &utf8)
{
    qsizetype end;
    {
        UndoGroup group(*this);
        m_surface->SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), long(to));
        m_surface->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.constData());
        end = m_surface->SendScintilla(Sci::SCI_GETTARGETEND);
    }
    m_surface->SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(end), long(end));
    m_surface->SendScintilla(Sci::SCI_SCROLLCARET);
    finishChange();
}

namespace {

// `utf8` with each CR LF, lone CR and lone LF written as `eol`.
QByteArray withLineEnds(QByteArray utf8, QByteArrayView eol)
{
    const bool onlyLf = eol == "\n";
    if (onlyLf ? !utf8.contains('\r') : !utf8.contains('\n') && !utf8.contains('\r'))
        return utf8;
    QByteArray out;
    out.reserve(utf8.size() + utf8.size() / 16);
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\r' || c == '\n') {
            out.append(eol);
            if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n')
                ++i;
        } else {
            out.append(c);
        }
    }
    return out;
}

} // namespace

TextControl::LineEnd TextControl::lineEnd() const
{
    switch (m_surface->eolMode()) {
    case QsciScintilla::EolUnix: return LineEnd::Lf;
    case QsciScintilla::EolMac: return LineEnd::Cr;
    case QsciScintilla::EolWindows: break;
    }
    return LineEnd::CrLf;
}

void TextControl::setLineEnd(LineEnd lineEnd)
{
    switch (lineEnd) {
    case LineEnd::CrLf: m_surface->setEolMode(QsciScintilla::EolWindows); break;
    case LineEnd::Lf: m_surface->setEolMode(QsciScintilla::EolUnix); break;
    case LineEnd::Cr: m_surface->setEolMode(QsciScintilla::EolMac); break;
    }
}

void TextControl::setSelText(const QString &text)
{
    const qsizetype from = m_surface->SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const qsizetype to = m_surface->SendScintilla(Sci::SCI_GETSELECTIONEND);
    const QByteArray utf8 = withLineEnds(text.toUtf8(), typedLineEnd());
    if (from == to && utf8.isEmpty())
        return; // nothing removed, nothing inserted: the text has not changed
    replaceBytes(from, to, utf8);
}

void TextControl::setSelTextExact(const QString &text)
{
    const qsizetype from = m_surface->SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const qsizetype to = m_surface->SendScintilla(Sci::SCI_GETSELECTIONEND);
    const QByteArray utf8 = text.toUtf8();
    if (from == to && utf8.isEmpty())
        return;
    replaceBytes(from, to, utf8);
}

void TextControl::setWholeText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    if (utf8.isEmpty() && byteLength() == 0)
        return;
    replaceBytes(0, byteLength(), utf8);
}

void TextControl::loadUtf8(QByteArrayView bytes)
{
    // A screen reader is told the new text when it is small; a large one it reads from the
    // control when it asks.
    constexpr qsizetype kToldLimit = 64 * 1024;
    const bool tell = QAccessible::isActive() && byteLength() <= kToldLimit && bytes.size() <= kToldLimit;
    const QString oldText = tell ? wholeText() : QString();

    settleInsertion();
    m_positions.forget();
    m_lineEndsKnown = false;
    m_accessibleChanges.clear();
    // The new text holds no hidden part yet.
    m_partHidden = false;
    m_shownLine = -1;
    // The notices would copy the whole text once more; this change is told below.
    m_surface->SendScintilla(Sci::SCI_SETMODEVENTMASK, 0UL);
    m_surface->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0UL);
    m_surface->SendScintilla(Sci::SCI_CLEARALL);
    // Room to spare behind the text, so that the first edits and the first look at the
    // whole text do not move the whole buffer.
    const qsizetype room = qBound(qsizetype(64 * 1024), bytes.size() / 16, qsizetype(4 * 1024 * 1024));
    m_surface->SendScintilla(Sci::SCI_ALLOCATE, static_cast<unsigned long>(bytes.size() + room));
    m_surface->SendScintilla(Sci::SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.data());
    m_surface->SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    m_surface->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 1UL);
    m_surface->SendScintilla(Sci::SCI_SETSAVEPOINT);
    m_staleStyles.assign(1, {0, byteLength()});
    // A very long first line is styled before the caret is placed in it: the surface then
    // measures only the part of it that is shown.
    if (const qsizetype firstLineEnd = m_surface->SendScintilla(Sci::SCI_POSITIONFROMLINE, 1UL); firstLineEnd > kLongLine)
        colourTo(firstLineEnd);
    m_surface->SendScintilla(Sci::SCI_GOTOPOS, 0UL);
    m_surface->SendScintilla(Sci::SCI_SETMODEVENTMASK, static_cast<unsigned long>(Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE));

    // New lines typed or inserted into the document take the line end it already has: the
    // first one in the text (a text without any keeps the one the control had).
    const qsizetype probe = qMin<qsizetype>(bytes.size(), 1 << 16);
    const QByteArrayView head(bytes.data(), probe);
    const qsizetype lf = head.indexOf('\n');
    const qsizetype cr = head.indexOf('\r');
    if (cr >= 0 && (lf < 0 || cr + 1 < lf))
        setLineEnd(LineEnd::Cr);
    else if (lf >= 0)
        setLineEnd(lf > 0 && bytes[lf - 1] == '\r' ? LineEnd::CrLf : LineEnd::Lf);

    if (tell) {
        QAccessibleTextUpdateEvent event(m_surface, 0, oldText, QString::fromUtf8(bytes.data(), bytes.size()));
        QAccessible::updateAccessibility(&event);
    }
    m_changePending = true;
    finishChange();
}

void TextControl::selectRange(qsizetype start, qsizetype length)
{
    const qsizetype from = bytePosition(start);
    const qsizetype to = bytePosition(start + length);
    m_surface->SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(from), long(to));
    reportCaret();
}

UndoGroup::UndoGroup(TextControl &text)
    : m_text(text)
{
    m_text.m_surface->SendScintilla(Sci::SCI_BEGINUNDOACTION);
}

UndoGroup::~UndoGroup()
{
    m_text.m_surface->SendScintilla(Sci::SCI_ENDUNDOACTION);
}
