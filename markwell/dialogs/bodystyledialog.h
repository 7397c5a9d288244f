#pragma once
// "Body Style": wraps the selection in a BODY element, with a live sample of the colours.

#include "elementdialogwindow.h"

#include <QColor>

class QCheckBox;
class QGroupBox;
class QLabel;

class BodyStyleDialog : public ElementDialogWindow
{
    Q_OBJECT
public:
    explicit BodyStyleDialog(Editor &editor);

protected:
    void write() override;

private:
    QGroupBox *buildGeneralOptions();
    void buildSamplePage();
    QGroupBox *buildColors();

    // A colour row and the sample it colours.
    struct SampleRow {
        ColorRow row;
        QWidget *sample;
        bool background; // the sample is picBG's background, not a label's text
        QColor reset;
    };
    void addSampleRow(SampleRow &sample, QGridLayout *grid, int line, const ColorRowNames &names);
    void setSample(const SampleRow &row, const QColor &color);

    QLineEdit *txtURL;
    QCheckBox *Check1;
    QLineEdit *txtLeftMargin;
    QLineEdit *txtTopMargin;
    QWidget *picBG;
    QLabel *lblText;
    QLabel *lblLink;
    QLabel *lblVLink;
    SampleRow m_bg, m_text, m_link, m_vlink;
};
