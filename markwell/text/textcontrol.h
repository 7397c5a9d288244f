#pragma once
// A document's text control: an editing surface seen through what the editor's commands need.
// Positions and lengths count UTF-16 characters, as QString does; the control itself holds
// the text as UTF-8 bytes. Line ends stay as loaded, typed or pasted; only the line breaks of
// text inserted with setSelText become the document's own line end. The surface that edits is a child
// that takes the focus for the control; nothing outside the text layer reaches it.

#include "../core/text/lineends.h"
#include "../core/text/replace.h"
#include "positioncache.h"

#include <QByteArrayView>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <vector>

class QAccessibleInterface;
class TextControl;

// Adds to what the user types (closing tags): asked before each typed text whether it may
// add to it; when it may, told once the text is in, and what it adds is undone with it.
class TypingAssist
{
public:
    virtual ~TypingAssist() = default;
    virtual bool mayAddTo(TextControl &text, const QString &typed) = 0;
    virtual void typed(TextControl &text, const QString &typed) = 0;
    // Asked first: true when the typed text is what the assist added a moment ago, which
    // the assist has then stepped over instead of it being typed a second time.
    virtual bool typesOver(TextControl &text, const QString &typed)
    {
        Q_UNUSED(text);
        Q_UNUSED(typed);
        return false;
    }
};

class TextControl : public QWidget
{
    Q_OBJECT
public:
    explicit TextControl(QWidget *parent = nullptr);
    ~TextControl() override;

    // The whole text.
    QString wholeText() const;
    // The whole text as the UTF-8 bytes the control holds; valid until the next change.
    QByteArrayView utf8View() const;
    // The text as the two pieces of UTF-8 bytes it is kept in, read without joining them
    // (joining moves the whole text after the join in a large document); valid until the
    // next change.
    struct Pieces {
        QByteArrayView first;
        QByteArrayView second;
    };
    Pieces utf8Pieces() const;
    // The length of the text in UTF-8 bytes.
    qsizetype byteLength() const;
    // Replaces the whole text as one undo step.
    void setWholeText(const QString &text);
    // Replaces the whole text with UTF-8 bytes and forgets the undo history (loading a file).
    void loadUtf8(QByteArrayView bytes);
    qsizetype textLength() const;

    qsizetype selStart() const;
    qsizetype selLength() const;
    QString selText() const;
    // Replaces the selection (inserts at the caret); the caret ends behind the new text.
    // Every line break of `text` (CR LF, a lone CR or a lone LF) is written as lineEnd().
    void setSelText(const QString &text);
    // As setSelText, with the text exactly as it stands (pasting).
    void setSelTextExact(const QString &text);

    // The line end the document writes: typed with Enter and given to inserted line breaks.
    // A new document writes CR LF; a loaded one the first line end of its text.
    enum class LineEnd { CrLf, Lf, Cr };
    LineEnd lineEnd() const;
    void setLineEnd(LineEnd lineEnd);
    // Selects `length` characters from `start`; the caret stands at the end.
    void selectRange(qsizetype start, qsizetype length);
    // Scrolls the caret into view.
    void showCaret();

    qsizetype bytePosition(qsizetype charPos) const;
    qsizetype charPosition(qsizetype bytePos) const;
    // The text between two byte positions (character boundaries).
    QString textBetween(qsizetype fromByte, qsizetype toByte) const;

    // Lines counted from 0; columns in characters from the start of the line.
    qsizetype lineCount() const;
    qsizetype caretLine() const;
    qsizetype caretColumn() const;
    // Puts the caret at `column` of `line`, each held within the text, and shows that line in
    // the middle of the view.
    void goToLine(qsizetype line, qsizetype column);
    // The line ends the text holds, kept up to date by every change without reading the text
    // again, and the line end a new line is given.
    LineEndCounts lineEnds() const;
    QByteArray typedLineEnd() const;
    // Replaces ranges of bytes (in order, not overlapping, on character boundaries) as one
    // undo step. A selection that held all the ranges holds their replacements.
    void replaceRanges(const std::vector<ByteReplacement> &replacements);

    // HTML colouring, whatever the size: what is shown and what lies before it is coloured,
    // resuming at the line where the text last changed.
    void setColouring(bool on);
    bool isColouring() const;
    // Whether controls made from now on start coloured (they do unless told otherwise).
    static void setColouringDefault(bool on);

    // The text's size in points above (or below) the document face, as Ctrl+wheel and the
    // zoom keys change it; 0 is the face's own size.
    int zoom() const;
    void setZoom(int points);

    // How the text is shown: long lines wrapped at the window's edge, blanks and tabs
    // marked, line ends marked.
    void setWordWrap(bool on);
    bool wordWrap() const;
    void setWhitespaceVisible(bool on);
    bool isWhitespaceVisible() const;
    void setLineEndsVisible(bool on);
    bool areLineEndsVisible() const;

    void undo();
    void redo();
    bool isUndoAvailable() const;
    bool isRedoAvailable() const;
    void selectAll();
    bool isReadOnly() const;
    void setReadOnly(bool readOnly);
    int firstVisibleLine() const;
    void setFirstVisibleLine(int line);
    // Where the text is drawn; mouse events and drops land there.
    QWidget *viewport() const;

    // Byte positions and marks, for the tools that read the markup (textcontrolmarks.cpp).
    // The caret as a byte position.
    qsizetype caretByte() const;
    // Puts the caret at a byte position, with no selection, and scrolls it into view.
    void setCaretByte(qsizetype bytePos);
    // Inserts UTF-8 bytes at the caret; the caret stays before them or goes behind them.
    void insertAtCaret(const QByteArray &utf8, bool caretBehind);
    // The line (from 0) of a byte position; where a line starts and where it ends, before
    // its line end.
    int lineOfByte(qsizetype bytePos) const;
    qsizetype lineStartByte(int line) const;
    qsizetype lineEndByte(int line) const;
    // Marks the bytes from..to as the partner of the tag at the caret; an empty range
    // removes the mark. The mark is a translucent box in the palette's highlight colour
    // under the text, so it reads on light and dark paper.
    void setTagMark(qsizetype fromByte, qsizetype toByte);
    // Where the mark is now (start == end when there is none).
    struct ByteRange {
        qsizetype start = 0;
        qsizetype end = 0;
    };
    ByteRange tagMark() const;
    // Lines (from 0) marked in the margin as holding an error or a warning; the margin shows
    // only while there are marks. Marks move with the text as it is edited.
    enum class LineMark { Error, Warning };
    void setLineMarks(const QList<QPair<int, LineMark>> &marks);
    // The lines that carry a mark of that kind now.
    QList<int> markedLines(LineMark kind) const;
    // The assist given typed text, while `owner` lives; nullptr for none.
    void setTypingAssist(QObject *owner, TypingAssist *assist);

    // Keys that belong to menu commands and must not be taken by the control; the frame
    // gives them from its command tables.
    static void setReservedKeys(const QList<QKeySequence> &keys);
    // Adds keys to those above.
    static void addReservedKeys(const QList<QKeySequence> &keys);

signals:
    // Raised after every change of the text: typing, undo, paste, and the methods above.
    void changed();
    void gotFocus();
    // The caret or the selection moved, or the text changed around them.
    void caretMoved();
    // The zoom changed, by the user's keys or wheel or by setZoom().
    void zoomChanged(int points);

protected:
    // Keys sent to the control itself go to the surface, as if it had the focus.
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;

private:
    class Surface;
    friend class UndoGroup;
    static QAccessibleInterface *surfaceAccessible(const QString &className, QObject *object);

    // Pastes text exactly as it stands: the surface's own paste would convert its line ends.
    void pastePlain(bool fromSelection);
    // Changes are learnt before they happen (see noteChange) and told once they are done.
    void noteChange(int position, int type, int length);
    void finishChange();
    // Tells of a moved caret or selection; says whether it had moved.
    bool reportCaret();
    void updateLineNumberWidth(bool force = false);
    void applyPalette();
    void applyMarkColours();
    void showContextMenu(const QPoint &globalPos);
    const unsigned char *rangePointer(qsizetype from, qsizetype length) const;
    void replaceBytes(qsizetype from, qsizetype to, const QByteArray &utf8);

    Surface *m_surface = nullptr;
    QPointer<QObject> m_typingAssistOwner;
    TypingAssist *m_typingAssist = nullptr;
    bool m_lineMarksShown = false;
    bool m_changePending = false;
    bool m_finishQueued = false;
    // Colouring: the lexer's state at the start of each line coloured so far (the first
    // lines of the document; those behind the last change are dropped as it is coloured
    // again), and the styles of one pass before they are handed to the surface.
    void colourTo(qsizetype position);
    // The surface measures every character of a line it lays out through Qt's text shaping,
    // which takes seconds for a line of some megabytes, at every change of it. Of a line
    // longer than kLongLine only kShownPart bytes are shown: around the caret on the caret's
    // line once it has left the line's start (m_shownFrom on m_shownLine), else from the start.
    static constexpr qsizetype kLongLine = 1 << 20;
    static constexpr qsizetype kShownPart = 1 << 16;
    // The rest of the line takes this style, which the surface neither measures nor draws.
    static constexpr int kHiddenStyle = 64;
    ByteRange shownPart(qsizetype line) const;
    void keepCaretShown();
    void showPartAround(qsizetype line, qsizetype position);
    // Keys the surface would refuse or misplace at hidden text; says whether it took the key.
    bool keyAroundHiddenText(QKeyEvent *e);
    // Bytes whose style may no longer be theirs (inserted, or shown or hidden afresh), moved
    // along by changes; the styles of very long lines are written only there and where shown.
    std::vector<ByteRange> m_staleStyles;
    void addStaleStyles(qsizetype start, qsizetype end);
    void moveShownParts(qsizetype position, qsizetype length, bool inserting);
    bool m_partHidden = false;
    qsizetype m_shownLine = -1;
    qsizetype m_shownFrom = 0;
    bool m_colouring = false;
    std::vector<quint16> m_lineStates;
    QByteArray m_styleBuffer;
    int m_lineDigits = 0;
    // The keys of the column-selection commands, mapped to the stream command each one runs.
    QHash<int, int> m_streamKeys;

    // Changes and the caret as last told to an assistive tool, kept only while one listens.
    struct AccessibleChange {
        bool inserted;
        int offset;
        QString text;
    };
    mutable QList<AccessibleChange> m_accessibleChanges;
    qsizetype m_toldCaret = -1;
    qsizetype m_toldAnchor = -1;
    // Character positions, kept and moved along by changes.
    PositionCache m_positions;
    // An insertion an assistive tool hears of: announced before its text is there, read once
    // it is (index into m_accessibleChanges).
    struct AccessibleInsertion {
        qsizetype byte = -1;
        qsizetype bytes = 0;
        qsizetype index = -1;
    };
    mutable AccessibleInsertion m_accessibleInsertion;
    void settleInsertion() const;
    // The line ends of the text, and the bytes whose line ends are counted once the change
    // under way is done.
    mutable LineEndCounts m_lineEnds;
    mutable bool m_lineEndsKnown = false;
    mutable qsizetype m_lineEndsFrom = -1;
    mutable qsizetype m_lineEndsTo = -1;
    void noteLineEnds(qsizetype position, qsizetype length, bool inserting, bool small);
    void settleLineEnds() const;
    LineEndCounts lineEndsBetween(qsizetype from, qsizetype to) const;
    qsizetype m_signalledCaret = -1;
    qsizetype m_signalledAnchor = -1;
    qsizetype countUnits(qsizetype fromByte, qsizetype bytes) const;
};

// Whatever is done to the text while a group lives is undone in one step.
class UndoGroup
{
public:
    explicit UndoGroup(TextControl &text);
    ~UndoGroup();
    UndoGroup(const UndoGroup &) = delete;
    UndoGroup &operator=(const UndoGroup &) = delete;

private:
    TextControl &m_text;
};
