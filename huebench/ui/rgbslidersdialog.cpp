/*
 * Lets the user set red, green and blue from 0 to 255 by three scroll bars or three typed numbers.
 * It shows a swatch for each component alone, one for the mixed colour, and the hex text in a
 * read-only box. Scroll bars and text boxes feed each other: a settled scroll value rewrites its
 * text, and a valid typed number sets the scroll value, whose change then refreshes the hex text.
 * Text that is not a number from 0 to 255 is reset to 0, with a message unless it was empty. OK
 * copies the hex text to theHex and accepts.
 */
#include "rgbslidersdialog.h"

#include "colour.h"
#include "mainwindow.h"
#include "uikit.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace huebench {

RgbSlidersDialog::RgbSlidersDialog(MainWindow *mainWindow)
    : QDialog(mainWindow)
    , m_main(mainWindow)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("RGB Sliders"));

    // The three builders fill one grid in this order because buildComposite places txtRGB[3] and
    // Picture1[3], which buildComponentTexts creates.
    auto *grid = new QGridLayout;
    buildSliders(*grid);
    buildComponentTexts(*grid);
    buildComposite(*grid);
    QBoxLayout *buttons = addCommandPair(*this, Command1, QStringLiteral("OK"), Qt::Horizontal);
    connect(Command1[0], &QPushButton::clicked, this, &RgbSlidersDialog::ok);

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addSpacing(6);
    outer->addLayout(buttons);
    makeFixedDialog(*this);
    placeOver(*this, mainWindow);
}

// A row for each of red, green and blue: its name and its scroll bar.
void RgbSlidersDialog::buildSliders(QGridLayout &grid)
{
    QFont labelFont(QStringLiteral("MS Sans Serif"));
    labelFont.setStyleHint(QFont::SansSerif);
    labelFont.setPointSizeF(9.75);
    labelFont.setBold(true);

    const char *names[3] = {"Red:", "Green:", "Blue:"};
    for (int i = 0; i < 3; ++i) {
        Label1[i] = new QLabel(QString::fromLatin1(names[i]), this);
        Label1[i]->setObjectName(arrayName("Label1", i));
        Label1[i]->setFont(labelFont);
        HScroll1[i] = new QScrollBar(Qt::Horizontal, this);
        HScroll1[i]->setObjectName(arrayName("HScroll1", i));
        HScroll1[i]->setRange(0, 255);
        HScroll1[i]->setSingleStep(1);
        HScroll1[i]->setPageStep(16);
        HScroll1[i]->setMinimumWidth(256);
        // The value is reported when a drag ends; the drag itself moves the texts and swatches.
        HScroll1[i]->setTracking(false);
        // With tracking off, valueChanged reaches scrollChanged only when a drag ends or on a
        // click or key step, while sliderMoved reaches scrollMoved for each position during the
        // drag.
        connect(HScroll1[i], &QScrollBar::valueChanged, this, [this, i](int v) { scrollChanged(i, v); });
        connect(HScroll1[i], &QScrollBar::sliderMoved, this, [this, i](int p) { scrollMoved(i, p); });
        grid.addWidget(Label1[i], i, 0);
        grid.addWidget(HScroll1[i], i, 1);
    }
}

// The text and swatch of each component, and of the composite colour (placed by
// buildComposite).
void RgbSlidersDialog::buildComponentTexts(QGridLayout &grid)
{
    for (int i = 0; i < 4; ++i) {
        txtRGB[i] = new SelectingLineEdit(true, this);
        txtRGB[i]->setObjectName(arrayName("txtRGB", i));
        // Components hold up to three digits and the hex text seven characters; each box is as
        // wide as a sample one character longer, plus 14 pixels.
        txtRGB[i]->setMaxLength(i < 3 ? 3 : 7);
        txtRGB[i]->setText(i < 3 ? QStringLiteral("0") : QStringLiteral("#000000"));
        txtRGB[i]->setFixedWidth(txtRGB[i]->fontMetrics().horizontalAdvance(
                                     i < 3 ? QStringLiteral("0000") : QStringLiteral("#DDDDDDD"))
                                 + 14);
        Picture1[i] = new Swatch(this);
        Picture1[i]->setObjectName(arrayName("Picture1", i));
        Picture1[i]->setFixedSize(36, txtRGB[i]->sizeHint().height());
        if (i < 3) {
            grid.addWidget(txtRGB[i], i, 2);
            grid.addWidget(Picture1[i], i, 3);
            connect(txtRGB[i], &QLineEdit::textChanged, this, [this, i] { textChanged(i); });
            txtRGB[i]->installEventFilter(this);
        }
    }
    txtRGB[3]->setReadOnly(true);
    setProperty("tag", txtRGB[3]->text());
}

// The hex value and the composite colour below the components.
void RgbSlidersDialog::buildComposite(QGridLayout &grid)
{
    Label1[4] = new QLabel(QStringLiteral("Hex Value:"), this);
    Label1[4]->setObjectName(arrayName("Label1", 4));
    Label1[3] = new QLabel(QStringLiteral("Composite Color:"), this);
    Label1[3]->setObjectName(arrayName("Label1", 3));
    grid.addWidget(Label1[4], 3, 0, 1, 2, Qt::AlignRight);
    grid.addWidget(txtRGB[3], 3, 2, 1, 2);
    grid.addWidget(Label1[3], 4, 0, 1, 2, Qt::AlignRight);
    Picture1[3]->setFixedSize(txtRGB[3]->width(), 28);
    grid.addWidget(Picture1[3], 4, 2, 1, 2);
}

int RgbSlidersDialog::textComponent(int i) const
{
    // A text that parses as a number gives its rounded value; any other text falls back to the
    // scroll bar's value, so the composite and hex text always get a number.
    const ComponentText parsed = parseComponentText(txtRGB[i]->text());
    return parsed.status == ComponentText::Number ? parsed.rounded : HScroll1[i]->value();
}

int RgbSlidersDialog::compositeColour() const
{
    return colourNumber(textComponent(0), textComponent(1), textComponent(2));
}

void RgbSlidersDialog::showComponent(int i, int value)
{
    // Places a component's value in its own part of the colour number: green 200 becomes 200 * 256
    // = 51200.
    const int shift[3] = {1, 256, 65536};
    Picture1[i]->setBackColour(value * shift[i]);
}

void RgbSlidersDialog::showComposite()
{
    Picture1[3]->setBackColour(compositeColour());
}

void RgbSlidersDialog::showHex()
{
    const QString hex = QLatin1Char('#') + hexByte(textComponent(0)) + hexByte(textComponent(1))
                        + hexByte(textComponent(2));
    setProperty("tag", hex);
    txtRGB[3]->setText(hex);
}

void RgbSlidersDialog::scrollChanged(int i, int value)
{
    // Setting the text re-enters textChanged, whose setValue with the same value emits nothing, so
    // the two handlers do not loop.
    txtRGB[i]->setText(QString::number(value));
    showComponent(i, value);
    showComposite();
    // The hex text is refreshed only here, once a value settles, and not during a drag.
    showHex();
}

void RgbSlidersDialog::scrollMoved(int i, int position)
{
    txtRGB[i]->setText(QString::number(position));
    showComponent(i, position);
    showComposite();
}

void RgbSlidersDialog::resetText(int i)
{
    txtRGB[i]->setText(QStringLiteral("0"));
    txtRGB[i]->selectAll();
}

void RgbSlidersDialog::textChanged(int i)
{
    const ComponentText parsed = parseComponentText(txtRGB[i]->text());
    switch (parsed.status) {
    case ComponentText::Empty:
        resetText(i);
        return;
    case ComponentText::NotNumber:
        m_main->message(QStringLiteral("You must type a number dummy."));
        resetText(i);
        return;
    case ComponentText::OutOfRange:
        m_main->message(QStringLiteral("Your number must be between 0 and 255"));
        resetText(i);
        return;
    case ComponentText::Number:
        break;
    }
    // While the thumb is dragged the value follows when the drag ends.
    if (!HScroll1[i]->isSliderDown())
        HScroll1[i]->setValue(parsed.rounded);
    // sliderPosition is the dragged position while the thumb is down and the value just set
    // otherwise, so the swatch follows the typed number in both cases.
    showComponent(i, HScroll1[i]->sliderPosition());
    // The hex text is not updated here; when setValue changes the value, valueChanged reaches
    // scrollChanged, which calls showHex.
    showComposite();
}

bool RgbSlidersDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    for (int i = 0; i < 3; ++i) {
        if (watched != txtRGB[i])
            continue;
        const QString key = static_cast<QKeyEvent *>(event)->text();
        // "+" or "=" steps up by one and "-" down by one; any other key returns false, so it is
        // typed into the box as usual.
        const bool up = key == QLatin1String("+") || key == QLatin1String("=");
        const bool down = key == QLatin1String("-");
        if (!up && !down)
            return false;
        const QString text = txtRGB[i]->text();
        // At the end of the range the key is swallowed and nothing changes, so "255" is never
        // stepped to 256.
        if (text == QLatin1String(up ? "255" : "0"))
            return true;
        const ComponentText parsed = parseComponentText(text);
        const double number = parsed.status == ComponentText::Empty ? 0 : parsed.value;
        // An empty box counts as 0, so "+" on it gives "1"; the new text then goes through
        // textChanged like typed text.
        txtRGB[i]->setText(QString::number(number + (up ? 1 : -1)));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void RgbSlidersDialog::ok()
{
    theHex = txtRGB[3]->text();
    accept();
}

} // namespace huebench
