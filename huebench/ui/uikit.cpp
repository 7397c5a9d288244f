#include "uikit.h"

#include "colour.h"

#include <QDialog>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextDocument>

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

SelectingLineEdit::SelectingLineEdit(bool onFocus, QWidget *parent)
    : QLineEdit(parent)
    , m_onFocus(onFocus)
{
}

void SelectingLineEdit::focusInEvent(QFocusEvent *event)
{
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

QString boxText(const QPlainTextEdit &box)
{
    QString text = box.document()->toRawText();
    for (QChar &c : text) {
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
    window.move(main.left() + main.width() / 2 - own.width() / 2,
                main.top() + main.height() / 2 - own.height() / 2);
}

} // namespace huebench
