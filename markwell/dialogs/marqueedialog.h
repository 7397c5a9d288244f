#pragma once
// "Insert Marquee": a MARQUEE element, its text starting as the selection, in place of the
// selection.

#include "elementdialogwindow.h"

class QCheckBox;
class QRadioButton;

class MarqueeDialog : public ElementDialogWindow
{
    Q_OBJECT
public:
    explicit MarqueeDialog(Editor &editor);

protected:
    void write() override;

private:
    // A colour row with a swatch that shows its colour.
    ColorRow addSwatchRow(QGridLayout *grid, int line, const ColorRowNames &names);

    QLineEdit *txtMarquee;
    QLineEdit *txtHeight;
    QLineEdit *txtWidth;
    QLineEdit *txtHSpace;
    QLineEdit *txtVSpace;
    QLineEdit *txtScroll;
    QLineEdit *txtScrollDelay;
    QComboBox *cmbAlignment;
    QComboBox *cmbBehavior;
    QRadioButton *opNone;
    QRadioButton *opLeft;
    QRadioButton *opRight;
    ColorRow m_bg;
    ColorRow m_text;
};
