#pragma once
// "Insert Background Sound": a BGSOUND tag in place of the selection.

#include "elementdialogwindow.h"

class BGSoundDialog : public ElementDialogWindow
{
    Q_OBJECT
public:
    explicit BGSoundDialog(Editor &editor);

protected:
    void write() override;

private:
    QLineEdit *txtURL;
    QComboBox *cmbLoop;
};
