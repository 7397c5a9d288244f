/*
 * Shared widgets and helpers: colour-number conversions and control-array names, a swatch, an
 * eliding label, a selecting line edit, a timer filter for long line edits, and the steps that
 * build, fix and centre a dialog with its command pair. A dialog adds the command pair to its
 * layout, then calls makeFixedDialog and placeOver, since the size is fixed through the layout and
 * centring measures the laid-out dialog.
 */
#include "uikit.h"

#include "colour.h"

#include <QDialog>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>

namespace huebench {

QColor toQColor(int colour)
{
    return QColor(redOf(colour), greenOf(colour), blueOf(colour) & 255);
}

int colourOf(const QColor &colour)
{
    return colourNumber(colour.red(), colour.green(), colour.blue());
}

QString arrayName(const char *base, int index)
{
    return QLatin1String(base) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

Swatch::Swatch(QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    // With auto-fill on, the palette's Window colour set in setBackColour paints the whole swatch.
    setAutoFillBackground(true);
    setBackColour(0);
}

void Swatch::setBackColour(int colour)
{
    m_colour = colour;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(colour));
    setPalette(pal);
}

void Swatch::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QFrame::mousePressEvent(event);
}

SampleLabel::SampleLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
}

void SampleLabel::setWidthCap(int cap)
{
    if (cap == m_widthCap)
        return;
    m_widthCap = cap;
    // updateGeometry makes layouts ask again for the capped hint; update repaints with or without
    // the ellipsis.
    updateGeometry();
    update();
}

QSize SampleLabel::capped(QSize size) const
{
    if (m_widthCap > 0)
        size.setWidth(std::min(size.width(), m_widthCap));
    return size;
}

QSize SampleLabel::sizeHint() const
{
    return capped(QLabel::sizeHint());
}

QSize SampleLabel::minimumSizeHint() const
{
    return capped(QLabel::minimumSizeHint());
}

bool SampleLabel::isElided() const
{
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width() - 2 * margin();
}

void SampleLabel::paintEvent(QPaintEvent *event)
{
    // A text that fits is drawn by QLabel itself, exactly as before.
    if (!isElided()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // Cut to the room's width with an ellipsis at the end, then drawn with the label's alignment,
    // palette and enabled state.
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}

SelectingLineEdit::SelectingLineEdit(bool onFocus, QWidget *parent)
    : QLineEdit(parent)
    , m_onFocus(onFocus)
{
}

void SelectingLineEdit::focusInEvent(QFocusEvent *event)
{
    // The base handler runs first, so the selection made here replaces the caret it places.
    QLineEdit::focusInEvent(event);
    if (m_onFocus && !text().isEmpty())
        selectAll();
}

void SelectingLineEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (!text().isEmpty())
        selectAll();
}

namespace {

// Swallows the blink ticks of a line edit's text control while its text is long. The control
// is the line edit's own child; its other timers serve input masks, passwords and keypad
// navigation, none of which a plain text box uses.
class SteadyCursorFilter : public QObject
{
public:
    SteadyCursorFilter(QLineEdit &edit, qsizetype longText)
        : QObject(&edit)
        , m_edit(edit)
        , m_longText(longText)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Every timer event of the watched control is swallowed while the text is longer than the
        // limit; at or under it they pass.
        if (event->type() == QEvent::Timer && m_edit.text().size() > m_longText)
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit &m_edit;
    qsizetype m_longText;
};

} // namespace

void steadyCursorWhenLong(QLineEdit &edit, qsizetype longText)
{
    auto *filter = new SteadyCursorFilter(edit, longText);
    for (QObject *child : edit.children()) {
        // Matched by class name; the filter is owned by the edit either way, so it is destroyed
        // with it.
        if (child->inherits("QWidgetLineControl"))
            child->installEventFilter(filter);
    }
}

QString boxText(const QPlainTextEdit &box)
{
    QString text = box.document()->toRawText();
    for (QChar &c : text) {
        // toRawText leaves Unicode paragraph and line separators in the text; only those two
        // become "\n", so every other character stays as typed.
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char('\n');
    }
    return text;
}

QBoxLayout *addCommandPair(QDialog &dialog, std::array<QPushButton *, 2> &Command1,
                           const QString &okCaption, Qt::Orientation orientation)
{
    Command1[0] = new QPushButton(okCaption, &dialog);
    Command1[0]->setObjectName(arrayName("Command1", 0));
    Command1[0]->setDefault(true);
    Command1[1] = new QPushButton(QStringLiteral("Cancel"), &dialog);
    Command1[1]->setObjectName(arrayName("Command1", 1));
    QObject::connect(Command1[1], &QPushButton::clicked, &dialog, &QDialog::reject);
    const bool column = orientation == Qt::Vertical;
    auto *buttons = new QBoxLayout(column ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // A row has its stretch first, putting the buttons at the right; a column has it last, keeping
    // them at the top.
    if (!column)
        buttons->addStretch();
    buttons->addWidget(Command1[0]);
    buttons->addWidget(Command1[1]);
    if (column)
        buttons->addStretch();
    return buttons;
}

void makeFixedDialog(QDialog &dialog)
{
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // Without a layout the size is not fixed, so this call goes after the dialog's layout is set.
    if (dialog.layout())
        dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void placeOver(QWidget &window, const QWidget *mainWindow)
{
    if (!mainWindow)
        return;
    window.setWindowIcon(mainWindow->windowIcon());
    window.adjustSize();
    const QRect main = mainWindow->frameGeometry();
    const QSize own = window.frameGeometry().size();
    // Example: a main window at left 100 and 800 wide with a dialog 300 wide puts the dialog at x
    // 100 + 400 - 150 = 350.
    window.move(main.left() + main.width() / 2 - own.width() / 2,
                main.top() + main.height() / 2 - own.height() / 2);
}

} // namespace huebench
