#pragma once
// What a screen reader sees of a document's text control: the text, the caret and the
// selection, with offsets in UTF-16 characters. Offsets are worked out only when asked.

#include <QAccessibleWidget>

class QsciScintilla;
class TextControl;

class TextAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    // The accessible object of a control's editing surface, which has the focus for it.
    TextAccessible(QsciScintilla *surface, TextControl *control);

    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;

    int cursorPosition() const override;
    void setCursorPosition(int position) override;

    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;

    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    TextControl *control() const { return m_control; }
    QsciScintilla *surface() const { return m_surface; }

    QsciScintilla *m_surface;
    TextControl *m_control;
};
