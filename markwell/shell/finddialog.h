#pragma once
// The Find dialog ("frmFind"): modeless, one per editor, destroyed when closed. Its
// controls feed the editor-wide find settings; "&Find" searches the active document.
// Whoever gives the documents the focus brings it forward (raiseFindDialog).

#include <QDialog>

class Editor;
struct FindState;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FindDialog : public QDialog
{
    Q_OBJECT
public:
    FindDialog(Editor &editor, FindState &state);

    QLabel *Label1;
    QLineEdit *Text1;
    QPushButton *cmdFind;
    QPushButton *cmdcancel;
    QCheckBox *chkCase;
    QGroupBox *Frame1;
    QRadioButton *optDirection[2];

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onFind();
    void onCancel();

    Editor &m_editor;
    FindState &m_state;
};
