/*
 * Builds the Horizontal Rule dialog's fields in a grid and wires the colour picker. Nothing is
 * read from the fields until write() runs. write() passes their current text and the check box
 * state to HRuleTagText, and the tag it returns replaces the editor's selection.
 */
#include "hruledialog.h"

#include "colorpick.h"
#include "hrule.h"
#include "../tags/selection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

HRuleDialog::HRuleDialog(Editor &editor)
    : ElementDialogWindow(editor, QStringLiteral("dlgInsHRule"), QStringLiteral("Insert a Horizontal Rule"))
{
    txtSize = lineEdit(QStringLiteral("txtSize"));
    txtWidth = lineEdit(QStringLiteral("txtWidth"));
    // The combo's text goes to HRuleTagText exactly as shown, "(Default)" label included; that
    // function decides which attributes to leave out.
    cmbAlign = editableCombo(QStringLiteral("cmbAlign"), {"Left", "Center (Default)", "Right"},
                             QStringLiteral("Center (Default)"));
    // The list is "(Default)" followed by the sixteen named colours in table order; the combo
    // stays editable for other values.
    cmbColor = editableCombo(QStringLiteral("cmbColor"), QStringList{"(Default)"} + namedColorNames(),
                             QStringLiteral("(Default)"));
    cmdColor = commandButton(QStringLiteral("cmdColor"), QStringLiteral("Browse"));
    Check1 = checkBox(QStringLiteral("Check1"), QStringLiteral("No 3D Shading"));

    auto *grid = new QGridLayout;
    addField(grid, QStringLiteral("Label1"), QStringLiteral("Size"), txtSize, 0, 0);
    addField(grid, QStringLiteral("Label4"), QStringLiteral("Width"), txtWidth, 1, 0);
    grid->addWidget(Check1, 2, 1);
    addField(grid, QStringLiteral("Label2"), QStringLiteral("Alignment"), cmbAlign, 0, 3, 2);
    addField(grid, QStringLiteral("Label3"), QStringLiteral("Color"), cmbColor, 1, 3);
    grid->addWidget(cmdColor, 1, 5);
    // Column 2 holds no widget. Its minimum width keeps a gap between the Size and Width fields
    // and the Alignment and Color labels at column 3.
    grid->setColumnMinimumWidth(2, 12);
    txtSize->setMaximumWidth(80);
    txtWidth->setMaximumWidth(80);
    setBody(grid);

    // The rule's colour has no preview.
    connectColorPicker(editor, this, cmbColor, cmdColor, {});
}

void HRuleDialog::write()
{
    // Each value is read at the moment OK writes the tag; the check box becomes the noShading
    // flag.
    ReplaceSelection(editor(), HRuleTagText(txtSize->text(), txtWidth->text(), cmbAlign->currentText(),
                                            cmbColor->currentText(), Check1->isChecked()));
}
