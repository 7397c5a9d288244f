#pragma once
// Small pieces the windows of huebench share: colour swatches, text boxes that select their
// whole text, control-array names and placement over the main window.

#include <QFrame>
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
