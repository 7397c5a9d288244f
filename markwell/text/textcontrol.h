#pragma once
// A document's text control: QScintilla, seen through what the editor's commands need.
// Positions and lengths count UTF-16 characters, as QString does; the control itself
// holds the text as UTF-8 bytes and never converts line ends.

#include <Qsci/qsciscintilla.h>

#include <QByteArrayView>
#include <QHash>
#include <QKeySequence>
#include <QList>

class QsciLexerHTML;

class TextControl : public QsciScintilla
{
    Q_OBJECT
public:
    explicit TextControl(QWidget *parent = nullptr);

    // The whole text.
    QString wholeText() const;
    // The whole text as the UTF-8 bytes the control holds; valid until the next change.
    QByteArrayView utf8View() const;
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

    qsizetype bytePosition(qsizetype charPos) const;
    qsizetype charPosition(qsizetype bytePos) const;
    // The text between two byte positions (character boundaries).
    QString textBetween(qsizetype fromByte, qsizetype toByte) const;

    // HTML colouring. A document loaded with more bytes than the limit is shown plain: the
    // colouring runs from the start of the text to the view, so a jump far ahead pauses.
    void setColouring(bool on);
    bool isColouring() const;
    static qsizetype colouringLimit();
    static void setColouringLimit(qsizetype bytes);

    void undo() override;
    void redo() override;

    // Keys that belong to menu commands and must not be taken by the control; the frame
    // gives them from its command tables.
    static void setReservedKeys(const QList<QKeySequence> &keys);
    // Adds keys to those above.
    static void addReservedKeys(const QList<QKeySequence> &keys);

signals:
    // Raised after every change of the text: typing, undo, paste, and the methods above.
    void changed();
    void gotFocus();

protected:
    bool event(QEvent *e) override;
    bool viewportEvent(QEvent *e) override;
    void changeEvent(QEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    // Pastes text exactly as it stands: the control's own paste would convert its line ends.
    void pastePlain(bool fromSelection);
    // Changes are learnt before they happen (see noteChange) and told once they are done.
    void noteChange(int position, int type, int length);
    void finishChange();
    void reportCaret();
    void updateLineNumberWidth(bool force = false);
    void applyPalette();
    const unsigned char *rangePointer(qsizetype from, qsizetype length) const;
    qsizetype byteLength() const;
    void replaceBytes(qsizetype from, qsizetype to, const QByteArray &utf8);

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
