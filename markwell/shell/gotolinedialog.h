#pragma once
// The Go to Line dialog ("frmGoToLine"): takes "line" or "line:column" for the active
// document, held within the text; the caret goes there and the line is shown in the middle.

#include <QDialog>

class Editor;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class TextControl;

class GoToLineDialog : public QDialog
{
    Q_OBJECT
public:
    GoToLineDialog(Editor &editor, TextControl &text);

    QLabel *lblLine;
    QLineEdit *txtLine;
    QDialogButtonBox *buttons;

    void accept() override;

private:
    TextControl &m_text;
};

// Opens the dialog over the active document (nothing happens without one); it closes itself.
void openGoToLineDialog(Editor &editor);
