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
    struct ColorRow {
        QCheckBox *check;
        QWidget *swatch;
        QComboBox *combo;
        QPushButton *browse;
    };
    ColorRow addColorRow(QGridLayout *grid, int line, const char *check, const char *caption,
                         const char *swatch, const char *combo, const char *browse);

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
