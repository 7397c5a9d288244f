#pragma once
// "Insert a Heading": wraps the selection in a heading of level 1 to 6.

#include "elementdialogwindow.h"

class QRadioButton;

class HeadingDialog : public ElementDialogWindow
{
    Q_OBJECT
public:
    explicit HeadingDialog(Editor &editor);

protected:
    void write() override;

private:
    QRadioButton *Type[6];
    QRadioButton *Align1;
    QRadioButton *Align2;
};
