/*
 * Builds the Insert an Anchor window from four labelled fields on one form. The display field
 * starts with the document's selection. On OK, the selection is replaced by the A element that
 * AnchorTagText makes from the four texts as they stand.
 */
#include "anchordialog.h"

#include "anchor.h"
#include "../tags/selection.h"

#include <QLabel>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

AnchorDialog::AnchorDialog(Editor &editor)
    : ElementDialogWindow(editor, QStringLiteral("dlgInsAnchor"), QStringLiteral("Insert an Anchor"))
{
    auto *form = new QFormLayout;
    txtURL = textField(form, QStringLiteral("Label1"), QStringLiteral("Destination:"), QStringLiteral("txtURL"));
    txtURL->setMinimumWidth(260);
    txtDisplayLink = textField(form, QStringLiteral("Label2"), QStringLiteral("Display:"),
                               QStringLiteral("txtDisplayLink"));
    cmbType = editableCombo(QStringLiteral("cmbType"),
                            {"(None)", "http://", "ftp://", "telnet:", "Mailto:"}, QStringLiteral("(None)"));
    addField(form, QStringLiteral("Label3"), QStringLiteral("Type:"), cmbType);
    cmbTarget = editableCombo(QStringLiteral("cmbTarget"), {"(None)", "_top", "_blank", "_new", "_me"},
                              QStringLiteral("(None)"));
    addField(form, QStringLiteral("Label4"), QStringLiteral("Target:"), cmbTarget);
    setBody(form);

    // The selection is read once, when the window is built.
    txtDisplayLink->setText(documentSelection());
    // OK starts enabled; once the destination has been edited it needs one.
    connect(txtURL, &QLineEdit::textChanged, this,
            [this](const QString &text) { okButton()->setEnabled(!text.isEmpty()); });
}

void AnchorDialog::write()
{
    ReplaceSelection(editor(), AnchorTagText(txtURL->text(), txtDisplayLink->text(),
                                             cmbType->currentText(), cmbTarget->currentText()));
}
