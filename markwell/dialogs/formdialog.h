#pragma once
// "Insert Form": wraps the selection in a FORM element and stays open for more.

#include "elementdialogwindow.h"

class QRadioButton;

class FormDialog : public ElementDialogWindow
{
    Q_OBJECT
public:
    explicit FormDialog(Editor &editor);

protected:
    void write() override;
    bool staysOpen() const override { return true; }

private:
    QLineEdit *txtAction;
    QRadioButton *Option1;
    QRadioButton *Option2;
};
