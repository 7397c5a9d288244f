#pragma once
// "Form Input": an INPUT element of one of nine types in place of the selection.

#include "elementdialogwindow.h"

class QCheckBox;

class FormInputDialog : public ElementDialogWindow
{
    Q_OBJECT
public:
    explicit FormInputDialog(Editor &editor);

protected:
    void write() override;

private:
    void applyType(const QString &type);

    QComboBox *cmbInputType;
    QLineEdit *txtName;
    QLineEdit *txtInitVal;
    QLineEdit *txtSource;
    QPushButton *cmdBrowse;
    QCheckBox *chkCheck;
    QLineEdit *txtWidth;
    QLineEdit *txtMaxLength;
    QLineEdit *txtHeight;
    QComboBox *cmbAlignment;
};
