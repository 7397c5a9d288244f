#pragma once
// Small pieces the windows of huebench share: colour swatches, text boxes that select their
// whole text, control-array names and placement over the main window.

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <array>

class QBoxLayout;
class QDialog;
class QPushButton;

namespace huebench {

QColor toQColor(int colour);
int colourOf(const QColor &colour);

// "txtTag(3)": the object name of element index of a control array.
QString arrayName(const char *base, int index);

// A picture box used as a colour swatch: a back colour kept as a colour number.
class Swatch : public QFrame
{
    Q_OBJECT
public:
    explicit Swatch(QWidget *parent = nullptr);
    int backColour() const { return m_colour; }
    void setBackColour(int colour);
    QSize sizeHint() const override { return {24, 20}; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    int m_colour = 0;
};

// A preview's sample label: its text as typed, on one line, cut short with an ellipsis where
// it is wider than the label. It asks for no more width than its cap, so that a long text
// cannot make its window wider than the screen.
class SampleLabel : public QLabel
{
    Q_OBJECT
public:
    explicit SampleLabel(const QString &text, QWidget *parent = nullptr);
    // The widest the label asks to be; 0 for as wide as its text.
    void setWidthCap(int cap);
    int widthCap() const { return m_widthCap; }
    // Whether the text shows cut short.
    bool isElided() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize capped(QSize size) const;
    int m_widthCap = 0;
};

// A text box whose whole text is selected when any mouse button goes down on it and,
// optionally, when it gets the focus.
class SelectingLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit SelectingLineEdit(bool onFocus, QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_onFocus;
};

// Keeps the text cursor of a line edit from blinking while it holds more than `longText`
// characters. Each blink makes the line edit lay its whole text out again (it keeps no
// layout between paints), so a line of a million characters kept a core busy while the
// window sat idle; a steady cursor costs nothing.
void steadyCursorWhenLong(QLineEdit &edit, qsizetype longText);

// The text a plain-text box holds, as typed: unlike toPlainText() it keeps non-breaking
// spaces.
QString boxText(const QPlainTextEdit &box);

// A dialog's command pair: Command1(0), the default button, captioned okCaption, and
// Command1(1), "Cancel", which rejects. The caller connects the first. Returned laid out in a
// column with room below it (Qt::Vertical) or in a row with room before it (Qt::Horizontal).
QBoxLayout *addCommandPair(QDialog &dialog, std::array<QPushButton *, 2> &Command1,
                           const QString &okCaption, Qt::Orientation orientation);

// Fixed single border, no minimise or maximise button.
void makeFixedDialog(QDialog &dialog);
// Takes the main window's icon and centres over it.
void placeOver(QWidget &window, const QWidget *mainWindow);

} // namespace huebench
