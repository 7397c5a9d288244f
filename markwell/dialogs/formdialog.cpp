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
    txtAction = lineEdit(QStringLiteral("txtAction"));
    txtAction->setMinimumWidth(240);
    auto *method = new QGroupBox(QStringLiteral("Method:"), this);
    method->setObjectName(QStringLiteral("Frame1"));
    Option1 = new QRadioButton(QStringLiteral("Get"), method);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Post"), method);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option1->setChecked(true);
    auto *methodLayout = new QHBoxLayout(method);
    methodLayout->addWidget(Option1);
    methodLayout->addWidget(Option2);
    methodLayout->addStretch(1);

    auto *form = new QFormLayout;
    form->addRow(label(QStringLiteral("Label1"), QStringLiteral("Action:"), txtAction), txtAction);
    auto *body = new QVBoxLayout;
    body->addLayout(form);
    body->addWidget(method);
    setBody(body, QStringLiteral("Frame2"));

    okButton()->setEnabled(false);
    connect(txtAction, &QLineEdit::textChanged, this,
            [this](const QString &text) { okButton()->setEnabled(!text.isEmpty()); });
}

void FormDialog::write()
{
    const FormMethod method = Option2->isChecked() ? FormMethod::Post : FormMethod::Get;
    WrapSelection(editor(), FormOpeningTag(txtAction->text(), method), QStringLiteral("</FORM>"));
}
