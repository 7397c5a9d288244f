#include "textsurface_p.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

using Sci = QsciScintillaBase;

namespace {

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

} // namespace

TextControl::Surface::Surface(TextControl &control)
    : QsciScintilla(&control)
    , m_control(control)
{
    // Every command reads and replaces the one stream from selection start to end, so the
    // control must never highlight anything else: no column selections and no additional
    // selections. The column keys extend the stream selection instead.
    SendScintilla(Sci::SCI_SETMULTIPLESELECTION, 0UL);
    SendScintilla(Sci::SCI_SETMOUSESELECTIONRECTANGULARSWITCH, 0UL);
    for (const ColumnKey &k : kColumnKeys) {
        if (QsciCommand *command = standardCommands()->find(k.column)) {
            for (const int key : {command->key(), command->alternateKey()}) {
                if (key)
                    m_control.m_streamKeys.insert(key, k.stream);
            }
            command->setKey(0);
            command->setAlternateKey(0);
        }
    }
}

bool TextControl::Surface::event(QEvent *e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        auto *ke = static_cast<QKeyEvent *>(e);
        const QKeySequence seq(ke->keyCombination());
        if (reservedKeys().contains(seq)) {
            e->ignore();
            return true;
        }
    }
    const bool handled = QsciScintilla::event(e);
    m_control.finishChange();
    return handled;
}

bool TextControl::Surface::viewportEvent(QEvent *e)
{
    const bool handled = QsciScintilla::viewportEvent(e);
    m_control.finishChange();
    return handled;
}

void TextControl::Surface::changeEvent(QEvent *e)
{
    QsciScintilla::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange)
        m_control.applyPalette();
}

void TextControl::Surface::focusInEvent(QFocusEvent *e)
{
    QsciScintilla::focusInEvent(e);
    emit m_control.gotFocus();
}

void TextControl::Surface::keyPressEvent(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Paste)) {
        if (!isReadOnly())
            m_control.pastePlain(false);
        e->accept();
        return;
    }
    if (TypingAssist *assist = m_control.m_typingAssistOwner ? m_control.m_typingAssist : nullptr; assist && !isReadOnly() && !e->text().isEmpty()
        && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        && assist->mayAddTo(m_control, e->text())) {
        UndoGroup group(m_control);
        QsciScintilla::keyPressEvent(e);
        assist->typed(m_control, e->text());
        return;
    }
    const int key = e->key() | int(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (const auto stream = m_control.m_streamKeys.constFind(key); stream != m_control.m_streamKeys.cend()) {
        SendScintilla(static_cast<unsigned int>(*stream));
        e->accept();
        return;
    }
    QsciScintilla::keyPressEvent(e);
}

void TextControl::Surface::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        const long pos = SendScintilla(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(e->position().x()),
                                       long(e->position().y()));
        SendScintilla(SCI_SETSEL, static_cast<unsigned long>(pos), pos);
        m_control.pastePlain(true);
        e->accept();
        return;
    }
    withoutColumnModifiers(e, [this](QMouseEvent *m) { QsciScintilla::mousePressEvent(m); });
}

void TextControl::Surface::mouseDoubleClickEvent(QMouseEvent *e)
{
    withoutColumnModifiers(e, [this](QMouseEvent *m) { QsciScintilla::mouseDoubleClickEvent(m); });
}

void TextControl::Surface::mouseMoveEvent(QMouseEvent *e)
{
    withoutColumnModifiers(e, [this](QMouseEvent *m) { QsciScintilla::mouseMoveEvent(m); });
}

void TextControl::Surface::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::MiddleButton) {
        e->accept();
        return;
    }
    withoutColumnModifiers(e, [this](QMouseEvent *m) { QsciScintilla::mouseReleaseEvent(m); });
}

void TextControl::Surface::contextMenuEvent(QContextMenuEvent *e)
{
    m_control.showContextMenu(e->globalPos());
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
