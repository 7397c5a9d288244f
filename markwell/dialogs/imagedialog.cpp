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
    txtURL = lineEdit(QStringLiteral("txtURL"));
    txtAlternative = lineEdit(QStringLiteral("txtAlternative"));
    txtURL->setMinimumWidth(260);
    auto *top = new QFormLayout;
    top->addRow(label(QStringLiteral("Label1"), QStringLiteral("URL:"), txtURL), txtURL);
    top->addRow(label(QStringLiteral("Label2"), QStringLiteral("Alternative Text:"), txtAlternative),
                txtAlternative);

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame2"));
    cmbAlignment = editableCombo(QStringLiteral("cmbAlignment"),
                                 {"TextTop", "Top", "Middle", "AbsMiddle", "Bottom", "AbsBottom",
                                  "Baseline", "Left", "Center", "Right"},
                                 QString());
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

    auto *grid = new QGridLayout(frame);
    grid->addWidget(label(QStringLiteral("Label3"), QStringLiteral("Alignment"), cmbAlignment), 0, 0);
    grid->addWidget(cmbAlignment, 0, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Label4"), QStringLiteral("Height"), txtHeight), 1, 0);
    grid->addWidget(txtHeight, 1, 1);
    grid->addWidget(label(QStringLiteral("Label5"), QStringLiteral("Width"), txtWidth), 2, 0);
    grid->addWidget(txtWidth, 2, 1);
    grid->addWidget(label(QStringLiteral("Label6"), QStringLiteral("Border"), txtBorder), 3, 0);
    grid->addWidget(txtBorder, 3, 1);
    grid->addWidget(label(QStringLiteral("Label7"), QStringLiteral("VSpace"), txtVSpace), 1, 2);
    grid->addWidget(txtVSpace, 1, 3);
    grid->addWidget(label(QStringLiteral("Label8"), QStringLiteral("HSpace"), txtHSpace), 2, 2);
    grid->addWidget(txtHSpace, 2, 3);
    grid->setColumnStretch(4, 1);

    auto *body = new QVBoxLayout;
    body->addLayout(top);
    body->addWidget(frame);
    setBody(body);

    txtAlternative->setText(documentSelection());
}

void ImageDialog::write()
{
    ReplaceSelection(editor(), ImageTagText({txtURL->text(), txtAlternative->text(), cmbAlignment->currentText(),
                                             txtHeight->text(), txtWidth->text(), txtBorder->text(),
                                             txtVSpace->text(), txtHSpace->text()}));
}
