#pragma once
// The editing surface inside a text control: QScintilla, with the control's handling of keys,
// the mouse and the focus. Everything else about the text is the control's. Only the text
// control's own files include this header.

#include "textcontrol.h"

#include <Qsci/qsciscintilla.h>

class TextControl::Surface : public QsciScintilla
{
public:
    explicit Surface(TextControl &control);

    TextControl &control() const { return m_control; }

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
    TextControl &m_control;
};
