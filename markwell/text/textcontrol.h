#pragma once
// A document's text control: an editing surface seen through what the editor's commands need.
// Positions and lengths count UTF-16 characters, as QString does; the control itself holds
// the text as UTF-8 bytes and never converts line ends. The surface that edits is a child
// that takes the focus for the control; nothing outside the text layer reaches it.

#include "../core/lineends.h"
#include "../core/replace.h"

#include <QByteArrayView>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QWidget>

class QAccessibleInterface;
class QsciLexerHTML;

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
    void setSelText(const QString &text);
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

    // HTML colouring. A document loaded with more bytes than the limit is shown plain: the
    // colouring runs from the start of the text to the view, so a jump far ahead pauses.
    void setColouring(bool on);
    bool isColouring() const;
    static qsizetype colouringLimit();
    static void setColouringLimit(qsizetype bytes);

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

    // Keys that belong to menu commands and must not be taken by the control; the frame
    // gives them from its command tables.
    static void setReservedKeys(const QList<QKeySequence> &keys);
    // Adds keys to those above.
    static void addReservedKeys(const QList<QKeySequence> &keys);

signals:
    // Raised after every change of the text: typing, undo, paste, and the methods above.
    void changed();
    void gotFocus();
    // The caret or the other end of the selection moved.
    void caretMoved();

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
    void reportCaret();
    void updateLineNumberWidth(bool force = false);
    void applyPalette();
    void showContextMenu(const QPoint &globalPos);
    const unsigned char *rangePointer(qsizetype from, qsizetype length) const;
    void replaceBytes(qsizetype from, qsizetype to, const QByteArray &utf8);

    Surface *m_surface = nullptr;
    bool m_changePending = false;
    bool m_finishQueued = false;
    QsciLexerHTML *m_lexer = nullptr;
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
    // The last position converted, kept while the text before it is unchanged, and the
    // length in characters, both moved along by small changes.
    struct Mark {
        bool valid = false;
        qsizetype byte = 0;
        qsizetype chars = 0;
    };
    mutable Mark m_mark;
    mutable qsizetype m_length = -1;
    // An insertion is announced before its text is there; it is counted once it is.
    struct Insertion {
        qsizetype byte = -1;
        qsizetype bytes = 0;
        bool movesMark = false;
        bool countsLength = false;
        qsizetype accessibleIndex = -1;
    };
    mutable Insertion m_insertion;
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
