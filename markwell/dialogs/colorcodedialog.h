#pragma once
// "Insert Color Code": a colour name or HTML colour text in place of the selection. The
// chosen text belongs to the editor and outlives the window.

#include "elementdialogwindow.h"

class QListWidget;

class ColorCodeDialog : public ElementDialogWindow
{
    Q_OBJECT
public:
    ColorCodeDialog(Editor &editor, QString &chosenText);

protected:
    void write() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString &m_chosenText;
    QWidget *picColor;
    QListWidget *lstColor;
    QPushButton *cmdColor;
};
