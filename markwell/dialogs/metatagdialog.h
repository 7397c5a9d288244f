#pragma once
// "Insert Meta Tag": a META tag whose content starts as the selection, in place of it.

#include "elementdialogwindow.h"

class MetaTagDialog : public ElementDialogWindow
{
    Q_OBJECT
public:
    explicit MetaTagDialog(Editor &editor);

protected:
    void write() override;

private:
    void updateOk();

    QLineEdit *txtName;
    QLineEdit *txtContent;
};
