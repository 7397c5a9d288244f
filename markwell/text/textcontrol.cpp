#include "textcontrol.h"

#include "htmlcolours.h"
#include "textaccessible.h"
#include "textsurface_p.h"

#include "../core/html/htmllexer.h"
#include "../core/text/positions.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

using Sci = QsciScintillaBase;

namespace {

bool &colouringDefault()
{
    static bool on = true;
    return on;
}

static_assert(kHtmlStyleCount < Sci::STYLE_DEFAULT, "the hidden style follows the lexer's");

} // namespace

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
    , m_positions([this](qsizetype from, qsizetype length) {
        return QByteArrayView(rangePointer(from, length), length);
    }, [this] { return byteLength(); })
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

    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);
    m_surface->setFont(font);

    // A coloured surface asks for styles as it shows the text; colourTo() gives them.
    connect(m_surface, &QsciScintillaBase::SCN_STYLENEEDED, this, [this](int position) { colourTo(position); });
    setColouring(colouringDefault());

    connect(m_surface, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int length, int, int, int, int, int, int) {
                noteChange(position, type, length);
            });
    connect(m_surface, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        // The text around an unmoved caret may have changed too.
        if (!reportCaret() && (updated & Sci::SC_UPDATE_CONTENT))
            emit caretMoved();
    });
    connect(m_surface, &QsciScintillaBase::SCN_ZOOM, this, [this] {
        updateLineNumberWidth(true);
        emit zoomChanged(zoom());
    });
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
    // Past this the counts are made afresh when next asked.
    const bool small = length <= PositionCache::kFollowLimit;
    if (QAccessible::isActive()) {
        const int offset = int(charPosition(position));
        m_accessibleChanges.append({inserting, offset, inserting ? QString() : textBetween(position, position + length)});
        if (inserting)
            m_accessibleInsertion = {position, length, m_accessibleChanges.size() - 1};
    }
    if (inserting)
        m_positions.beforeInsert(position, length);
    else
        m_positions.beforeDelete(position, length);
    noteLineEnds(position, length, inserting, small);
    if (m_partHidden)
        moveShownParts(position, length, inserting);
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
    settleLineEnds();
    m_positions.settle();
    if (m_accessibleInsertion.byte < 0)
        return;
    const AccessibleInsertion done = std::exchange(m_accessibleInsertion, {});
    if (done.index < m_accessibleChanges.size())
        m_accessibleChanges[done.index].text = textBetween(done.byte, done.byte + done.bytes);
}

qsizetype TextControl::countUnits(qsizetype fromByte, qsizetype bytes) const
{
    return m_positions.countUnits(fromByte, bytes);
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

bool TextControl::reportCaret()
{
    keepCaretShown();
    const qsizetype caret = m_surface->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const qsizetype anchor = m_surface->SendScintilla(Sci::SCI_GETANCHOR);
    const bool moved = caret != m_signalledCaret || anchor != m_signalledAnchor;
    if (moved) {
        m_signalledCaret = caret;
        m_signalledAnchor = anchor;
        emit caretMoved();
    }
    if (!QAccessible::isActive()) {
        m_toldCaret = m_toldAnchor = -1;
        return moved;
    }
    if (caret == m_toldCaret && anchor == m_toldAnchor)
        return moved;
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
    return moved;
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
    if (on == m_colouring && !m_lineStates.empty())
        return;
    m_colouring = on;
    m_lineStates.assign(1, kHtmlStartState);
    // Plain text is styled too: very long lines are shown in part (colourTo).
    m_surface->SendScintilla(Sci::SCI_SETLEXER, static_cast<unsigned long>(Sci::SCLEX_CONTAINER));
    // Every style back to plain; what is shown is styled afresh.
    m_surface->SendScintilla(Sci::SCI_CLEARDOCUMENTSTYLE);
    m_staleStyles.assign(1, {0, byteLength()});
    m_surface->SendScintilla(Sci::SCI_STARTSTYLING, 0UL, 0L);
    applyPalette();
}

bool TextControl::isColouring() const
{
    return m_colouring;
}

void TextControl::setColouringDefault(bool on)
{
    colouringDefault() = on;
}

// Styles from the start of the line where styling stopped (the surface moves that back to
// every change) to the end of the line holding `position`, in passes of about a megabyte
// that each hand the surface all their styles at once.
void TextControl::colourTo(qsizetype position)
{
    static_assert(std::is_same_v<decltype(m_lineStates)::value_type, HtmlLexState>);
    position = qMin(position, byteLength());
    qsizetype from = m_surface->SendScintilla(Sci::SCI_GETENDSTYLED);
    // A lexer handed to the surface (benchmarks compare them) colours by itself.
    if (from >= position || m_surface->lexer())
        return;
    const auto lineStart = [this](qsizetype line) {
        return qsizetype(m_surface->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
    };
    const auto lineOf = [this](qsizetype pos) {
        return qsizetype(m_surface->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos)));
    };
    const qsizetype line = qMin(lineOf(from), qsizetype(m_lineStates.size()) - 1);
    m_lineStates.resize(size_t(line) + 1);
    HtmlLexState state = m_lineStates.back();
    from = lineStart(line);
    const qsizetype firstStyled = from;
    const qsizetype to = lineStart(lineOf(position - 1) + 1);
    constexpr qsizetype kPass = 1 << 20;
    static_assert(kLongLine >= kPass, "a long line must be a pass of its own");
    while (from < to) {
        qsizetype end = to;
        bool oneLine = false;
        if (to - from > kPass) {
            const qsizetype passLine = lineOf(from + kPass);
            end = lineStart(passLine);
            if (end <= from) { // one line longer than a pass
                end = lineStart(passLine + 1);
                oneLine = true;
            }
        }
        const qsizetype length = end - from;
        const bool longLine = oneLine && length > kLongLine;
        if (!m_colouring && !longLine) {
            // Plain text keeps style 0, which only needs writing over a part hidden before.
            if (m_partHidden) {
                m_surface->SendScintilla(Sci::SCI_STARTSTYLING, static_cast<unsigned long>(from), 0L);
                m_surface->SendScintilla(Sci::SCI_SETSTYLING, static_cast<unsigned long>(length), 0L);
            }
            from = end;
            continue;
        }
        m_styleBuffer.resize(length);
        if (m_colouring)
            state = styleHtml(QByteArrayView(rangePointer(from, length), length), state, m_styleBuffer.data(), &m_lineStates);
        else
            m_styleBuffer.fill(0);
        const auto write = [&](qsizetype start, qsizetype stop) {
            start = qMax(start, from);
            stop = qMin(stop, end);
            if (start >= stop)
                return;
            m_surface->SendScintilla(Sci::SCI_STARTSTYLING, static_cast<unsigned long>(start), 0L);
            m_surface->SendScintilla(Sci::SCI_SETSTYLINGEX, static_cast<unsigned long>(stop - start), m_styleBuffer.constData() + (start - from));
        };
        if (longLine) {
            // Only the shown part and the bytes whose style may be stale are written: the
            // rest is hidden already, and writing megabytes of styles costs about as much
            // as measuring them.
            const ByteRange shown = shownPart(lineOf(from));
            std::fill(m_styleBuffer.begin(), m_styleBuffer.begin() + (shown.start - from), char(kHiddenStyle));
            std::fill(m_styleBuffer.begin() + (shown.end - from), m_styleBuffer.end(), char(kHiddenStyle));
            m_partHidden = true;
            write(shown.start, shown.end);
            for (const ByteRange &stale : m_staleStyles)
                write(stale.start, stale.end);
        } else {
            write(from, end);
        }
        from = end;
    }
    if (!m_colouring)
        m_surface->SendScintilla(Sci::SCI_STARTSTYLING, static_cast<unsigned long>(to), 0L);
    // What lies between the first byte styled and `to` is now styled as the text stands.
    std::vector<ByteRange> stale;
    for (const ByteRange &r : m_staleStyles) {
        if (r.start < firstStyled)
            stale.push_back({r.start, qMin(r.end, firstStyled)});
        if (r.end > to)
            stale.push_back({qMax(r.start, to), r.end});
    }
    m_staleStyles = std::move(stale);
    // A very long line needed a buffer as long; it is not kept.
    if (m_styleBuffer.size() > 4 * kPass)
        m_styleBuffer = QByteArray();
}

void TextControl::applyPalette()
{
    const QPalette pal = m_surface->palette();
    const QColor paper = pal.color(QPalette::Active, QPalette::Base);
    const QColor text = pal.color(QPalette::Active, QPalette::Text);
    // One style for all the text, in the document's face (QScintilla passes Qt's weight
    // negated, as it does for a lexer's styles), copied to every style; coloured styles
    // then take their own ink.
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
    m_surface->SendScintilla(Sci::SCI_STYLESETVISIBLE, static_cast<unsigned long>(kHiddenStyle), 0L);
    if (m_colouring) {
        const bool darkPaper = isDarkPaper(paper);
        for (int style = 0; style < kHtmlStyleCount; ++style)
            m_surface->SendScintilla(Sci::SCI_STYLESETFORE, static_cast<unsigned long>(style),
                                     htmlStyleColour(HtmlStyle(style), darkPaper, text));
    }
    m_surface->setCaretForegroundColor(text);
    m_surface->setSelectionBackgroundColor(pal.color(QPalette::Active, QPalette::Highlight));
    m_surface->setSelectionForegroundColor(pal.color(QPalette::Active, QPalette::HighlightedText));
    m_surface->setMarginsBackgroundColor(pal.color(QPalette::Active, QPalette::Window));
    m_surface->setMarginsForegroundColor(pal.color(QPalette::Active, QPalette::WindowText));
    m_surface->setMarginsFont(m_surface->font());
    updateLineNumberWidth(true);
    applyMarkColours();
}

int TextControl::zoom() const
{
    return int(m_surface->SendScintilla(Sci::SCI_GETZOOM));
}

void TextControl::setZoom(int points)
{
    m_surface->zoomTo(points);
}

void TextControl::setWordWrap(bool on)
{
    m_surface->setWrapMode(on ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
}

bool TextControl::wordWrap() const
{
    return m_surface->wrapMode() != QsciScintilla::WrapNone;
}

void TextControl::setWhitespaceVisible(bool on)
{
    m_surface->setWhitespaceVisibility(on ? QsciScintilla::WsVisible : QsciScintilla::WsInvisible);
}

bool TextControl::isWhitespaceVisible() const
{
    return m_surface->whitespaceVisibility() != QsciScintilla::WsInvisible;
}

void TextControl::setLineEndsVisible(bool on)
{
    m_surface->setEolVisibility(on);
}

bool TextControl::areLineEndsVisible() const
{
    return m_surface->eolVisibility();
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
    menu.addAction(tr("Cut"), this, [this] {
        // The surface's own cut leaves a selection reaching into hidden text alone.
        m_surface->copy();
        setSelText(QString());
    })->setEnabled(selection);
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
    setSelTextExact(text);
}

