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
    txtName = lineEdit(QStringLiteral("txtName"));
    txtContent = lineEdit(QStringLiteral("txtContent"));
    txtName->setMinimumWidth(260);
    auto *form = new QFormLayout;
    addField(form, QStringLiteral("Label1"), QStringLiteral("Name:"), txtName);
    addField(form, QStringLiteral("Label2"), QStringLiteral("Content:"), txtContent);
    setBody(form);

    connect(txtName, &QLineEdit::textChanged, this, &MetaTagDialog::updateOk);
    connect(txtContent, &QLineEdit::textChanged, this, &MetaTagDialog::updateOk);
    okButton()->setEnabled(false);
    txtContent->setText(documentSelection());
}

void MetaTagDialog::updateOk()
{
    okButton()->setEnabled(!txtName->text().isEmpty() && !txtContent->text().isEmpty());
}

void MetaTagDialog::write()
{
    ReplaceSelection(editor(), MetaTagText(txtName->text(), txtContent->text()));
}
