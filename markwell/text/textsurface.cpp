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

// The editing keys: every command of the control that changes the text or the clipboard,
// with the keys it keeps. A command listed without keys has none; commands not listed only
// move the caret, select or scroll, and keep the control's own keys. The help lists this set.
struct EditingKey {
    QsciCommand::Command command;
    int key;
    int alternateKey;
};
constexpr EditingKey kEditingKeys[] = {
    {QsciCommand::Newline, Qt::Key_Return, (Qt::SHIFT | Qt::Key_Return).toCombined()},
    {QsciCommand::Tab, Qt::Key_Tab, 0},
    {QsciCommand::Backtab, (Qt::SHIFT | Qt::Key_Tab).toCombined(), 0},
    {QsciCommand::DeleteBack, Qt::Key_Backspace, (Qt::SHIFT | Qt::Key_Backspace).toCombined()},
    {QsciCommand::Delete, Qt::Key_Delete, 0},
    {QsciCommand::DeleteWordLeft, (Qt::CTRL | Qt::Key_Backspace).toCombined(), 0},
    {QsciCommand::DeleteWordRight, (Qt::CTRL | Qt::Key_Delete).toCombined(), 0},
    {QsciCommand::SelectionDuplicate, (Qt::CTRL | Qt::Key_D).toCombined(), 0},
    {QsciCommand::SelectionCut, (Qt::CTRL | Qt::Key_X).toCombined(), 0},
    {QsciCommand::SelectionCopy, (Qt::CTRL | Qt::Key_C).toCombined(), 0},
    {QsciCommand::Paste, (Qt::CTRL | Qt::Key_V).toCombined(), 0},
    {QsciCommand::Undo, (Qt::CTRL | Qt::Key_Z).toCombined(), 0},
    {QsciCommand::Redo, (Qt::CTRL | Qt::Key_Y).toCombined(), 0},
    {QsciCommand::EditToggleOvertype, Qt::Key_Insert, 0},
    {QsciCommand::ZoomIn, (Qt::CTRL | Qt::Key_Plus).toCombined(), (Qt::CTRL | Qt::Key_Equal).toCombined()},
    {QsciCommand::ZoomOut, (Qt::CTRL | Qt::Key_Minus).toCombined(), 0},
    {QsciCommand::DeleteBackNotLine, 0, 0},
    {QsciCommand::DeleteWordRightEnd, 0, 0},
    {QsciCommand::DeleteLineLeft, 0, 0},
    {QsciCommand::DeleteLineRight, 0, 0},
    {QsciCommand::LineDelete, 0, 0},
    {QsciCommand::LineCut, 0, 0},
    {QsciCommand::LineCopy, 0, 0},
    {QsciCommand::LineTranspose, 0, 0},
    {QsciCommand::LineDuplicate, 0, 0},
    {QsciCommand::MoveSelectedLinesUp, 0, 0},
    {QsciCommand::MoveSelectedLinesDown, 0, 0},
    {QsciCommand::SelectionLowerCase, 0, 0},
    {QsciCommand::SelectionUpperCase, 0, 0},
    {QsciCommand::Formfeed, 0, 0},
};
// Back to the normal size; the control has no command of its own for it.
constexpr int kZoomResetKey = (Qt::CTRL | Qt::Key_0).toCombined();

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
    for (const EditingKey &k : kEditingKeys) {
        if (QsciCommand *command = standardCommands()->find(k.command)) {
            command->setKey(k.key);
            command->setAlternateKey(k.alternateKey);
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
    m_control.keepCaretShown();
    return handled;
}

bool TextControl::Surface::viewportEvent(QEvent *e)
{
    const bool handled = QsciScintilla::viewportEvent(e);
    m_control.finishChange();
    m_control.keepCaretShown();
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
    if (m_control.keyAroundHiddenText(e))
        return;
    if (e->matches(QKeySequence::Paste)) {
        if (!isReadOnly())
            m_control.pastePlain(false);
        e->accept();
        return;
    }
    TypingAssist *assist = m_control.m_typingAssistOwner ? m_control.m_typingAssist : nullptr;
    const bool typing = assist && !isReadOnly() && !e->text().isEmpty()
                        && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typing && assist->typesOver(m_control, e->text())) {
        e->accept();
        return;
    }
    if (typing && assist->mayAddTo(m_control, e->text())) {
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
    if (key == kZoomResetKey) {
        zoomTo(0);
        e->accept();
        return;
    }
    // A Ctrl or Alt key that is no command types nothing (the control would type the "=" of
    // Ctrl+= or the "y" of an Alt+Y that no menu takes); it goes on to the window. Ctrl with
    // Alt may be AltGr, which types.
    const Qt::KeyboardModifiers mods = e->modifiers();
    const bool ctrl = mods & (Qt::ControlModifier | Qt::MetaModifier);
    const bool alt = mods & Qt::AltModifier;
    if (ctrl != alt && !standardCommands()->boundTo(key)) {
        e->ignore();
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
