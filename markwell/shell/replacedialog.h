#pragma once
// The Replace dialog ("frmReplace"): modeless, one per editor, kept while the editor runs so
// that it remembers what was typed. It finds and replaces in the active document, one match
// at a time or all at once as one undo step, and says in itself what happened: how many were
// replaced, that nothing was found, or why a regular expression cannot be used.

#include <QDialog>

#include <optional>

class Editor;
class TextPattern;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ReplaceDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ReplaceDialog(Editor &editor);

    // Shows the dialog for the active document: a selection on one line becomes the text to
    // find; a selection over several lines ticks "In selection".
    void openForActiveDocument();

    // The buttons' commands.
    void findNext();
    void replace();
    void replaceAll();

    QLabel *lblFind;
    QLineEdit *txtFind;
    QLabel *lblReplace;
    QLineEdit *txtReplace;
    QCheckBox *chkCase;
    QCheckBox *chkWord;
    QCheckBox *chkRegex;
    QCheckBox *chkSelection;
    QPushButton *cmdFindNext;
    QPushButton *cmdReplace;
    QPushButton *cmdReplaceAll;
    QPushButton *cmdClose;
    // What the last command did, or why it could not.
    QLabel *lblStatus;

private:
    // The pattern of the fields, or nothing (its error shown) when it cannot be used.
    std::optional<TextPattern> pattern();
    void say(const QString &text);
    QString notFound() const;

    Editor &m_editor;
};

// Opens the Replace dialog of the editor (made on first use) for the active document.
void openReplaceDialog(Editor &editor);
// The editor's Replace dialog, or nullptr when it was never opened.
ReplaceDialog *existingReplaceDialog(Editor &editor);
