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
    void faceChosen();
    void saveFont();
    void setPreviewBack(int colour);

    Desktop &m_desktop;
    SchemeStore &m_store;
    MainWindow *m_main;
    QString gFlag;
    QString m_html;
    bool m_htmlEdited = false;
    Gradient m_gradient;

    std::array<QLabel *, 7> Label1{};
    QLineEdit *Text1 = nullptr;
    QComboBox *cboFonts = nullptr;
    QComboBox *cboSize = nullptr;
    QCheckBox *Check1 = nullptr;
    QTextEdit *RichTextBox1 = nullptr;
    QPlainTextEdit *Text2 = nullptr;
    std::array<Swatch *, 3> Picture1{};
    std::array<QPushButton *, 3> Command1{};
};

} // namespace huebench
