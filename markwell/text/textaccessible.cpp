/*
 * Serves a screen reader the text of a QsciScintilla surface in UTF-16 offsets, turning them into
 * byte positions through the control's charPosition() and bytePosition() only when a request comes
 * in. Caret, selection, geometry and scrolling go straight to Scintilla messages, and only one
 * selection, index 0, exists. Lines and paragraphs come from Scintilla's own line positions.
 * Characters, words and sentences are found by Qt's default boundary rules, run over a TextWindow
 * that holds a few lines around the offset, and the results are shifted back to document offsets.
 */
#include "textaccessible.h"

#include "textcontrol.h"
#include "../core/text/utf8.h"

#include <Qsci/qsciscintilla.h>

namespace {

using Sci = QsciScintillaBase;

// A few lines of the document as a plain string, so that Qt's own rules for characters,
// words and sentences can be applied without building the whole text.
class TextWindow : public QAccessibleTextInterface
{
public:
    explicit TextWindow(QString text)
        : m_text(std::move(text))
    {
    }
    // The window has no selection, caret or geometry; only its text is read, so these members
    // answer nothing.
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        // Offsets here are local to the window, counted from its first character.
        return m_text.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(m_text.size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    QString m_text;
};

// Bytes either side of an offset that a word or sentence is looked for in.
constexpr long kWindowReach = 16 * 1024;

enum class Side { At, Before, After };

// SCI_GETCHARAT gives a signed char; the cast lets bytes above 127 be tested as UTF-8
// continuations.
unsigned char byteAt(const QsciScintilla *s, long pos)
{
    return static_cast<unsigned char>(s->SendScintilla(Sci::SCI_GETCHARAT, static_cast<unsigned long>(pos)));
}

} // namespace

TextAccessible::TextAccessible(QsciScintilla *surface, TextControl *control)
    : QAccessibleWidget(surface, QAccessible::EditableText)
    , m_surface(surface)
    , m_control(control)
{
}

QAccessible::State TextAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    const bool readOnly = control()->isReadOnly();
    s.editable = !readOnly;
    s.readOnly = readOnly;
    s.multiLine = true;
    s.selectableText = true;
    return s;
}

void *TextAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

void TextAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    const QsciScintilla *s = surface();
    *startOffset = *endOffset = 0;
    // Only index 0 exists, and an empty selection reports none, leaving both offsets at 0.
    if (selectionIndex != 0 || selectionCount() == 0)
        return;
    const TextControl *c = control();
    *startOffset = int(c->charPosition(s->SendScintilla(Sci::SCI_GETSELECTIONSTART)));
    *endOffset = int(c->charPosition(s->SendScintilla(Sci::SCI_GETSELECTIONEND)));
}

int TextAccessible::selectionCount() const
{
    const QsciScintilla *s = surface();
    return s->SendScintilla(Sci::SCI_GETSELECTIONSTART) != s->SendScintilla(Sci::SCI_GETSELECTIONEND) ? 1 : 0;
}

void TextAccessible::addSelection(int startOffset, int endOffset)
{
    // There is at most one selection, so adding one replaces it.
    setSelection(0, startOffset, endOffset);
}

void TextAccessible::removeSelection(int selectionIndex)
{
    const QsciScintilla *s = surface();
    if (selectionIndex != 0)
        return;
    // Collapses the selection onto the caret, which stays where it was.
    const long caret = s->SendScintilla(Sci::SCI_GETCURRENTPOS);
    s->SendScintilla(Sci::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(caret));
}

void TextAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    const QsciScintilla *s = surface();
    if (selectionIndex != 0)
        return;
    TextControl *c = control();
    // startOffset becomes the anchor and endOffset the caret, so a reversed pair leaves the caret
    // before the anchor.
    const qsizetype anchor = c->bytePosition(startOffset);
    const qsizetype caret = c->bytePosition(endOffset);
    s->SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(anchor), long(caret));
}

int TextAccessible::cursorPosition() const
{
    const QsciScintilla *s = surface();
    const TextControl *c = control();
    return int(c->charPosition(s->SendScintilla(Sci::SCI_GETCURRENTPOS)));
}

void TextAccessible::setCursorPosition(int position)
{
    const QsciScintilla *s = surface();
    TextControl *c = control();
    s->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(c->bytePosition(position)));
}

QString TextAccessible::text(int startOffset, int endOffset) const
{
    const TextControl *c = control();
    const qsizetype from = c->bytePosition(startOffset);
    const qsizetype to = c->bytePosition(endOffset);
    return c->textBetween(from, to);
}

int TextAccessible::characterCount() const
{
    return int(control()->textLength());
}

namespace {

// The unit of text at, before or after `offset`, found in a window of a few lines around it.
QString unitNear(const TextControl *c, const QsciScintilla *s, Side side, int offset, QAccessible::TextBoundaryType type, int *startOffset,
                 int *endOffset)
{
    const long length = s->SendScintilla(Sci::SCI_GETLENGTH);
    const long byte = long(c->bytePosition(offset));
    const long line = s->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(byte));
    const long lines = s->SendScintilla(Sci::SCI_GETLINECOUNT);
    long from = s->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(qMax(0L, line - 1)));
    long to = line + 2 < lines ? s->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 2))
                               : length;
    from = qMax(from, byte - kWindowReach);
    to = qMin(to, byte + kWindowReach);
    // Clipping can land inside a multi-byte character, so both ends move outwards to a character
    // start before the text is read.
    while (from > 0 && isUtf8Continuation(byteAt(s, from)))
        --from;
    while (to < length && isUtf8Continuation(byteAt(s, to)))
        ++to;
    // base shifts offsets between window and document; e.g. a window starting at character 1000
    // turns document offset 1005 into local 5.
    const int base = int(c->charPosition(from));
    const TextWindow window(c->textBetween(from, to));
    const int local = offset - base;
    QString found;
    switch (side) {
    case Side::At:
        // Qualified calls reach Qt's default implementations, which TextWindow does not override.
        found = window.QAccessibleTextInterface::textAtOffset(local, type, startOffset, endOffset);
        break;
    case Side::Before:
        found = window.QAccessibleTextInterface::textBeforeOffset(local, type, startOffset, endOffset);
        break;
    case Side::After:
        found = window.QAccessibleTextInterface::textAfterOffset(local, type, startOffset, endOffset);
        break;
    }
    // A -1 offset is passed on unshifted, so it keeps meaning no position.
    if (*startOffset >= 0)
        *startOffset += base;
    if (*endOffset >= 0)
        *endOffset += base;
    return found;
}

// The line `line` with its line end, as the control counts lines (CR, LF or CR LF).
QString wholeLine(const TextControl *c, const QsciScintilla *s, long line, int *startOffset, int *endOffset)
{
    const long lines = s->SendScintilla(Sci::SCI_GETLINECOUNT);
    // A line before the first or after the last gives empty text, leaving the offsets as the
    // caller set them.
    if (line < 0 || line >= lines)
        return {};
    const long from = s->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    // Ending at the next line's start includes the line end; the last line runs to the end of the
    // text.
    const long to = line + 1 < lines ? s->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1))
                                     : s->SendScintilla(Sci::SCI_GETLENGTH);
    *startOffset = int(c->charPosition(from));
    *endOffset = int(c->charPosition(to));
    return c->textBetween(from, to);
}

// The unit at, before or after `offset`; -1 stands for the end of the text.
QString textNear(const TextControl *c, const QsciScintilla *s, int count, Side side, int offset,
                 QAccessible::TextBoundaryType boundaryType, int *startOffset, int *endOffset)
{
    *startOffset = *endOffset = -1;
    // E.g. with 50 characters, -1 becomes 50, the offset just past the end.
    if (offset == -1)
        offset = count;
    // Offsets outside 0 to count answer empty text, and the offsets stay -1.
    if (offset < 0 || offset > count)
        return {};
    switch (boundaryType) {
    case QAccessible::NoBoundary:
        // Without boundaries, only the text at an offset is answered, and it is the whole text.
        if (side != Side::At)
            return {};
        *startOffset = 0;
        *endOffset = count;
        return c->wholeText();
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary: {
        const long line = s->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(c->bytePosition(offset)));
        const long step = side == Side::Before ? -1 : side == Side::After ? 1 : 0;
        return wholeLine(c, s, line + step, startOffset, endOffset);
    }
    default:
        // Characters, words, sentences and any other boundary go to the window search.
        return unitNear(c, s, side, offset, boundaryType, startOffset, endOffset);
    }
}

} // namespace

QString TextAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                         int *endOffset) const
{
    return textNear(control(), surface(), characterCount(), Side::Before, offset, boundaryType, startOffset,
                    endOffset);
}

QString TextAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                        int *endOffset) const
{
    return textNear(control(), surface(), characterCount(), Side::After, offset, boundaryType, startOffset,
                    endOffset);
}

QString TextAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                     int *endOffset) const
{
    return textNear(control(), surface(), characterCount(), Side::At, offset, boundaryType, startOffset, endOffset);
}

QRect TextAccessible::characterRect(int offset) const
{
    const QsciScintilla *s = surface();
    const TextControl *c = control();
    const long length = s->SendScintilla(Sci::SCI_GETLENGTH);
    const long byte = long(c->bytePosition(offset));
    // Scintilla's points are in viewport coordinates; the rectangle is mapped to global ones
    // below.
    const int x = int(s->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, byte));
    const int y = int(s->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, byte));
    const long line = s->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(byte));
    const int height = int(s->SendScintilla(Sci::SCI_TEXTHEIGHT, static_cast<unsigned long>(line)));
    int width = 0;
    // The width is the step to the next character when that character is on the same line. A line
    // end or the end of the text falls back to the width of a space in the default style.
    if (byte < length) {
        const unsigned char lead = byteAt(s, byte);
        const long next = byte + long(utf8StepLength(lead));
        if (lead != '\r' && lead != '\n'
            && s->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(next)) == line)
            width = int(s->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, next)) - x;
    }
    if (width <= 0)
        width = int(s->SendScintilla(Sci::SCI_TEXTWIDTH, static_cast<unsigned long>(Sci::STYLE_DEFAULT), " "));
    // The width is at least one pixel, so it is never zero.
    return QRect(c->viewport()->mapToGlobal(QPoint(x, y)), QSize(qMax(width, 1), height));
}

int TextAccessible::offsetAtPoint(const QPoint &point) const
{
    const QsciScintilla *s = surface();
    const TextControl *c = control();
    // Scintilla wants viewport coordinates, while the reader gives global ones.
    const QPoint local = c->viewport()->mapFromGlobal(point);
    const long byte = s->SendScintilla(Sci::SCI_CHARPOSITIONFROMPOINTCLOSE, static_cast<unsigned long>(local.x()),
                                       long(local.y()));
    // SCI_CHARPOSITIONFROMPOINTCLOSE gives -1 for a point not near text, and that is answered as
    // -1.
    return byte < 0 ? -1 : int(c->charPosition(byte));
}

void TextAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    const QsciScintilla *s = surface();
    TextControl *c = control();
    const qsizetype from = c->bytePosition(startIndex);
    const qsizetype to = c->bytePosition(endIndex);
    // Scintilla keeps the primary position, the start here, in view first when the range does not
    // fit.
    s->SendScintilla(Sci::SCI_SCROLLRANGE, static_cast<unsigned long>(to), long(from));
}

QString TextAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // The whole document has one face; colouring is not formatting.
    *startOffset = *endOffset = offset;
    return {};
}
