/*
 * Lays out the Insert Image dialog: URL and alternative text in a form on top, and the alignment
 * and five number fields in a grid inside a frame below. The alternative text starts as the
 * document's selection. write() packs the eight values into ImageFields and passes them to
 * ImageTagText, and the result replaces the selection.
 */
#include "imagedialog.h"

#include "image.h"
#include "../tags/selection.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ImageDialog::ImageDialog(Editor &editor)
    : ElementDialogWindow(editor, QStringLiteral("dlgInsImage"), QStringLiteral("Insert Image"))
{
    auto *top = new QFormLayout;
    txtURL = textField(top, QStringLiteral("Label1"), QStringLiteral("URL:"), QStringLiteral("txtURL"));
    txtURL->setMinimumWidth(260);
    txtAlternative = textField(top, QStringLiteral("Label2"), QStringLiteral("Alternative Text:"),
                               QStringLiteral("txtAlternative"));

    auto *sizes = frame(QStringLiteral("Frame2"), QString());
    // The alignment list has ten entries and no default; the combo starts with empty text.
    cmbAlignment = editableCombo(QStringLiteral("cmbAlignment"),
                                 {"TextTop", "Top", "Middle", "AbsMiddle", "Bottom", "AbsBottom",
                                  "Baseline", "Left", "Center", "Right"},
                                 QString());
    // Each number field's maximum width follows the font: eight widths of "0" plus 12 pixels, so a
    // 7-pixel "0" gives 68 pixels.
    auto number = [this](const char *name) {
        QLineEdit *edit = lineEdit(QLatin1String(name), 5);
        edit->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8 + 12);
        return edit;
    };
    txtHeight = number("txtHeight");
    txtWidth = number("txtWidth");
    txtBorder = number("txtBorder");
    txtVSpace = number("txtVSpace");
    txtHSpace = number("txtHSpace");

    auto *grid = new QGridLayout(sizes);
    addField(grid, QStringLiteral("Label3"), QStringLiteral("Alignment"), cmbAlignment, 0, 0, 3);
    addField(grid, QStringLiteral("Label4"), QStringLiteral("Height"), txtHeight, 1, 0);
    addField(grid, QStringLiteral("Label5"), QStringLiteral("Width"), txtWidth, 2, 0);
    addField(grid, QStringLiteral("Label6"), QStringLiteral("Border"), txtBorder, 3, 0);
    addField(grid, QStringLiteral("Label7"), QStringLiteral("VSpace"), txtVSpace, 1, 2);
    addField(grid, QStringLiteral("Label8"), QStringLiteral("HSpace"), txtHSpace, 2, 2);
    // Column 4 takes all spare width, so the label and field columns keep their natural size at
    // the left.
    grid->setColumnStretch(4, 1);

    auto *body = new QVBoxLayout;
    body->addLayout(top);
    body->addWidget(sizes);
    setBody(body);

    // Filled after the layout is built, so the selected text becomes the image's ALT text.
    txtAlternative->setText(documentSelection());
}

void ImageDialog::write()
{
    // The braced list fills ImageFields in member order (url, alternative, alignment, height,
    // width, border, vspace, hspace). Reordering either the list or the struct swaps attribute
    // values without a compile error.
    ReplaceSelection(editor(), ImageTagText({txtURL->text(), txtAlternative->text(), cmbAlignment->currentText(),
                                             txtHeight->text(), txtWidth->text(), txtBorder->text(),
                                             txtVSpace->text(), txtHSpace->text()}));
}
