#pragma once
// "Insert an Anchor": a link whose text is the selection, in place of the selection.

#include "elementdialogwindow.h"

class AnchorDialog : public ElementDialogWindow
{
    Q_OBJECT
public:
    explicit AnchorDialog(Editor &editor);

protected:
    void write() override;

private:
    QLineEdit *txtURL;
    QLineEdit *txtDisplayLink;
    QComboBox *cmbType;
    QComboBox *cmbTarget;
};
