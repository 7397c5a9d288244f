/*
 * Lays out the Insert Marquee dialog. An Options frame holds the text, six size and scroll fields,
 * the alignment and behaviour combos and a Direction group of three option buttons. A Colors frame
 * below holds a background row and a text colour row. The text starts as the document's selection.
 * write() copies every widget into a MarqueeFields, lets MarqueeTagText choose the attributes, and
 * replaces the selection with the result.
 */
#include "marqueedialog.h"

#include "colorpick.h"
#include "marquee.h"
#include "../tags/selection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

MarqueeDialog::MarqueeDialog(Editor &editor)
    : ElementDialogWindow(editor, QStringLiteral("dlgInsMarquee"), QStringLiteral("Insert Marquee"))
{
    auto *options = frame(QStringLiteral("Frame3"), QStringLiteral("Options"));
    txtMarquee = lineEdit(QStringLiteral("txtMarquee"));
    // The six small fields share a 56-pixel minimum width so that short numbers stay readable.
    auto small = [this](const char *name) {
        QLineEdit *edit = lineEdit(QLatin1String(name));
        edit->setMinimumWidth(56);
        return edit;
    };
    txtHeight = small("txtHeight");
    txtWidth = small("txtWidth");
    txtHSpace = small("txtHSpace");
    txtVSpace = small("txtVSpace");
    txtScroll = small("txtScroll");
    txtScrollDelay = small("txtScrollDelay");
    cmbAlignment = editableCombo(QStringLiteral("cmbAlignment"), {"Top", "Middle", "Bottom (Default)"},
                                 QStringLiteral("Bottom (Default)"));
    cmbBehavior = editableCombo(QStringLiteral("cmbBehavior"), {"Scroll (Default)", "Slide", "Alternate"},
                                QStringLiteral("Scroll (Default)"));

    auto *grid = new QGridLayout(options);
    addField(grid, QStringLiteral("Label1"), QStringLiteral("Marquee Text:"), txtMarquee, 0, 0, 5);
    addField(grid, QStringLiteral("lbl04"), QStringLiteral("Height"), txtHeight, 1, 0);
    addField(grid, QStringLiteral("lbl05"), QStringLiteral("Width"), txtWidth, 2, 0);
    addField(grid, QStringLiteral("lbl08"), QStringLiteral("HSpace"), txtHSpace, 1, 2);
    addField(grid, QStringLiteral("lbl07"), QStringLiteral("VSpace"), txtVSpace, 2, 2);
    addField(grid, QStringLiteral("Label7"), QStringLiteral("Amount"), txtScroll, 1, 4);
    addField(grid, QStringLiteral("Label8"), QStringLiteral("Delay"), txtScrollDelay, 2, 4);

    // Alignment and Behavior share the label column of the fields above them.
    addField(grid, QStringLiteral("lbl03"), QStringLiteral("Alignment"), cmbAlignment, 3, 0, 2);
    addField(grid, QStringLiteral("Label3"), QStringLiteral("Behavior:"), cmbBehavior, 4, 0, 2);
    auto *direction = frame(QStringLiteral("Frame2_0"), QStringLiteral("Direction"), options);
    opNone = optionButton(QStringLiteral("opNone"), QStringLiteral("None"), direction);
    opLeft = optionButton(QStringLiteral("opLeft"), QStringLiteral("Left"), direction);
    opRight = optionButton(QStringLiteral("opRight"), QStringLiteral("Right"), direction);
    // None starts checked, which write() maps to MarqueeDirection::None, so a fresh dialog writes
    // no DIRECTION.
    opNone->setChecked(true);
    auto *directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(opNone);
    directionLayout->addWidget(opLeft);
    directionLayout->addWidget(opRight);
    // The Direction group sits at row 3, column 3, spanning two rows and three columns, beside the
    // Alignment and Behavior combos.
    grid->addWidget(direction, 3, 3, 2, 3);

    auto *colors = frame(QStringLiteral("Frame2_1"), QStringLiteral("Colors"));
    auto *colorGrid = new QGridLayout(colors);
    // m_bg and m_text keep the rows' check boxes and combos, which write() reads for BGCOLOR and
    // TEXT.
    m_bg = addSwatchRow(colorGrid, 0, {"chkBG", "Background", "picBG", "cmbBG", "cmdBG"});
    m_text = addSwatchRow(colorGrid, 1, {"chkText", "Text Color", "picText", "cmbText", "cmdText"});
    colorGrid->setColumnStretch(2, 1);

    auto *body = new QVBoxLayout;
    body->addWidget(options);
    body->addWidget(colors);
    setBody(body);

    txtMarquee->setText(documentSelection());
}

// Adds a colour row through addColorRow with two callbacks. The first paints the row's swatch with
// the colour it is given. The second resets the combo's text to "(Default)". The swatch is then
// fixed at 40 by 20 pixels, and an emptied combo text is replaced by "(None)".
ElementDialogWindow::ColorRow MarqueeDialog::addSwatchRow(QGridLayout *grid, int line,
                                                          const ColorRowNames &names)
{
    const ColorRow row = addColorRow(
        grid, line, names, [](const ColorRow &r, const QColor &color) { setSwatchColor(r.swatch, color); },
        // The swatch keeps its colour.
        [](const ColorRow &r) { r.combo->setEditText(QStringLiteral("(Default)")); });
    row.swatch->setFixedSize(40, 20);

    // The background row is recognised only by its swatch name "picBG"; renaming that swatch in
    // the constructor's call loses the window-colour reset below.
    const bool background = QLatin1String(names.swatch) == QLatin1String("picBG");
    // The row is captured by value because the local copy ends with this function.
    connect(row.combo, &QComboBox::editTextChanged, this, [this, row, background](const QString &text) {
        // Only an emptied text is replaced. Setting "(None)" fires editTextChanged again with
        // non-empty text, which returns here at once, so there is no loop.
        if (!text.isEmpty())
            return;
        row.combo->setEditText(QStringLiteral("(None)"));
        // For the background, the swatch goes back to the dialog's window colour; the text colour
        // swatch keeps whatever it showed.
        if (background)
            setSwatchColor(row.swatch, palette().color(QPalette::Window));
    });
    return row;
}

void MarqueeDialog::write()
{
    MarqueeFields f;
    f.text = txtMarquee->text();
    f.behavior = cmbBehavior->currentText();
    f.alignment = cmbAlignment->currentText();
    f.backgroundOn = m_bg.check->isChecked();
    f.background = m_bg.combo->currentText();
    f.textColorOn = m_text.check->isChecked();
    f.textColor = m_text.combo->currentText();
    f.height = txtHeight->text();
    f.width = txtWidth->text();
    f.hspace = txtHSpace->text();
    f.vspace = txtVSpace->text();
    f.scrollAmount = txtScroll->text();
    f.scrollDelay = txtScrollDelay->text();
    // Left is tested before Right. Anything else, None included, gives MarqueeDirection::None.
    f.direction = opLeft->isChecked()    ? MarqueeDirection::Left
                  : opRight->isChecked() ? MarqueeDirection::Right
                                         : MarqueeDirection::None;
    ReplaceSelection(editor(), MarqueeTagText(f));
}
