/*
 * Builds the Insert Background Sound window, with a sound address and an editable loop count. On
 * OK, the selection is replaced by the BGSOUND tag made from those two texts.
 */
#include "bgsounddialog.h"

#include "bgsound.h"
#include "../tags/selection.h"

#include <QLabel>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

BGSoundDialog::BGSoundDialog(Editor &editor)
    : ElementDialogWindow(editor, QStringLiteral("dlgInsBGSound"), QStringLiteral("Insert Background Sound"))
{
    auto *form = new QFormLayout;
    txtURL = textField(form, QStringLiteral("Label1_0"), QStringLiteral("Sound:"), QStringLiteral("txtURL"));
    txtURL->setMinimumWidth(260);
    // "5 " carries its blank into the LOOP value.
    cmbLoop = editableCombo(QStringLiteral("cmbLoop"),
                            {"(None)", "Infinite", "5 ", "10", "15", "20", "25", "30", "35", "40", "45", "50"},
                            QStringLiteral("(None)"));
    addField(form, QStringLiteral("Label1_1"), QStringLiteral("Loop:"), cmbLoop);
    setBody(form);
}

void BGSoundDialog::write()
{
    // A loop of "(None)" leaves LOOP out, and any other text, typed or picked, goes in as it
    // stands.
    ReplaceSelection(editor(), BGSoundTagText(txtURL->text(), cmbLoop->currentText()));
}
