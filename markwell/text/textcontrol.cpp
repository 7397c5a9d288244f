#include "textcontrol.h"

#include "textaccessible.h"

#include "../core/positions.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexerhtml.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <Qsci/qsciscintilla.h>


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

// Colouring the text up to the view costs about 35 ms a megabyte on the first look at the end
// (measured, 1 to 50 MB); 4 MB keeps that pause near a tenth of a second.
qsizetype &colouringLimitBytes()
{
    static qsizetype limit = 4 * 1024 * 1024;
    return limit;
}

// The colours of the HTML lexer's styles, one set for light and one for dark paper.
struct StyleColours {
    QColor tag, attribute, value, comment, entity, keyword, number, doctype;
};

const StyleColours &coloursFor(bool darkPaper)
{
    static const StyleColours light{QColor(0x0b, 0x3d, 0x91), QColor(0x9c, 0x2a, 0x00), QColor(0x6a, 0x1b, 0x9a),
                                    QColor(0x2e, 0x6b, 0x30), QColor(0x80, 0x55, 0x00), QColor(0x00, 0x33, 0xb3),
                                    QColor(0x0b, 0x6a, 0x6a), QColor(0x5a, 0x5a, 0x5a)};
    static const StyleColours dark{QColor(0x82, 0xaa, 0xff), QColor(0xff, 0xcb, 0x6b), QColor(0xc3, 0xe8, 0x8d),
                                   QColor(0x8c, 0xb8, 0x8c), QColor(0xf7, 0x8c, 0x6c), QColor(0xc7, 0x92, 0xea),
                                   QColor(0x89, 0xdd, 0xff), QColor(0xb8, 0xb8, 0xb8)};
    return darkPaper ? dark : light;
}

// Which colour each style of the HTML lexer takes; styles not named keep the text colour.
QColor styleColour(int style, const StyleColours &c, const QColor &text)
{
    using H = QsciLexerHTML;
    switch (style) {
    case H::Tag:
    case H::UnknownTag:
    case H::XMLTagEnd:
    case H::XMLStart:
    case H::XMLEnd:
    case H::Script:
    case H::ASPAtStart:
    case H::ASPStart:
    case H::PHPStart:
    case H::JavaScriptStart:
    case H::ASPJavaScriptStart:
        return c.tag;
    case H::Attribute:
    case H::UnknownAttribute:
        return c.attribute;
    case H::HTMLNumber:
    case H::HTMLDoubleQuotedString:
    case H::HTMLSingleQuotedString:
    case H::HTMLValue:
    case H::SGMLDoubleQuotedString:
    case H::SGMLSingleQuotedString:
    case H::JavaScriptDoubleQuotedString:
    case H::JavaScriptSingleQuotedString:
    case H::JavaScriptUnclosedString:
    case H::JavaScriptRegex:
    case H::ASPJavaScriptDoubleQuotedString:
    case H::ASPJavaScriptSingleQuotedString:
    case H::ASPJavaScriptUnclosedString:
    case H::ASPJavaScriptRegex:
        return c.value;
    case H::HTMLComment:
    case H::ASPXCComment:
    case H::SGMLComment:
    case H::SGMLParameterComment:
    case H::CDATA:
    case H::JavaScriptComment:
    case H::JavaScriptCommentLine:
    case H::JavaScriptCommentDoc:
    case H::ASPJavaScriptComment:
    case H::ASPJavaScriptCommentLine:
    case H::ASPJavaScriptCommentDoc:
        return c.comment;
    case H::Entity:
    case H::SGMLEntity:
    case H::SGMLSpecial:
        return c.entity;
    case H::JavaScriptKeyword:
    case H::ASPJavaScriptKeyword:
        return c.keyword;
    case H::JavaScriptNumber:
    case H::ASPJavaScriptNumber:
        return c.number;
    case H::SGMLDefault:
    case H::SGMLCommand:
    case H::SGMLParameter:
    case H::SGMLBlockDefault:
    case H::SGMLError:
        return c.doctype;
    default:
        return text;
    }
}

bool isDark(const QColor &paper)
{
    return paper.lightnessF() < 0.5;
}

} // namespace

// The editing surface: QScintilla, with the control's handling of keys, the mouse and the
// focus. Everything else about the text is the control's.
class TextControl::Surface : public QsciScintilla
{
public:
    explicit Surface(TextControl &control)
        : QsciScintilla(&control)
        , m_control(control)
    {
    }

    TextControl &control() const { return m_control; }

protected:
    bool event(QEvent *e) override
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

    bool viewportEvent(QEvent *e) override
    {
        const bool handled = QsciScintilla::viewportEvent(e);
        m_control.finishChange();
        return handled;
    }

    void changeEvent(QEvent *e) override
    {
        QsciScintilla::changeEvent(e);
        if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange)
            m_control.applyPalette();
    }

    void focusInEvent(QFocusEvent *e) override
    {
        QsciScintilla::focusInEvent(e);
        emit m_control.gotFocus();
    }

    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->matches(QKeySequence::Paste)) {
            if (!isReadOnly())
                m_control.pastePlain(false);
            e->accept();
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

    void mousePressEvent(QMouseEvent *e) override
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

    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        withoutColumnModifiers(e, [this](QMouseEvent *m) { QsciScintilla::mouseDoubleClickEvent(m); });
    }

    void mouseMoveEvent(QMouseEvent *e) override
    {
        withoutColumnModifiers(e, [this](QMouseEvent *m) { QsciScintilla::mouseMoveEvent(m); });
    }

    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::MiddleButton) {
            e->accept();
            return;
        }
        withoutColumnModifiers(e, [this](QMouseEvent *m) { QsciScintilla::mouseReleaseEvent(m); });
    }

    void contextMenuEvent(QContextMenuEvent *e) override { m_control.showContextMenu(e->globalPos()); }

private:
    TextControl &m_control;
};

// QScintilla's own accessible object counts characters from the start of the document on
// every edit and caret move, which makes typing in a large document crawl; ours works
// offsets out only when asked.
QAccessibleInterface *TextControl::surfaceAccessible(const QString &, QObject *object)
{
    if (auto *surface = dynamic_cast<Surface *>(object))
        return new TextAccessible(surface, &surface->control());
    return nullptr;
}

TextControl::TextControl(QWidget *parent)
    : QWidget(parent)
{
    static bool factoryInstalled = false;
    if (!factoryInstalled) {
        QAccessible::installFactory(surfaceAccessible);
        factoryInstalled = true;
    }
    setObjectName(QStringLiteral("Text1"));
    m_surface = new Surface(*this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_surface);
    setFocusProxy(m_surface);

    m_surface->setUtf8(true);
    // QScintilla answers the insertion and deletion notices by counting characters from the
    // start of the document; the notices sent before each change cost nothing and leave
    // Scintilla's grouping of typing into undo steps alone.
    m_surface->SendScintilla(Sci::SCI_SETMODEVENTMASK, static_cast<unsigned long>(Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE));
    m_surface->SendScintilla(Sci::SCI_SETPASTECONVERTENDINGS, 0UL);
    m_surface->setEolMode(QsciScintilla::EolWindows);
    m_surface->setMarginLineNumbers(0, true);
    m_surface->setMarginWidth(1, 0);
    m_surface->setMarginWidth(2, 0);
    m_surface->setWrapMode(QsciScintilla::WrapNone);
    m_surface->setFrameShape(QFrame::NoFrame);

    // Every command reads and replaces the one stream from selection start to end, so the
    // control must never highlight anything else: no column selections and no additional
    // selections. The column keys extend the stream selection instead.
    m_surface->SendScintilla(Sci::SCI_SETMULTIPLESELECTION, 0UL);
    m_surface->SendScintilla(Sci::SCI_SETMOUSESELECTIONRECTANGULARSWITCH, 0UL);
    for (const ColumnKey &k : kColumnKeys) {
        if (QsciCommand *command = m_surface->standardCommands()->find(k.column)) {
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
    m_surface->setFont(font);

    m_lexer = new QsciLexerHTML(this);
    setColouring(true);

    connect(m_surface, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int length, int, int, int, int, int, int) {
                noteChange(position, type, length);
            });
    connect(m_surface, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { reportCaret(); });
    connect(m_surface, &QsciScintillaBase::SCN_ZOOM, this, [this] { updateLineNumberWidth(true); });
}

TextControl::~TextControl()
{
    // The surface goes first, while everything it tells the control of is still here.
    m_surface->disconnect(this);
    delete m_surface;
    m_surface = nullptr;
}

void TextControl::noteChange(int position, int type, int length)
{
    if (!(type & (Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE)) || length <= 0)
        return;
    settleInsertion();
    const bool inserting = type & Sci::SC_MOD_BEFOREINSERT;
    // Counting a large change costs about as much as the change itself; past this the
    // counts are made afresh when next asked.
    constexpr int kCountLimit = 1 << 20;
    const bool small = length <= kCountLimit;
    if (QAccessible::isActive()) {
        const int offset = int(charPosition(position));
        m_accessibleChanges.append({inserting, offset, inserting ? QString() : textBetween(position, position + length)});
    }
    if (inserting) {
        const bool behindMark = m_mark.valid && position < m_mark.byte;
        if (small) {
            m_insertion = {position, length, behindMark, m_length >= 0,
                           QAccessible::isActive() ? m_accessibleChanges.size() - 1 : -1};
            if (behindMark)
                m_mark.byte += length;
        } else {
            m_length = -1;
            if (behindMark)
                m_mark.valid = false;
            if (QAccessible::isActive())
                m_insertion = {position, length, false, false, m_accessibleChanges.size() - 1};
        }
    } else if (!small) {
        m_length = -1;
        if (m_mark.valid && position < m_mark.byte)
            m_mark.valid = false;
    } else {
        const qsizetype end = position + length;
        qsizetype units = 0;
        if (m_mark.valid && position < m_mark.byte && m_mark.byte < end) {
            // The mark falls inside the deleted text: it moves to where the deletion starts.
            const qsizetype before = countUnits(position, m_mark.byte - position);
            units = before + countUnits(m_mark.byte, end - m_mark.byte);
            m_mark = {true, position, m_mark.chars - before};
        } else {
            if (m_length >= 0 || (m_mark.valid && position < m_mark.byte))
                units = countUnits(position, length);
            if (m_mark.valid && position < m_mark.byte) {
                m_mark.byte -= length;
                m_mark.chars -= units;
            }
        }
        if (m_length >= 0)
            m_length -= units;
    }
    m_changePending = true;
    // Changes made through the control's own methods or its input are told as soon as those
    // return; anything else is told from the event loop.
    if (!m_finishQueued) {
        m_finishQueued = true;
        QMetaObject::invokeMethod(this, [this] {
            m_finishQueued = false;
            finishChange();
        }, Qt::QueuedConnection);
    }
}

void TextControl::settleInsertion() const
{
    if (m_insertion.byte < 0)
        return;
    const Insertion done = std::exchange(m_insertion, {});
    if (done.movesMark || done.countsLength) {
        const qsizetype units = countUnits(done.byte, done.bytes);
        if (done.movesMark)
            m_mark.chars += units;
        if (done.countsLength)
            m_length += units;
    }
    if (done.accessibleIndex >= 0 && done.accessibleIndex < m_accessibleChanges.size())
        m_accessibleChanges[done.accessibleIndex].text = textBetween(done.byte, done.byte + done.bytes);
}

qsizetype TextControl::countUnits(qsizetype fromByte, qsizetype bytes) const
{
    return bytes > 0 ? Utf16Length(QByteArrayView(rangePointer(fromByte, bytes), bytes)) : 0;
}

void TextControl::finishChange()
{
    if (!m_changePending)
        return;
    m_changePending = false;
    settleInsertion();
    updateLineNumberWidth();
    if (!m_accessibleChanges.isEmpty()) {
        const QList<AccessibleChange> changes = std::exchange(m_accessibleChanges, {});
        if (QAccessible::isActive()) {
            for (const AccessibleChange &change : changes) {
                if (change.inserted) {
                    QAccessibleTextInsertEvent event(m_surface, change.offset, change.text);
                    QAccessible::updateAccessibility(&event);
                } else {
                    QAccessibleTextRemoveEvent event(m_surface, change.offset, change.text);
                    QAccessible::updateAccessibility(&event);
                }
            }
        }
    }
    reportCaret();
    emit changed();
}

void TextControl::reportCaret()
{
    if (!QAccessible::isActive()) {
        m_toldCaret = m_toldAnchor = -1;
        return;
    }
    const qsizetype caret = m_surface->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const qsizetype anchor = m_surface->SendScintilla(Sci::SCI_GETANCHOR);
    if (caret == m_toldCaret && anchor == m_toldAnchor)
        return;
    const bool hadSelection = m_toldCaret != m_toldAnchor;
    const bool caretMoved = caret != m_toldCaret;
    m_toldCaret = caret;
    m_toldAnchor = anchor;
    const int caretOffset = int(charPosition(caret));
    if (caretMoved) {
        QAccessibleTextCursorEvent event(m_surface, caretOffset);
        QAccessible::updateAccessibility(&event);
    }
    if (hadSelection || anchor != caret) {
        const int anchorOffset = anchor == caret ? caretOffset : int(charPosition(anchor));
        QAccessibleTextSelectionEvent event(m_surface, qMin(anchorOffset, caretOffset), qMax(anchorOffset, caretOffset));
        QAccessible::updateAccessibility(&event);
    }
}

void TextControl::updateLineNumberWidth(bool force)
{
    int digits = 1;
    for (long lines = m_surface->SendScintilla(Sci::SCI_GETLINECOUNT); lines >= 10; lines /= 10)
        ++digits;
    if (digits == m_lineDigits && !force)
        return;
    m_lineDigits = digits;
    const QByteArray sample(digits + 1, '9');
    const long width = m_surface->SendScintilla(Sci::SCI_TEXTWIDTH, static_cast<unsigned long>(Sci::STYLE_LINENUMBER), sample.constData());
    m_surface->SendScintilla(Sci::SCI_SETMARGINWIDTHN, 0UL, width);
}

void TextControl::setColouring(bool on)
{
    if (on == isColouring())
        return;
    m_surface->setLexer(on ? m_lexer : nullptr);
    applyPalette();
}

bool TextControl::isColouring() const
{
    return m_surface->lexer() != nullptr;
}

qsizetype TextControl::colouringLimit()
{
    return colouringLimitBytes();
}

void TextControl::setColouringLimit(qsizetype bytes)
{
    colouringLimitBytes() = bytes;
}

void TextControl::applyPalette()
{
    const QPalette pal = m_surface->palette();
    const QColor paper = pal.color(QPalette::Active, QPalette::Base);
    const QColor text = pal.color(QPalette::Active, QPalette::Text);
    if (isColouring()) {
        const StyleColours &colours = coloursFor(isDark(paper));
        m_lexer->setDefaultPaper(paper);
        m_lexer->setDefaultColor(text);
        m_lexer->setDefaultFont(m_surface->font());
        m_lexer->setFont(m_surface->font());
        m_lexer->setPaper(paper);
        for (int style = 0; style < 128; ++style) {
            if (!m_lexer->description(style).isEmpty())
                m_lexer->setColor(styleColour(style, colours, text), style);
        }
        // The style the others start from, and that paints past the end of the text.
        m_surface->SendScintilla(Sci::SCI_STYLESETFORE, static_cast<unsigned long>(Sci::STYLE_DEFAULT), text);
        m_surface->SendScintilla(Sci::SCI_STYLESETBACK, static_cast<unsigned long>(Sci::STYLE_DEFAULT), paper);
    } else {
        // One style for all the text, in the document's face (QScintilla passes Qt's weight
        // negated, as it does for a lexer's styles).
        m_surface->setPaper(paper);
        m_surface->setColor(text);
        const QFont f = m_surface->font();
        m_surface->SendScintilla(Sci::SCI_STYLESETFONT, static_cast<unsigned long>(Sci::STYLE_DEFAULT), f.family().toLatin1().constData());
        m_surface->SendScintilla(Sci::SCI_STYLESETSIZEFRACTIONAL, static_cast<unsigned long>(Sci::STYLE_DEFAULT),
                      long(f.pointSizeF() * int(Sci::SC_FONT_SIZE_MULTIPLIER)));
        m_surface->SendScintilla(Sci::SCI_STYLESETWEIGHT, static_cast<unsigned long>(Sci::STYLE_DEFAULT), long(-f.weight()));
        m_surface->SendScintilla(Sci::SCI_STYLESETITALIC, static_cast<unsigned long>(Sci::STYLE_DEFAULT), long(f.italic()));
        m_surface->SendScintilla(Sci::SCI_STYLESETFORE, static_cast<unsigned long>(Sci::STYLE_DEFAULT), text);
        m_surface->SendScintilla(Sci::SCI_STYLESETBACK, static_cast<unsigned long>(Sci::STYLE_DEFAULT), paper);
        m_surface->SendScintilla(Sci::SCI_STYLECLEARALL);
    }
    m_surface->setCaretForegroundColor(text);
    m_surface->setSelectionBackgroundColor(pal.color(QPalette::Active, QPalette::Highlight));
    m_surface->setSelectionForegroundColor(pal.color(QPalette::Active, QPalette::HighlightedText));
    m_surface->setMarginsBackgroundColor(pal.color(QPalette::Active, QPalette::Window));
    m_surface->setMarginsForegroundColor(pal.color(QPalette::Active, QPalette::WindowText));
    m_surface->setMarginsFont(m_surface->font());
    updateLineNumberWidth(true);
}

void TextControl::undo()
{
    m_surface->undo();
    finishChange();
}

void TextControl::redo()
{
    m_surface->redo();
    finishChange();
}

bool TextControl::isUndoAvailable() const
{
    return m_surface->isUndoAvailable();
}

bool TextControl::isRedoAvailable() const
{
    return m_surface->isRedoAvailable();
}

void TextControl::selectAll()
{
    m_surface->selectAll();
    reportCaret();
}

bool TextControl::isReadOnly() const
{
    return m_surface->isReadOnly();
}

void TextControl::setReadOnly(bool readOnly)
{
    m_surface->setReadOnly(readOnly);
}

int TextControl::firstVisibleLine() const
{
    return m_surface->firstVisibleLine();
}

void TextControl::setFirstVisibleLine(int line)
{
    m_surface->setFirstVisibleLine(line);
}

QWidget *TextControl::viewport() const
{
    return m_surface->viewport();
}

void TextControl::showCaret()
{
    m_surface->SendScintilla(Sci::SCI_SCROLLCARET);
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

namespace {
// Set while an event sent to the control itself is handed to the surface: what the surface
// leaves goes on to the control's parents once, not back to the surface.
bool handingOn = false;

void handOn(QWidget *surface, QEvent *e)
{
    if (handingOn) {
        e->ignore();
        return;
    }
    handingOn = true;
    QCoreApplication::sendEvent(surface, e);
    handingOn = false;
    // The parents have seen it already if the surface left it.
    e->accept();
}
} // namespace

void TextControl::keyPressEvent(QKeyEvent *e)
{
    handOn(m_surface, e);
}

void TextControl::keyReleaseEvent(QKeyEvent *e)
{
    handOn(m_surface, e);
}

void TextControl::inputMethodEvent(QInputMethodEvent *e)
{
    handOn(m_surface, e);
}

void TextControl::showContextMenu(const QPoint &globalPos)
{
    QMenu menu(this);
    const bool selection = m_surface->SendScintilla(Sci::SCI_GETSELECTIONSTART) != m_surface->SendScintilla(Sci::SCI_GETSELECTIONEND);
    menu.addAction(tr("Undo"), this, [this] { undo(); })->setEnabled(isUndoAvailable());
    menu.addAction(tr("Redo"), this, [this] { redo(); })->setEnabled(isRedoAvailable());
    menu.addSeparator();
    menu.addAction(tr("Cut"), this, [this] { m_surface->cut(); })->setEnabled(selection);
    menu.addAction(tr("Copy"), this, [this] { m_surface->copy(); })->setEnabled(selection);
    menu.addAction(tr("Paste"), this, [this] { pastePlain(false); })
        ->setEnabled(!QApplication::clipboard()->text().isEmpty());
    menu.addAction(tr("Delete"), this, [this] { setSelText(QString()); })->setEnabled(selection);
    menu.addSeparator();
    menu.addAction(tr("Select All"), this, [this] { selectAll(); });
    menu.exec(globalPos);
}

void TextControl::pastePlain(bool fromSelection)
{
    const QString text = QApplication::clipboard()->text(fromSelection ? QClipboard::Selection
                                                                      : QClipboard::Clipboard);
    setSelText(text);
}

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

// Character positions are counted from the bytes themselves, from the last answer (kept
// while the text before it is unchanged) or from the start, whichever is nearer. Only the
// bytes counted are asked for, so the control's gap stays where the editing is. (Scintilla's
// own UTF-16 line index goes wrong when a carriage return and line feed are split and joined
// again.)
qsizetype TextControl::charPosition(qsizetype bytePos) const
{
    settleInsertion();
    const qsizetype length = byteLength();
    bytePos = qBound<qsizetype>(0, bytePos, length);
    qsizetype units;
    if (bytePos == length && m_length >= 0)
        return m_length;
    if (m_mark.valid && m_mark.byte <= bytePos && (m_length < 0 || bytePos - m_mark.byte <= length - bytePos))
        units = m_mark.chars + countUnits(m_mark.byte, bytePos - m_mark.byte);
    else if (m_length >= 0 && length - bytePos < bytePos)
        units = m_length - countUnits(bytePos, length - bytePos);
    else if (m_mark.valid && m_mark.byte > bytePos && m_mark.byte - bytePos < bytePos)
        units = m_mark.chars - countUnits(bytePos, m_mark.byte - bytePos);
    else
        units = countUnits(0, bytePos);
    m_mark = {true, bytePos, units};
    return units;
}

qsizetype TextControl::bytePosition(qsizetype charPos) const
{
    settleInsertion();
    if (charPos <= 0)
        return 0;
    const qsizetype length = byteLength();
    // Walk from the nearest known place: the start, the mark or the end.
    qsizetype pos = 0;
    qsizetype units = 0;
    auto consider = [&](qsizetype byte, qsizetype chars) {
        if (qAbs(chars - charPos) < qAbs(units - charPos)) {
            pos = byte;
            units = chars;
        }
    };
    if (m_mark.valid)
        consider(m_mark.byte, m_mark.chars);
    if (m_length >= 0)
        consider(length, m_length);

    if (units > charPos) {
        // Backwards: a UTF-16 unit takes at most three bytes, four when half of a pair.
        const qsizetype span = qMin(pos, 4 * (units - charPos));
        const Utf8Step step = Utf8Retreat(QByteArrayView(rangePointer(pos - span, span), span), units - charPos);
        pos -= step.bytes;
        units -= step.units;
    } else if (units < charPos && pos < length) {
        // Forwards: likewise.
        const qsizetype span = qMin(length - pos, 4 * (charPos - units));
        const Utf8Step step = Utf8Advance(QByteArrayView(rangePointer(pos, span), span), charPos - units);
        pos += step.bytes;
        units += step.units;
    }
    m_mark = {true, pos, units};
    return pos;
}

qsizetype TextControl::textLength() const
{
    settleInsertion();
    if (m_length < 0) {
        const qsizetype length = byteLength();
        m_length = m_mark.valid ? m_mark.chars + countUnits(m_mark.byte, length - m_mark.byte) : countUnits(0, length);
    }
    return m_length;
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
    return m_surface->SendScintilla(Sci::SCI_COUNTCODEUNITS, static_cast<unsigned long>(from), long(to));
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

void TextControl::setSelText(const QString &text)
{
    const qsizetype from = m_surface->SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const qsizetype to = m_surface->SendScintilla(Sci::SCI_GETSELECTIONEND);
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
    // A screen reader is told the new text when it is small; a large one it reads from the
    // control when it asks.
    constexpr qsizetype kToldLimit = 64 * 1024;
    const bool tell = QAccessible::isActive() && byteLength() <= kToldLimit && bytes.size() <= kToldLimit;
    const QString oldText = tell ? wholeText() : QString();

    settleInsertion();
    m_mark.valid = false;
    m_length = -1;
    m_accessibleChanges.clear();
    // The notices would copy the whole text once more; this change is told below.
    m_surface->SendScintilla(Sci::SCI_SETMODEVENTMASK, 0UL);
    m_surface->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0UL);
    m_surface->SendScintilla(Sci::SCI_CLEARALL);
    setColouring(bytes.size() <= colouringLimit());
    // Room to spare behind the text, so that the first edits and the first look at the
    // whole text do not move the whole buffer.
    const qsizetype room = qBound(qsizetype(64 * 1024), bytes.size() / 16, qsizetype(4 * 1024 * 1024));
    m_surface->SendScintilla(Sci::SCI_ALLOCATE, static_cast<unsigned long>(bytes.size() + room));
    m_surface->SendScintilla(Sci::SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.data());
    m_surface->SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    m_surface->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 1UL);
    m_surface->SendScintilla(Sci::SCI_SETSAVEPOINT);
    m_surface->SendScintilla(Sci::SCI_GOTOPOS, 0UL);
    m_surface->SendScintilla(Sci::SCI_SETMODEVENTMASK, static_cast<unsigned long>(Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE));

    // New lines typed into the document take the line ends it already has.
    const qsizetype probe = qMin<qsizetype>(bytes.size(), 1 << 16);
    const qsizetype lf = QByteArrayView(bytes.data(), probe).indexOf('\n');
    if (lf > 0 && bytes[lf - 1] == '\r')
        m_surface->setEolMode(QsciScintilla::EolWindows);
    else if (lf >= 0)
        m_surface->setEolMode(QsciScintilla::EolUnix);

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
