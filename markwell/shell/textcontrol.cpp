/*
 * Wraps QScintilla as the document's text control. It keeps UTF-8 bytes internally while its
 * public positions and lengths count UTF-16 characters, using Scintilla's line character index to
 * convert between them. Edits are reported through a single changed signal, driven by re-arming
 * the save point after each modification. Key handling leaves a shared list of reserved shortcuts
 * to the window, and pastes always go in as plain clipboard text. loadUtf8 replaces the whole text
 * without undo history and picks the line-end mode from the loaded bytes.
 */
#include "textcontrol.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QKeyEvent>

namespace {

// One list shared by every control. event() gives these keys up so that window shortcuts can fire
// while the text has focus.
QList<QKeySequence> &reservedKeys()
{
    static QList<QKeySequence> keys{QKeySequence(Qt::Key_Delete),
                                    QKeySequence(Qt::SHIFT | Qt::Key_Insert),
                                    QKeySequence(Qt::CTRL | Qt::Key_Insert),
                                    QKeySequence(Qt::SHIFT | Qt::Key_Delete),
                                    QKeySequence(Qt::Key_F3),
                                    QKeySequence(Qt::Key_F1),
                                    QKeySequence(Qt::CTRL | Qt::Key_F1),
                                    QKeySequence(Qt::CTRL | Qt::Key_F)};
    return keys;
}

// QScintilla's own accessible object counts characters from the start of the document on
// every edit and caret move, which makes typing in a large document crawl. Ours offers the
// widget without that bookkeeping.
QAccessibleInterface *textControlAccessible(const QString &, QObject *object)
{
    // Answers only for TextControl objects; for any other object it returns null, and Qt tries its
    // other factories.
    if (auto *control = qobject_cast<TextControl *>(object))
        return new QAccessibleWidget(control, QAccessible::EditableText);
    return nullptr;
}

} // namespace

TextControl::TextControl(QWidget *parent)
    : QsciScintilla(parent)
{
    // The factory is process-wide, so it is installed once, by the first control constructed.
    static bool factoryInstalled = false;
    if (!factoryInstalled) {
        QAccessible::installFactory(textControlAccessible);
        factoryInstalled = true;
    }
    setObjectName(QStringLiteral("Text1"));
    setUtf8(true);
    // Insertions and deletions are learnt from the save point instead (see rearmChangeNotice).
    SendScintilla(SCI_SETMODEVENTMASK, 0UL);
    // Pasted line ends are kept as they are.
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 0UL);
    // Windows line ends are the default until loadUtf8 finds a line end in the loaded text.
    setEolMode(EolWindows);
    setMarginWidth(0, 0);
    setMarginWidth(1, 0);
    setMarginWidth(2, 0);
    setWrapMode(WrapNone);
    setFrameShape(QFrame::NoFrame);

    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);

    connect(this, &QsciScintillaBase::SCN_SAVEPOINTLEFT, this, [this] {
        // Scintilla reports leaving the save point only once, so it is set again here; the next
        // edit then leaves it again, and changed fires for each modification.
        rearmChangeNotice();
        emit changed();
    });
}

void TextControl::rearmChangeNotice()
{
    // Guards against re-entering while the save point is being set.
    if (m_rearming)
        return;
    m_rearming = true;
    SendScintilla(SCI_SETSAVEPOINT);
    m_rearming = false;
}

void TextControl::setReservedKeys(const QList<QKeySequence> &keys)
{
    // Replaces the whole list, the built-in keys included.
    reservedKeys() = keys;
}

bool TextControl::event(QEvent *e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        auto *ke = static_cast<QKeyEvent *>(e);
        const QKeySequence seq(ke->keyCombination());
        if (reservedKeys().contains(seq)) {
            // Ignoring the override tells Qt the widget does not want the key, so it is delivered
            // as a shortcut; returning true keeps QScintilla from claiming it.
            e->ignore();
            return true;
        }
    }
    return QsciScintilla::event(e);
}

void TextControl::focusInEvent(QFocusEvent *e)
{
    QsciScintilla::focusInEvent(e);
    emit gotFocus();
}

void TextControl::keyPressEvent(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Paste)) {
        if (!isReadOnly())
            pastePlain(false);
        e->accept();
        return;
    }
    QsciScintilla::keyPressEvent(e);
}

void TextControl::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        // Middle click pastes the selection clipboard where the mouse is: the caret is moved to
        // the clicked byte position first, then the text is inserted there.
        const long pos = SendScintilla(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(e->position().x()),
                                       long(e->position().y()));
        SendScintilla(SCI_SETSEL, static_cast<unsigned long>(pos), pos);
        pastePlain(true);
        e->accept();
        return;
    }
    QsciScintilla::mousePressEvent(e);
}

void TextControl::mouseReleaseEvent(QMouseEvent *e)
{
    // The release is swallowed too, so the base class never sees half of a middle click.
    if (e->button() == Qt::MiddleButton) {
        e->accept();
        return;
    }
    QsciScintilla::mouseReleaseEvent(e);
}

void TextControl::contextMenuEvent(QContextMenuEvent *e)
{
    QMenu menu(this);
    // Compares byte positions; equal start and end means there is no selection.
    const bool selection = SendScintilla(SCI_GETSELECTIONSTART) != SendScintilla(SCI_GETSELECTIONEND);
    menu.addAction(tr("Undo"), this, [this] { undo(); })->setEnabled(isUndoAvailable());
    menu.addAction(tr("Redo"), this, [this] { redo(); })->setEnabled(isRedoAvailable());
    menu.addSeparator();
    menu.addAction(tr("Cut"), this, [this] { cut(); })->setEnabled(selection);
    menu.addAction(tr("Copy"), this, [this] { copy(); })->setEnabled(selection);
    menu.addAction(tr("Paste"), this, [this] { pastePlain(false); })
        ->setEnabled(!QApplication::clipboard()->text().isEmpty());
    menu.addAction(tr("Delete"), this, [this] { setSelText(QString()); })->setEnabled(selection);
    menu.addSeparator();
    menu.addAction(tr("Select All"), this, [this] { selectAll(); });
    menu.exec(e->globalPos());
}

void TextControl::pastePlain(bool fromSelection)
{
    const QString text = QApplication::clipboard()->text(fromSelection ? QClipboard::Selection
                                                                      : QClipboard::Clipboard);
    setSelText(text);
}

qsizetype TextControl::byteLength() const
{
    return qsizetype(SendScintilla(SCI_GETLENGTH));
}

QByteArrayView TextControl::utf8View() const
{
    const qsizetype len = byteLength();
    // The pointer is into the control's own buffer, so the view is good only until the text next
    // changes.
    const auto *ptr = reinterpret_cast<const char *>(SendScintilla(SCI_GETCHARACTERPOINTER));
    return QByteArrayView(ptr, len);
}

QString TextControl::wholeText() const
{
    const QByteArrayView bytes = utf8View();
    return QString::fromUtf8(bytes.data(), bytes.size());
}

void TextControl::ensureCharacterIndex() const
{
    // Built on first use rather than while a file loads: keeping it up to date during a
    // large insertion costs more than building it once afterwards.
    if (!(SendScintilla(SCI_GETLINECHARACTERINDEX) & SC_LINECHARACTERINDEX_UTF16))
        SendScintilla(SCI_ALLOCATELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF16);
}

qsizetype TextControl::charPosition(qsizetype bytePos) const
{
    // The line's start in UTF-16 units comes from the index, plus the units between the line start
    // and bytePos. Example: a line starting at byte 10 (unit 8) followed by "é" (2 bytes) and
    // "ab": bytePos 14 gives 8 + 3 = 11.
    ensureCharacterIndex();
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(bytePos));
    const qsizetype lineStartByte = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const qsizetype lineStartChar
        = SendScintilla(SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line), long(SC_LINECHARACTERINDEX_UTF16));
    return lineStartChar
           + SendScintilla(SCI_COUNTCODEUNITS, static_cast<unsigned long>(lineStartByte), long(bytePos));
}

qsizetype TextControl::bytePosition(qsizetype charPos) const
{
    // Zero or negative positions go to the start without building the index.
    if (charPos <= 0)
        return 0;
    ensureCharacterIndex();
    const long line = SendScintilla(SCI_LINEFROMINDEXPOSITION, static_cast<unsigned long>(charPos),
                                    long(SC_LINECHARACTERINDEX_UTF16));
    const qsizetype lineStartByte = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const qsizetype lineStartChar
        = SendScintilla(SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line), long(SC_LINECHARACTERINDEX_UTF16));
    // The inverse walk: from the line's first byte, advance by the remaining units. In the example
    // above, unit 11 on that line gives byte 10 + 4 = 14.
    const qsizetype pos = SendScintilla(SCI_POSITIONRELATIVECODEUNITS,
                                        static_cast<unsigned long>(lineStartByte), long(charPos - lineStartChar));
    // Past the end Scintilla answers 0.
    if (pos == 0 && charPos > 0)
        return byteLength();
    return pos;
}

qsizetype TextControl::textLength() const
{
    // The length in UTF-16 units, for example 3 for "aé€", whose UTF-8 form is 6 bytes.
    return charPosition(byteLength());
}

qsizetype TextControl::selStart() const
{
    return charPosition(qsizetype(SendScintilla(SCI_GETSELECTIONSTART)));
}

qsizetype TextControl::selLength() const
{
    const qsizetype from = SendScintilla(SCI_GETSELECTIONSTART);
    const qsizetype to = SendScintilla(SCI_GETSELECTIONEND);
    if (to == from)
        return 0;
    // Counts units across the selection alone, so neither the index nor the line lookup is needed.
    return SendScintilla(SCI_COUNTCODEUNITS, static_cast<unsigned long>(from), long(to));
}

QString TextControl::selText() const
{
    const qsizetype from = SendScintilla(SCI_GETSELECTIONSTART);
    const qsizetype to = SendScintilla(SCI_GETSELECTIONEND);
    if (to == from)
        return {};
    const QByteArrayView all = utf8View();
    // Start and end are byte offsets into the same buffer the view shows.
    return QString::fromUtf8(all.data() + from, to - from);
}

void TextControl::replaceBytes(qsizetype from, qsizetype to, const QByteArray &utf8)
{
    // The replacement is a single undo step. The caret then goes to the end of the new text:
    // replacing bytes 5 to 8 with "ab" leaves it at 7.
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(from), long(to));
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.constData());
    const qsizetype end = SendScintilla(SCI_GETTARGETEND);
    SendScintilla(SCI_ENDUNDOACTION);
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(end), long(end));
    SendScintilla(SCI_SCROLLCARET);
}

void TextControl::setSelText(const QString &text)
{
    const qsizetype from = SendScintilla(SCI_GETSELECTIONSTART);
    const qsizetype to = SendScintilla(SCI_GETSELECTIONEND);
    const QByteArray utf8 = text.toUtf8();
    if (from == to && utf8.isEmpty()) {
        // Nothing removed, nothing inserted: still a change as far as the document knows.
        emit changed();
        return;
    }
    replaceBytes(from, to, utf8);
}

void TextControl::setWholeText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    if (utf8.isEmpty() && byteLength() == 0) {
        emit changed();
        return;
    }
    // The whole text is replaced as one undo step, so one undo brings the previous text back.
    replaceBytes(0, byteLength(), utf8);
}

void TextControl::loadUtf8(QByteArrayView bytes)
{
    // With undo collection off, loading is not undoable; the buffer is emptied afterwards and the
    // save point set, so the document starts unmodified.
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    if (SendScintilla(SCI_GETLINECHARACTERINDEX) & SC_LINECHARACTERINDEX_UTF16)
        SendScintilla(SCI_RELEASELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF16);
    SendScintilla(SCI_CLEARALL);
    // Room is reserved for the whole text plus one byte before the append.
    SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(bytes.size() + 1));
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.data());
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_SETSAVEPOINT);
    SendScintilla(SCI_GOTOPOS, 0UL);

    // New lines typed into the document take the line ends it already has.
    const qsizetype probe = qMin<qsizetype>(bytes.size(), 1 << 16);
    const qsizetype lf = QByteArrayView(bytes.data(), probe).indexOf('\n');
    if (lf > 0 && bytes[lf - 1] == '\r')
        setEolMode(EolWindows);
    else if (lf >= 0)
        setEolMode(EolUnix);
    emit changed();
}

void TextControl::selectRange(qsizetype start, qsizetype length)
{
    // Both ends are converted from UTF-16 units to bytes before Scintilla selects them.
    const qsizetype from = bytePosition(start);
    const qsizetype to = bytePosition(start + length);
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(from), long(to));
}
