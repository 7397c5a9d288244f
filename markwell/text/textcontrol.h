#pragma once
// A document's text control: QScintilla, seen through what the editor's commands need.
// Positions and lengths count UTF-16 characters, as QString does; the control itself
// holds the text as UTF-8 bytes and never converts line ends.

#include <Qsci/qsciscintilla.h>

#include <QByteArrayView>
#include <QHash>
#include <QKeySequence>
#include <QList>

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
    void rearmChangeNotice();
    const unsigned char *rangePointer(qsizetype from, qsizetype length) const;
    qsizetype byteLength() const;
    void replaceBytes(qsizetype from, qsizetype to, const QByteArray &utf8);

    bool m_rearming = false;
    // The keys of the column-selection commands, mapped to the stream command each one runs.
    QHash<int, int> m_streamKeys;
    // The last position converted, while the text is unchanged.
    struct Mark {
        bool valid = false;
        qsizetype byte = 0;
        qsizetype chars = 0;
    };
    mutable Mark m_mark;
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
