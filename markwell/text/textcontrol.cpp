#include "textcontrol.h"

#include "../core/positions.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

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

QList<QKeySequence> &reservedKeys()
{
    static QList<QKeySequence> keys;
    return keys;
}

// The control's column-selection commands and the stream commands the same keys run here.
struct ColumnKey {
    QsciCommand::Command column;
    int stream;
};
constexpr ColumnKey kColumnKeys[] = {
    {QsciCommand::LineDownRectExtend, QsciScintillaBase::SCI_LINEDOWNEXTEND},
    {QsciCommand::LineUpRectExtend, QsciScintillaBase::SCI_LINEUPEXTEND},
    {QsciCommand::CharLeftRectExtend, QsciScintillaBase::SCI_CHARLEFTEXTEND},
    {QsciCommand::CharRightRectExtend, QsciScintillaBase::SCI_CHARRIGHTEXTEND},
    {QsciCommand::HomeRectExtend, QsciScintillaBase::SCI_HOMEEXTEND},
    {QsciCommand::VCHomeRectExtend, QsciScintillaBase::SCI_VCHOMEEXTEND},
    {QsciCommand::LineEndRectExtend, QsciScintillaBase::SCI_LINEENDEXTEND},
    {QsciCommand::PageUpRectExtend, QsciScintillaBase::SCI_PAGEUPEXTEND},
    {QsciCommand::PageDownRectExtend, QsciScintillaBase::SCI_PAGEDOWNEXTEND},
};

// The modifiers with which a click or drag would start a column or an additional selection.
constexpr Qt::KeyboardModifiers kColumnMouseModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// Hands a mouse event on without the modifiers that would start a column or an additional
// selection, so a click or drag with them selects as a plain one does.
template <typename Handler>
void withoutColumnModifiers(QMouseEvent *e, Handler handler)
{
    if (!(e->modifiers() & kColumnMouseModifiers)) {
        handler(e);
        return;
    }
    QMouseEvent plain(e->type(), e->position(), e->scenePosition(), e->globalPosition(), e->button(), e->buttons(),
                      e->modifiers() & ~kColumnMouseModifiers, e->pointingDevice());
    plain.setTimestamp(e->timestamp());
    handler(&plain);
    e->setAccepted(plain.isAccepted());
}

// QScintilla's own accessible object counts characters from the start of the document on
// every edit and caret move, which makes typing in a large document crawl. Ours offers the
// widget without that bookkeeping.
QAccessibleInterface *textControlAccessible(const QString &, QObject *object)
{
    if (auto *control = qobject_cast<TextControl *>(object))
        return new QAccessibleWidget(control, QAccessible::EditableText);
    return nullptr;
}

} // namespace

TextControl::TextControl(QWidget *parent)
    : QsciScintilla(parent)
{
    static bool factoryInstalled = false;
    if (!factoryInstalled) {
        QAccessible::installFactory(textControlAccessible);
        factoryInstalled = true;
    }
    setObjectName(QStringLiteral("Text1"));
    setUtf8(true);
    // Insertions and deletions are learnt from the save point instead (see rearmChangeNotice).
    SendScintilla(SCI_SETMODEVENTMASK, 0UL);
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 0UL);
    setEolMode(EolWindows);
    setMarginWidth(0, 0);
    setMarginWidth(1, 0);
    setMarginWidth(2, 0);
    setWrapMode(WrapNone);
    setFrameShape(QFrame::NoFrame);

    // Every command reads and replaces the one stream from selection start to end, so the
    // control must never highlight anything else: no column selections and no additional
    // selections. The column keys extend the stream selection instead.
    SendScintilla(SCI_SETMULTIPLESELECTION, 0UL);
    SendScintilla(SCI_SETMOUSESELECTIONRECTANGULARSWITCH, 0UL);
    for (const ColumnKey &k : kColumnKeys) {
        if (QsciCommand *command = standardCommands()->find(k.column)) {
            for (const int key : {command->key(), command->alternateKey()}) {
                if (key)
                    m_streamKeys.insert(key, k.stream);
            }
            command->setKey(0);
            command->setAlternateKey(0);
        }
    }

    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);

    connect(this, &QsciScintillaBase::SCN_SAVEPOINTLEFT, this, [this] {
        m_mark.valid = false;
        rearmChangeNotice();
        emit changed();
    });
}

void TextControl::rearmChangeNotice()
{
    if (m_rearming)
        return;
    m_rearming = true;
    SendScintilla(SCI_SETSAVEPOINT);
    m_rearming = false;
}

void TextControl::setReservedKeys(const QList<QKeySequence> &keys)
{
    reservedKeys() = keys;
}

void TextControl::addReservedKeys(const QList<QKeySequence> &keys)
{
    for (const QKeySequence &key : keys) {
        if (!reservedKeys().contains(key))
            reservedKeys() << key;
    }
}

bool TextControl::event(QEvent *e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        auto *ke = static_cast<QKeyEvent *>(e);
        const QKeySequence seq(ke->keyCombination());
        if (reservedKeys().contains(seq)) {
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
    const int key = e->key() | int(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (const auto stream = m_streamKeys.constFind(key); stream != m_streamKeys.cend()) {
        SendScintilla(static_cast<unsigned int>(*stream));
        e->accept();
        return;
    }
    QsciScintilla::keyPressEvent(e);
}

void TextControl::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        const long pos = SendScintilla(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(e->position().x()),
                                       long(e->position().y()));
        SendScintilla(SCI_SETSEL, static_cast<unsigned long>(pos), pos);
        pastePlain(true);
        e->accept();
        return;
    }
    withoutColumnModifiers(e, [this](QMouseEvent *m) { QsciScintilla::mousePressEvent(m); });
}

void TextControl::mouseDoubleClickEvent(QMouseEvent *e)
{
    withoutColumnModifiers(e, [this](QMouseEvent *m) { QsciScintilla::mouseDoubleClickEvent(m); });
}

void TextControl::mouseMoveEvent(QMouseEvent *e)
{
    withoutColumnModifiers(e, [this](QMouseEvent *m) { QsciScintilla::mouseMoveEvent(m); });
}

void TextControl::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::MiddleButton) {
        e->accept();
        return;
    }
    withoutColumnModifiers(e, [this](QMouseEvent *m) { QsciScintilla::mouseReleaseEvent(m); });
}

void TextControl::contextMenuEvent(QContextMenuEvent *e)
{
    QMenu menu(this);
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
    const auto *ptr = reinterpret_cast<const char *>(SendScintilla(SCI_GETCHARACTERPOINTER));
    return QByteArrayView(ptr, len);
}

QString TextControl::wholeText() const
{
    const QByteArrayView bytes = utf8View();
    return QString::fromUtf8(bytes.data(), bytes.size());
}

const unsigned char *TextControl::rangePointer(qsizetype from, qsizetype length) const
{
    return static_cast<const unsigned char *>(reinterpret_cast<void *>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), long(length))));
}

// Character positions are counted from the bytes themselves, resuming from the last
// answer while the text has not changed since. (Scintilla's own UTF-16 line index goes
// wrong when a carriage return and line feed are split and joined again.)
qsizetype TextControl::charPosition(qsizetype bytePos) const
{
    bytePos = qBound<qsizetype>(0, bytePos, byteLength());
    qsizetype fromByte = 0;
    qsizetype units = 0;
    if (m_mark.valid && m_mark.byte <= bytePos) {
        fromByte = m_mark.byte;
        units = m_mark.chars;
    }
    if (bytePos > fromByte)
        units += Utf16Length(QByteArrayView(rangePointer(fromByte, bytePos - fromByte), bytePos - fromByte));
    m_mark = {true, bytePos, units};
    return units;
}

qsizetype TextControl::bytePosition(qsizetype charPos) const
{
    if (charPos <= 0)
        return 0;
    const qsizetype length = byteLength();
    qsizetype pos = 0;
    qsizetype units = 0;
    if (m_mark.valid && m_mark.chars <= charPos) {
        pos = m_mark.byte;
        units = m_mark.chars;
    }
    if (pos < length) {
        const Utf8Step step = Utf8Advance(QByteArrayView(rangePointer(pos, length - pos), length - pos), charPos - units);
        pos += step.bytes;
        units += step.units;
    }
    m_mark = {true, pos, units};
    return pos;
}

qsizetype TextControl::textLength() const
{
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
    return SendScintilla(SCI_COUNTCODEUNITS, static_cast<unsigned long>(from), long(to));
}

QString TextControl::selText() const
{
    const qsizetype from = SendScintilla(SCI_GETSELECTIONSTART);
    const qsizetype to = SendScintilla(SCI_GETSELECTIONEND);
    if (to == from)
        return {};
    const QByteArrayView all = utf8View();
    return QString::fromUtf8(all.data() + from, to - from);
}

void TextControl::replaceBytes(qsizetype from, qsizetype to, const QByteArray &utf8)
{
    m_mark.valid = false;
    qsizetype end;
    {
        UndoGroup group(*this);
        SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(from), long(to));
        SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.constData());
        end = SendScintilla(SCI_GETTARGETEND);
    }
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(end), long(end));
    SendScintilla(SCI_SCROLLCARET);
}

void TextControl::setSelText(const QString &text)
{
    const qsizetype from = SendScintilla(SCI_GETSELECTIONSTART);
    const qsizetype to = SendScintilla(SCI_GETSELECTIONEND);
    const QByteArray utf8 = text.toUtf8();
    if (from == to && utf8.isEmpty())
        return; // nothing removed, nothing inserted: the text has not changed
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
    m_mark.valid = false;
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_CLEARALL);
    // Room to spare behind the text, so that the first edits and the first look at the
    // whole text do not move the whole buffer.
    const qsizetype room = qBound(qsizetype(64 * 1024), bytes.size() / 16, qsizetype(4 * 1024 * 1024));
    SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(bytes.size() + room));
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
    const qsizetype from = bytePosition(start);
    const qsizetype to = bytePosition(start + length);
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(from), long(to));
}

UndoGroup::UndoGroup(TextControl &text)
    : m_text(text)
{
    m_text.SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
}

UndoGroup::~UndoGroup()
{
    m_text.SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
}
