/*
 * Builds the Form Input dialog: a General Options frame with type, name, initial value, source and
 * checked controls, beside a Sizing frame with width, maximum length, height and alignment.
 * Picking a type from the list runs applyType, which enables just the controls that the type's
 * table row uses. OK is usable only while Name holds text. write copies every control into an
 * InputFields, and InputTagText chooses the attributes by type before the tag replaces the
 * selection.
 */
#include "forminputdialog.h"

#include "forminput.h"
#include "../tags/selection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FormInputDialog::FormInputDialog(Editor &editor)
    : ElementDialogWindow(editor, QStringLiteral("dlgInsFormInput"), QStringLiteral("Form Input"))
{
    auto *general = frame(QStringLiteral("Frame1"), QStringLiteral("General Options"));
    // The box is editable, so its text may name no listed type; it starts on Checkbox to match the
    // applyType call below.
    cmbInputType = editableCombo(QStringLiteral("cmbInputType"), inputTypeNames(), QStringLiteral("Checkbox"));
    txtName = lineEdit(QStringLiteral("txtName"));
    txtInitVal = lineEdit(QStringLiteral("txtInitVal"));
    txtSource = lineEdit(QStringLiteral("txtSource"));
    // Part of the layout only: it has no command and is never enabled.
    cmdBrowse = commandButton(QStringLiteral("cmdBrowse"), QStringLiteral("Browse"));
    cmdBrowse->setEnabled(false);
    chkCheck = checkBox(QStringLiteral("chkCheck"), QStringLiteral("Checked/Selected"));
    // Labels sit in column 0 and fields in column 1, the first three spanning into column 2, where
    // Browse sits beside Source; column 1 takes the spare width and row 5 the spare height.
    auto *g = new QGridLayout(general);
    addField(g, QStringLiteral("Label1"), QStringLiteral("Input Type:"), cmbInputType, 0, 0, 2);
    addField(g, QStringLiteral("Label2"), QStringLiteral("Name:"), txtName, 1, 0, 2);
    addField(g, QStringLiteral("Label3"), QStringLiteral("Initial Value:"), txtInitVal, 2, 0, 2);
    addField(g, QStringLiteral("Label4"), QStringLiteral("Source:"), txtSource, 3, 0);
    g->addWidget(cmdBrowse, 3, 2);
    g->addWidget(chkCheck, 4, 1, 1, 2);
    g->setColumnStretch(1, 1);
    g->setRowStretch(5, 1);

    auto *sizing = frame(QStringLiteral("Frame2"), QStringLiteral("Sizing"));
    txtWidth = lineEdit(QStringLiteral("txtWidth"));
    txtWidth->setText(QStringLiteral("50"));
    txtMaxLength = lineEdit(QStringLiteral("txtMaxLength"));
    txtMaxLength->setText(QStringLiteral("256"));
    txtHeight = lineEdit(QStringLiteral("txtHeight"));
    txtHeight->setText(QStringLiteral("1"));
    cmbAlignment = editableCombo(QStringLiteral("cmbAlignment"), {"Bottom", "Middle", "Top"}, QStringLiteral("Bottom"));
    for (QWidget *w : {static_cast<QWidget *>(txtWidth), static_cast<QWidget *>(txtMaxLength),
                       static_cast<QWidget *>(txtHeight), static_cast<QWidget *>(cmbAlignment)})
        w->setMaximumWidth(90);
    auto *s = new QGridLayout(sizing);
    addField(s, QStringLiteral("Label5"), QStringLiteral("Width (Characters):"), txtWidth, 0, 0);
    addField(s, QStringLiteral("Label6"), QStringLiteral("Maximum Length:"), txtMaxLength, 1, 0);
    addField(s, QStringLiteral("Label7"), QStringLiteral("Height (In Rows):"), txtHeight, 2, 0);
    addField(s, QStringLiteral("Label8"), QStringLiteral("Alignment:"), cmbAlignment, 3, 0);
    s->setRowStretch(4, 1);

    auto *body = new QHBoxLayout;
    body->addWidget(general, 1);
    body->addWidget(sizing);
    setBody(body, QStringLiteral("Frame3"));

    // Sets the enabled fields for Checkbox, the type shown at start, since no pick from the list
    // has happened yet.
    applyType(QStringLiteral("Checkbox"));
    okButton()->setEnabled(false);
    connect(txtName, &QLineEdit::textChanged, this,
            [this](const QString &text) { okButton()->setEnabled(!text.isEmpty()); });
    // Only a pick from the list changes which fields are in use; typing does not.
    connect(cmbInputType, &QComboBox::activated, this,
            [this](int index) { applyType(cmbInputType->itemText(index)); });
}

void FormInputDialog::applyType(const QString &type)
{
    // Text that matches no type leaves every field as it was.
    const auto uses = inputTypeUses(type);
    if (!uses)
        return;
    txtInitVal->setEnabled(uses->initialValue);
    txtSource->setEnabled(uses->source);
    cmbAlignment->setEnabled(uses->alignment);
    chkCheck->setEnabled(uses->checked);
    txtWidth->setEnabled(uses->width);
    txtMaxLength->setEnabled(uses->maxLength);
    txtHeight->setEnabled(uses->height);
}

void FormInputDialog::write()
{
    InputFields f;
    // The type is the box's current text, typed or picked, so after typing, the written attributes
    // can differ from the enabled fields; disabled fields are read too, and InputTagText drops the
    // ones the type does not use.
    f.type = cmbInputType->currentText();
    f.name = txtName->text();
    f.initialValue = txtInitVal->text();
    f.checked = chkCheck->isChecked();
    f.source = txtSource->text();
    f.alignment = cmbAlignment->currentText();
    f.width = txtWidth->text();
    f.height = txtHeight->text();
    f.maxLength = txtMaxLength->text();
    ReplaceSelection(editor(), InputTagText(f));
}
