#pragma once
// "Insert a Horizontal Rule": an HR tag in place of the selection.

#include "elementdialogwindow.h"

class QCheckBox;

class HRuleDialog : public ElementDialogWindow
{
    Q_OBJECT
public:
    explicit HRuleDialog(Editor &editor);

protected:
    void write() override;

private:
    QLineEdit *txtSize;
    QLineEdit *txtWidth;
    QComboBox *cmbAlign;
    QComboBox *cmbColor;
    QPushButton *cmdColor;
    QCheckBox *Check1;
};
