#pragma once
// "Selection Options": collects option texts and puts a SELECT block in place of the
// selection. A resizable window, unlike the other element dialogs.

#include "elementdialogwindow.h"

class QCheckBox;
class QListWidget;

class FormSelectDialog : public ElementDialogWindow
{
    Q_OBJECT
public:
    explicit FormSelectDialog(Editor &editor);

protected:
    void write() override;

private:
    QLineEdit *txtName;
    QLineEdit *txtHeight;
    QCheckBox *chkMultiple;
    QListWidget *lstSelectionItems;
    QLineEdit *txtAddItem;
    QPushButton *cmdAdd;
    QPushButton *cmdRemove;
};
