#pragma once
// "Insert Image": an IMG tag whose ALT text is the selection, in place of the selection.

#include "elementdialogwindow.h"

class ImageDialog : public ElementDialogWindow
{
    Q_OBJECT
public:
    explicit ImageDialog(Editor &editor);

protected:
    void write() override;

private:
    QLineEdit *txtURL;
    QLineEdit *txtAlternative;
    QComboBox *cmbAlignment;
    QLineEdit *txtHeight;
    QLineEdit *txtWidth;
    QLineEdit *txtBorder;
    QLineEdit *txtVSpace;
    QLineEdit *txtHSpace;
};
