#pragma once
// The Gradient window Form4: a line of text as HTML with a colour per character, with a
// preview, the HTML text and its stored settings.

#include "gradient.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

namespace huebench {

class Desktop;
class MainWindow;
class SchemeStore;
class Swatch;

class GradientWindow : public QDialog
{
    Q_OBJECT
public:
    GradientWindow(Desktop &desktop, SchemeStore &store, MainWindow *mainWindow);

    void makeGradient();
    void copyHtml();
    void pickSwatch(int i);

    // The HTML last made, as MakeGradient gave it.
    const Gradient &lastGradient() const { return m_gradient; }

public slots:
    void done(int result) override;

private:
    void buildTextControls();
    void buildSwatchesAndCommands();
    void layOutColumns();
    void showStored();
    void faceChosen();
    void saveFont();
    void setPreviewBack(int colour);

    Desktop &m_desktop;
    SchemeStore &m_store;
    MainWindow *m_main;
    // "skip" while the window is being built, "continue" once it may make gradients: the
    // controls' change signals during set-up make none.
    QString gFlag;
    QString m_html;
    bool m_htmlEdited = false;
    Gradient m_gradient;

    // Captions: 0 text, 1 start, 2 end, 3 HTML code, 4 gradient, 5 background, 6 size.
    std::array<QLabel *, 7> Label1{};
    QLineEdit *Text1 = nullptr; // the text to make a gradient of
    QComboBox *cboFonts = nullptr;
    QComboBox *cboSize = nullptr;
    QCheckBox *Check1 = nullptr; // whether the font name goes into the tags
    QTextEdit *RichTextBox1 = nullptr; // the coloured preview
    QPlainTextEdit *Text2 = nullptr; // the generated HTML
    std::array<Swatch *, 3> Picture1{}; // swatches: 0 start, 1 end, 2 preview background
    std::array<QPushButton *, 3> Command1{}; // 0 make, 1 copy the HTML, 2 exit
};

} // namespace huebench
