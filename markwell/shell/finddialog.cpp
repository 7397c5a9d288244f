/*
 * Builds the modeless Find dialog and ties its controls to the shared FindState. Typing enables
 * Find, and the case box and direction buttons write matchCase and direction as they change. Find
 * copies the typed text into searchText and searches the active document with
 * SearchActiveDocument. Cancel and Esc store the text and case setting, then close;
 * WA_DeleteOnClose then destroys the dialog, and OpenFindDialog builds a new one on the next open.
 */
#include "finddialog.h"

#include "../core/text/findstate.h"
#include "../text/editor.h"
#include "find.h"
#include "../text/classicfont.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <limits>

FindDialog::FindDialog(Editor &editor, FindState &state)
    : QDialog(editor.window(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_editor(editor)
    , m_state(state)
{
    // openedFindDialog looks the dialog up by this name among the window's direct children, so a
    // different name would make each Open create another dialog.
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("Find"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFont(classicSansFont(8.25, true));

    Label1 = new QLabel(QStringLiteral("Fi&nd What:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    // A selected text of any length is searched for whole, not cut at 32,767 characters.
    Text1->setMaxLength(std::numeric_limits<int>::max());
    Text1->setMinimumWidth(220);
    Label1->setBuddy(Text1);

    cmdFind = new QPushButton(QStringLiteral("&Find"), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    // As the default button, Find is the one Enter in the text box presses.
    cmdFind->setDefault(true);
    cmdcancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdcancel->setObjectName(QStringLiteral("cmdcancel"));

    chkCase = new QCheckBox(QStringLiteral("Match &Case"), this);
    chkCase->setObjectName(QStringLiteral("chkCase"));

    Frame1 = new QGroupBox(QStringLiteral("Direction"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    optDirection[0] = new QRadioButton(QStringLiteral("&Up"), Frame1);
    optDirection[0]->setObjectName(QStringLiteral("optDirection(0)"));
    optDirection[1] = new QRadioButton(QStringLiteral("&Down"), Frame1);
    optDirection[1]->setObjectName(QStringLiteral("optDirection(1)"));
    auto *frameLayout = new QHBoxLayout(Frame1);
    frameLayout->addWidget(optDirection[0]);
    frameLayout->addWidget(optDirection[1]);

    auto *grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Text1, 0, 1, 1, 2);
    grid->addWidget(cmdFind, 0, 3);
    grid->addWidget(chkCase, 1, 0, 1, 2, Qt::AlignBottom);
    grid->addWidget(Frame1, 1, 2);
    grid->addWidget(cmdcancel, 1, 3, Qt::AlignTop);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(Text1, cmdFind);
    setTabOrder(cmdFind, cmdcancel);
    setTabOrder(cmdcancel, chkCase);
    setTabOrder(chkCase, optDirection[0]);

    // Load: nothing to find yet; the direction as last chosen.
    cmdFind->setEnabled(false);
    // Values other than 0 or 1 leave both buttons unchecked rather than index outside
    // optDirection. This runs before the toggled connections below, so loading does not write the
    // direction back into the state.
    const int direction = m_state.direction;
    if (direction == 0 || direction == 1)
        optDirection[direction]->setChecked(true);

    // OpenFindDialog sets the initial text after construction, which fires this too, so a
    // non-empty starting text enables Find.
    connect(Text1, &QLineEdit::textChanged, this,
            [this](const QString &text) { cmdFind->setEnabled(!text.isEmpty()); });
    connect(chkCase, &QCheckBox::toggled, this,
            [this](bool on) { m_state.matchCase = on ? 1 : 0; });
    for (int index = 0; index < 2; ++index) {
        // Only the button turning on writes, so the other button's switch-off is ignored; index 0
        // is Up and 1 is Down, matching SearchActiveDocument's test of direction != 0 for
        // downwards.
        connect(optDirection[index], &QRadioButton::toggled, this, [this, index](bool on) {
            if (on)
                m_state.direction = index;
        });
    }
    connect(cmdFind, &QPushButton::clicked, this, &FindDialog::onFind);
    connect(cmdcancel, &QPushButton::clicked, this, &FindDialog::onCancel);
}

void FindDialog::onFind()
{
    // Stored before searching, so both this search and a later Find Next use the typed text.
    m_state.searchText = Text1->text();
    // The dialog stays open; a long search goes on beside the window, and a click while one is
    // running does nothing.
    SearchActiveDocument(m_editor, m_state);
}

void FindDialog::onCancel()
{
    // The direction needs no saving here, since the radio buttons already wrote it on each toggle.
    m_state.searchText = Text1->text();
    m_state.matchCase = chkCase->isChecked() ? 1 : 0;
    close();
}

void FindDialog::keyPressEvent(QKeyEvent *event)
{
    // Esc is the Cancel button's key, which keeps the typed text; only the close box
    // leaves the find settings as they were.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // click() runs onCancel through the clicked connection, so Esc stores the same state as
        // the button. Returning skips QDialog's own Esc handling, which would reject without
        // storing anything.
        cmdcancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
