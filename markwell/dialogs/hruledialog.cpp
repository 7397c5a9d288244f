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
    cmbAlign = editableCombo(QStringLiteral("cmbAlign"), {"Left", "Center (Default)", "Right"},
                             QStringLiteral("Center (Default)"));
    cmbColor = editableCombo(QStringLiteral("cmbColor"), QStringList{"(Default)"} + namedColorNames(),
                             QStringLiteral("(Default)"));
    cmdColor = new QPushButton(QStringLiteral("Browse"), this);
    cmdColor->setObjectName(QStringLiteral("cmdColor"));
    Check1 = new QCheckBox(QStringLiteral("No 3D Shading"), this);
    Check1->setObjectName(QStringLiteral("Check1"));

    auto *grid = new QGridLayout;
    grid->addWidget(label(QStringLiteral("Label1"), QStringLiteral("Size"), txtSize), 0, 0);
    grid->addWidget(txtSize, 0, 1);
    grid->addWidget(label(QStringLiteral("Label4"), QStringLiteral("Width"), txtWidth), 1, 0);
    grid->addWidget(txtWidth, 1, 1);
    grid->addWidget(Check1, 2, 1);
    grid->addWidget(label(QStringLiteral("Label2"), QStringLiteral("Alignment"), cmbAlign), 0, 3);
    grid->addWidget(cmbAlign, 0, 4, 1, 2);
    grid->addWidget(label(QStringLiteral("Label3"), QStringLiteral("Color"), cmbColor), 1, 3);
    grid->addWidget(cmbColor, 1, 4);
    grid->addWidget(cmdColor, 1, 5);
    grid->setColumnMinimumWidth(2, 12);
    txtSize->setMaximumWidth(80);
    txtWidth->setMaximumWidth(80);
    setBody(grid);

    connect(cmdColor, &QPushButton::clicked, this, [this] {
        if (const auto color = PickColor(this->editor(), this))
            cmbColor->setEditText(HtmlColorText(*color));
    });
}

void HRuleDialog::write()
{
    ReplaceSelection(editor(), HRuleTagText(txtSize->text(), txtWidth->text(), cmbAlign->currentText(),
                                            cmbColor->currentText(), Check1->isChecked()));
}
