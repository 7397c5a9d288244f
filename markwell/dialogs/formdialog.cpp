/*
 * Builds the Insert Form dialog: an Action text box above a Get/Post pair of option buttons. OK is
 * usable only while Action holds text. On OK, write wraps the selection in the tag from
 * FormOpeningTag and a closing FORM tag, and staysOpen keeps the window up for the next form.
 */
#include "formdialog.h"

#include "form.h"
#include "../tags/selection.h"

#include <QLabel>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FormDialog::FormDialog(Editor &editor)
    : ElementDialogWindow(editor, QStringLiteral("dlgInsForm"), QStringLiteral("Insert Form"))
{
    auto *form = new QFormLayout;
    txtAction = textField(form, QStringLiteral("Label1"), QStringLiteral("Action:"), QStringLiteral("txtAction"));
    txtAction->setMinimumWidth(240);
    auto *method = frame(QStringLiteral("Frame1"), QStringLiteral("Method:"));
    // Both buttons share the method frame as parent, which makes them exclude each other; Get
    // starts checked.
    Option1 = optionButton(QStringLiteral("Option1"), QStringLiteral("Get"), method);
    Option2 = optionButton(QStringLiteral("Option2"), QStringLiteral("Post"), method);
    Option1->setChecked(true);
    auto *methodLayout = new QHBoxLayout(method);
    methodLayout->addWidget(Option1);
    methodLayout->addWidget(Option2);
    methodLayout->addStretch(1);

    auto *body = new QVBoxLayout;
    body->addLayout(form);
    body->addWidget(method);
    setBody(body, QStringLiteral("Frame2"));

    // OK starts off because Action starts empty; after that the handler turns it on for any text
    // at all, a lone space included.
    okButton()->setEnabled(false);
    connect(txtAction, &QLineEdit::textChanged, this,
            [this](const QString &text) { okButton()->setEnabled(!text.isEmpty()); });
}

void FormDialog::write()
{
    const FormMethod method = Option2->isChecked() ? FormMethod::Post : FormMethod::Get;
    WrapSelection(editor(), FormOpeningTag(txtAction->text(), method), QStringLiteral("</FORM>"));
}
