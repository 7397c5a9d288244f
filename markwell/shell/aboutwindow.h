#pragma once
// The About window ("frmAbout"): modeless, centred on the screen, closed by its OK button,
// by Esc, or as soon as its button loses the focus to another window of the editor.

#include <QDialog>

class QLabel;
class QPushButton;

class AboutWindow : public QDialog
{
    Q_OBJECT
public:
    explicit AboutWindow(QWidget *parent);

    QLabel *Image1;
    QPushButton *Command1;

private:
    void onFocusChanged(QWidget *old, QWidget *now);
};
