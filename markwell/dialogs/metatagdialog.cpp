/*
 * Asks for a META name and content, the content starting as the selection, and writes the tag in
 * place of the selection. OK is enabled only while both fields hold text.
 */
#include "metatagdialog.h"

#include "metatag.h"
#include "../tags/selection.h"

#include <QLabel>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

MetaTagDialog::MetaTagDialog(Editor &editor)
    : ElementDialogWindow(editor, QStringLiteral("dlgInsMetaTag"), QStringLiteral("Insert Meta Tag"))
{
    auto *form = new QFormLayout;
    txtName = textField(form, QStringLiteral("Label1"), QStringLiteral("Name:"), QStringLiteral("txtName"));
    txtName->setMinimumWidth(260);
    txtContent = textField(form, QStringLiteral("Label2"), QStringLiteral("Content:"), QStringLiteral("txtContent"));
    setBody(form);

    connect(txtName, &QLineEdit::textChanged, this, &MetaTagDialog::updateOk);
    connect(txtContent, &QLineEdit::textChanged, this, &MetaTagDialog::updateOk);
    // OK starts disabled. If the selection is empty, the setText below changes nothing and emits
    // no textChanged, so OK stays off until both fields get text.
    okButton()->setEnabled(false);
    txtContent->setText(documentSelection());
}

void MetaTagDialog::updateOk()
{
    // Any character counts as text, spaces included.
    okButton()->setEnabled(!txtName->text().isEmpty() && !txtContent->text().isEmpty());
}

void MetaTagDialog::write()
{
    ReplaceSelection(editor(), MetaTagText(txtName->text(), txtContent->text()));
}
