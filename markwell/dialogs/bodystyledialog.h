#pragma once
// "Body Style": wraps the selection in a BODY element, with a live sample of the colours.

#include "elementdialogwindow.h"

#include <QColor>

class QCheckBox;
class QLabel;

class BodyStyleDialog : public ElementDialogWindow
{
    Q_OBJECT
public:
    explicit BodyStyleDialog(Editor &editor);

protected:
    void write() override;

private:
    // One colour row: check box, combo box, Browse button and the sample it colours.
    struct ColorRow {
        QCheckBox *check;
        QComboBox *combo;
        QPushButton *browse;
        QWidget *sample;
        bool background; // the sample is picBG's background, not a label's text
        QColor reset;
    };
    void addColorRow(ColorRow &row, QGridLayout *grid, int line, const char *check, const char *caption,
                     const char *combo, const char *browse);
    void setSample(const ColorRow &row, const QColor &color);

    QLineEdit *txtURL;
    QCheckBox *Check1;
    QLineEdit *txtLeftMargin;
    QLineEdit *txtTopMargin;
    QWidget *picBG;
    QLabel *lblText;
    QLabel *lblLink;
    QLabel *lblVLink;
    ColorRow m_bg, m_text, m_link, m_vlink;
};
